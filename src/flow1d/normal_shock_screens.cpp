#include "flow1d/normal_shock_screens.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "console/number_format.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/normal_shock.hpp"
#include "services/arithmetic_calculator.hpp"
#include "services/entry.hpp"
#include "services/results.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"
#include "tables/function_tables.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairNormalShock;
constexpr std::string_view kTitle = "Normal Shock Function Calculator";
constexpr int kMenuWidth = 65;
constexpr int kResultWidth = 73;
constexpr int kResultDivider = 38;

// ---- Menu ----

struct MenuRow {
  std::string_view left;
  std::string_view right;
  int rightPair;
};

constexpr std::array<MenuRow, 7> kMenuRows = {{
    {"1. Mx given find functions", "C. Arithmetic Calculator", kPairCalculator},
    {"2. My given", "E. Exit to Main Menu", kPairExit},
    {"3. Ty/Tx given", "F. Functions to File", kPairMain},
    {"4. py/px given", "L. List Nomenclature", kPairMain},
    {"5. Poy/Pox given", "", kPair},
    {"6. rhoy/rhox given", "", kPair},
    {"7. Vy/Vx given", "", kPair},
}};

void drawMenu(Console& console, const WorkingState& state) {
  const ColourScheme& colours = state.colours;
  usePair(console, colours, kPair);
  console.clearWindow();
  entryBanner(console, colours, kPair, kTitle);
  console.lineEnd();
  headerLines(console, state.gas);
  boxTop(console, kMenuWidth);
  boxTitleRow(console, colours, kPair, kMenuWidth, 2,
              "                     NORMAL SHOCK FUNCTIONS");
  boxTextRow(console, kMenuWidth, 2, "");
  for (const MenuRow& row : kMenuRows) {
    boxRowStart(console);
    console.tab(5);
    console.print(row.left);
    console.tab(37);
    usePair(console, colours, row.rightPair);
    console.print(row.right);
    usePair(console, colours, kPair);
    boxRowEnd(console, kMenuWidth);
  }
  boxTextRow(console, kMenuWidth, 2, "");
  boxBottom(console, kMenuWidth);
}

// ---- Entry screens ----

// One given quantity: how its screen reads, its accepted range (which may depend on a limit
// computed from k), and how it is stored in the shock record and turned into Mx.
struct ShockEntryOption {
  int key;
  std::string_view maker;  // the text written in the maker's colours
  std::string_view title;  // written after it in the calculator's pair
  std::string_view hintHead;
  float (*limit)(float k);  // the computed limit shown in the hint, or none
  std::string_view hintTail;
  std::string_view prompt;
  bool setsWorkingK;
  bool (*inRange)(float value, float limit);
  // Stores the given value in the record and sets the record's Mx.
  void (*solve)(NormalShockState& shock, float value, float k, float tolerance);
};

const std::array<ShockEntryOption, 7> kEntryOptions = {{
    {'1', "Wendrillo", " Normal Shock Function Calculator", "Mx must be greater than 1", nullptr,
     "", "Mx --------------- =", false, [](float v, float) { return v >= 1.0f; },
     [](NormalShockState& s, float v, float, float) { s.Mx = v; }},
    // The infinite-Mx limit of My is excluded: there the denominator of the inverse vanishes.
    {'2', "Wendrillo Normal", " Shock Function Calculator", "My must be in the range of ",
     normalShockMinimumMy, " to 1", "My --------------- =", true,
     [](float v, float lim) { return v > lim && v <= 1.0f; },
     [](NormalShockState& s, float v, float k, float) {
       s.My = v;
       s.Mx = machFromMy(k, v);
     }},
    {'3', "Wendrillo", " Normal Shock Function Calculator", "Ty/Tx must be greater than 1", nullptr,
     "", "Ty/Tx ------------ =", true, [](float v, float) { return v >= 1.0f; },
     [](NormalShockState& s, float v, float k, float) {
       s.temperatureRatio = v;
       s.Mx = machFromTemperatureRatio(k, v);
     }},
    {'4', "Wendrillo", " Normal Shock Function Calculator", "py/px must be greater than 1 ",
     nullptr, "", "py/px ------------ =", true, [](float v, float) { return v >= 1.0f; },
     [](NormalShockState& s, float v, float k, float) {
       s.pressureRatio = v;
       s.Mx = machFromPressureRatio(k, v);
     }},
    // A shock of no strength loses no stagnation pressure: Poy/Pox = 1 is Mx = 1 exactly,
    // without iterating.
    {'5', "Wendrillo", " Normal Shock Function Calculator",
     "Poy/Pox must be in the range of 0 to 1", nullptr, "", "Poy/Pox ---------- =", true,
     [](float v, float) { return v > 0.0f && v <= 1.0f; },
     [](NormalShockState& s, float v, float k, float tolerance) {
       s.stagnationPressureRatio = v;
       s.Mx = (v == 1.0f) ? 1.0f : machFromStagnationPressureRatio(k, v, tolerance).M;
     }},
    {'6', "Wendrillo", " Normal Shock Function Calculator",
     "rhoy/rhox must be in the range of 1 to ", normalShockMaximumDensityRatio, "",
     "rhoy/rhox  =  Vx/Vy ----------- =", true,
     [](float v, float lim) { return v >= 1.0f && v < lim; },
     [](NormalShockState& s, float v, float k, float) {
       s.densityRatio = v;
       s.Mx = machFromDensityRatio(k, v);
     }},
    {'7', "Wendrillo", " Normal Shock Function Calculator", "Vy/Vx must be in the range of ",
     normalShockMinimumVelocityRatio, " to 1", "Vy/Vx  =  rhox/rhoy ----------- =", true,
     [](float v, float lim) { return v > lim && v <= 1.0f; },
     [](NormalShockState& s, float v, float k, float) {
       s.velocityRatio = v;
       s.densityRatio = 1.0f / v;
       s.Mx = machFromDensityRatio(k, s.densityRatio);
     }},
}};

// Stores the given value and finds Mx, settled at the weak end of the shock.
void solveOption(const ShockEntryOption& option, NormalShockState& shock, float value, float k,
                 float tolerance) {
  option.solve(shock, value, k, tolerance);
  shock.Mx = settleShockMach(shock.Mx, value);
}

// Every ratio of the record and the entropy rise are numbers (a finite upstream Mach number
// can still be too large for the jump relations in single precision).
bool isFiniteShock(const NormalShockState& shock, float k) {
  const float values[] = {shock.Mx,
                          shock.My,
                          shock.temperatureRatio,
                          shock.pressureRatio,
                          shock.stagnationPressureRatio,
                          shock.densityRatio,
                          shock.velocityRatio,
                          normalShockEntropyRise(shock, k)};
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

bool enterNormalShockOption(Console& console, WorkingState& state, int key) {
  const ShockEntryOption* found = nullptr;
  for (const ShockEntryOption& option : kEntryOptions)
    if (option.key == key) found = &option;
  if (found == nullptr) return false;
  const ShockEntryOption& option = *found;

  if (option.setsWorkingK) state.workingK = state.gas.k;
  const float k = state.workingK;
  const float tolerance = state.tolerance;
  const float limit = option.limit ? option.limit(k) : 0.0f;

  EntryScreen screen;
  screen.pair = kPair;
  screen.title = [&option](Console& c, const WorkingState& s) {
    c.locate(1, 1);
    printMaker(c, s.colours, kPair, option.maker);
    c.printLine(option.title);
  };
  screen.hint = std::string(option.hintHead) +
                (option.limit ? formatNumber(limit) : std::string()) + std::string(option.hintTail);
  screen.prompt = std::string(option.prompt);
  // Besides the range, a value so close to an excluded limit that single precision gives no
  // finite Mx, or so large that the jump relations overflow, is refused like any other
  // out-of-range value.
  screen.accepts = [&option, &state, k, tolerance, limit](float value) {
    if (!option.inRange(value, limit)) return false;
    NormalShockState trial = state.normalShock;
    solveOption(option, trial, value, k, tolerance);
    if (!std::isfinite(trial.Mx)) return false;
    updateNormalShock(trial, state.gas.k);
    return isFiniteShock(trial, state.gas.k);
  };
  screen.refusal = Refusal::drawAgain;

  const float value = askEntry(console, state, screen);
  solveOption(option, state.normalShock, value, k, tolerance);
  // The given value itself is recomputed from Mx with every other ratio.
  updateNormalShock(state.normalShock, state.gas.k);
  return true;
}

void showNormalShockResults(Console& console, WorkingState& state) {
  const ColourScheme& colours = state.colours;
  const GasModel& gas = state.gas;
  const NormalShockState& shock = state.normalShock;
  const IsentropicFunctions upstream = isentropicRelations(shock.Mx, gas.k, gas.Rg());
  const float entropy = normalShockEntropyRise(shock, gas.k);

  usePair(console, colours, kPair);
  console.clearWindow();
  menuBanner(console, colours, kPair, 18, " Normal Shock Function Calculator");
  console.lineEnd();
  console.printLine(gas.description1 + "  k = " + formatNumber(gas.k));

  struct Row {
    std::string_view leftText;
    std::string_view leftLabel;
    float leftValue;
    std::string rightText;
    int rightItem;  // 0: not numbered (the upstream M repeats Mx)
    std::string rightLabel;
    float rightValue;
  };
  const std::array<Row, 8> rows = {{
      {" (1) Mx -------------- =", "Mx", shock.Mx, "     M ------------ =", 0, "", shock.Mx},
      {" (2) My -------------- =", "My", shock.My, "(9)  A/A* --------- =", 9, "A/",
       upstream.areaRatio},
      {" (3) Ty/Tx ----------- =", "T/", shock.temperatureRatio, "(10) p/Po --------- =", 10, "p/",
       upstream.pressureRatio},
      {" (4) py/px ----------- =", "py/", shock.pressureRatio, "(11) T/To --------- =", 11, "T/",
       upstream.temperatureRatio},
      {" (5) Poy/Pox = Ax*/Ay* =", "Po/", shock.stagnationPressureRatio,
       "(12) rho/rhoo ----- =", 12, "rho/", upstream.densityRatio},
      {" (6) rhoy/rhox ------- =", "rhoy/", shock.densityRatio,
       "(13) w" + kRootTo + "/APo --- =", 13, "w/Po", upstream.massFlowPo},
      {" (7) Vy/Vx ----------- =", "V/", shock.velocityRatio, "(14) w" + kRootTo + "/Ap ---- =", 14,
       "w/p", upstream.massFlowP},
      {" (8) (sy-sx)/cv ------ =", "ds", entropy, "(15) " + kImpulseText + " --------- =", 15,
       kImpulseText, upstream.impulseRatio},
  }};

  startResults(state);
  boxTop(console, kResultWidth);
  boxTitleRow(console, colours, kPair, kResultWidth, 2,
              "                       NORMAL SHOCK FUNCTIONS");
  boxRule(console, kResultWidth, {kResultDivider});
  boxRowStart(console);
  barAt(console, kResultDivider);
  console.tab(40);
  usePair(console, colours, kPairIsentropic);
  console.print("    Isentropic Functions");
  usePair(console, colours, kPair);
  boxRowEnd(console, kResultWidth);
  int item = 1;
  for (const Row& row : rows) {
    boxRowStart(console);
    console.print(row.leftText);
    showResult(console, state, item++, row.leftValue, row.leftLabel);
    barAt(console, kResultDivider);
    console.tab(40);
    console.print(row.rightText);
    if (row.rightItem == 0)
      showRounded(console, state, row.rightValue);
    else
      showResult(console, state, row.rightItem, row.rightValue, row.rightLabel);
    boxRowEnd(console, kResultWidth);
  }
  boxBottom(console, kResultWidth, {kResultDivider});
  captureResults(console, state);
}

namespace {

void nomenclature(Console& console, const WorkingState& state) {
  showNomenclature(
      console, state.colours,
      {kPair,
       17,
       " Normal Shock Function Calculator",
       IntroColour::mainPairForeground,
       {"The normal shock function calculator models the 1-D, steady, discontinous,",
        "constant area, adiabatic, frictionless flow process of a perfect gas.  This",
        "process usually takes place within a few mean free path lengths of the", "gas."},
       {
           {" subscripts", ""},
           {" x - upstream of the normal shock", ""},
           {" y - downstream of the normal shock", ""},
           {" o - isentropic stagnation state", ""},
           {"", ""},
           {" M = Mach Number", " V = Velocity"},
           {" P or p = Pressure", " T = Temperature"},
           {" rho = density", " s = entropy"},
           {" cv = specific heat at constant volume", ""},
       },
       2});
}

}  // namespace

void runNormalShockCalculator(Console& console, WorkingState& state) {
  for (;;) {
    drawMenu(console, state);
    const int key = menuSelection(console, state.colours, kPair);
    switch (key) {
      case 'E':
        return;
      case 'L':
        nomenclature(console, state);
        break;
      case 'C':
        runArithmeticCalculator(console, state);
        break;
      case 'F':
        writeNormalShockTable(console, state, state.gas.k);
        break;
      default:
        if (enterNormalShockOption(console, state, key)) showNormalShockResults(console, state);
        break;
    }
  }
}

}  // namespace ventaro
