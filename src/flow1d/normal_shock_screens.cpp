#include "flow1d/normal_shock_screens.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/normal_shock.hpp"
#include "flow1d/normal_shock_table.hpp"
#include "services/arithmetic_calculator.hpp"
#include "services/entry.hpp"
#include "services/result_box.hpp"
#include "services/results.hpp"
#include "shell/calculator.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairNormalShock;
constexpr std::string_view kTitle = "Normal Shock Function Calculator";
constexpr int kMenuWidth = 65;
constexpr int kResultWidth = 73;
constexpr int kResultDivider = 38;

// ---- Menu ----

MenuLayout menuLayout() {
  const std::vector<TwoColumnEntry> entries = {
      {"1. Mx given find functions", "C. Arithmetic Calculator", kPairCalculator},
      {"2. My given", "E. Exit to Main Menu", kPairExit},
      {"3. Ty/Tx given", "F. Functions to File", kPairMain},
      {"4. py/px given", "L. List Nomenclature", kPairMain},
      {"5. Poy/Pox given", ""},
      {"6. rhoy/rhox given", ""},
      {"7. Vy/Vx given", ""},
  };
  MenuLayout layout;
  layout.bannerForm = BannerForm::entry;
  layout.bannerTitle = std::string(kTitle);
  layout.width = kMenuWidth;
  layout.boxTitle = "                     NORMAL SHOCK FUNCTIONS";
  addTwoColumnRows(layout, 5, 37, entries);
  layout.emptyRowsAfterRows = 1;
  return layout;
}

// ---- Entry screens ----

// One given quantity: how its screen reads, its accepted range (which may depend on a limit
// computed from k), and how it becomes Mx.
struct ShockGiven {
  int key;
  std::string_view maker;  // the text written in the maker's colours
  std::string_view title;  // written after it in the calculator's pair
  std::string_view hintHead;
  float (*limit)(float k);  // the computed limit shown in the hint, or none
  std::string_view hintTail;
  std::string_view prompt;
  bool (*inRange)(float value, float limit);
  float (*mach)(float k, float value, float tolerance);
};

constexpr ShockGiven kGiven[] = {
    {'1', "Wendrillo", " Normal Shock Function Calculator", "Mx must be greater than 1", nullptr,
     "", "Mx --------------- =", [](float v, float) { return v >= 1.0f; },
     [](float, float v, float) { return v; }},
    // The infinite-Mx limit of My is excluded: there the denominator of the inverse vanishes.
    {'2', "Wendrillo Normal", " Shock Function Calculator", "My must be in the range of ",
     normalShockMinimumMy, " to 1",
     "My --------------- =", [](float v, float lim) { return v > lim && v <= 1.0f; },
     [](float k, float v, float) { return machFromMy(k, v); }},
    {'3', "Wendrillo", " Normal Shock Function Calculator", "Ty/Tx must be greater than 1", nullptr,
     "", "Ty/Tx ------------ =", [](float v, float) { return v >= 1.0f; },
     [](float k, float v, float) { return machFromTemperatureRatio(k, v); }},
    {'4', "Wendrillo", " Normal Shock Function Calculator", "py/px must be greater than 1 ",
     nullptr, "", "py/px ------------ =", [](float v, float) { return v >= 1.0f; },
     [](float k, float v, float) { return machFromPressureRatio(k, v); }},
    // A shock of no strength loses no stagnation pressure: Poy/Pox = 1 is Mx = 1 exactly,
    // without iterating.
    {'5', "Wendrillo", " Normal Shock Function Calculator",
     "Poy/Pox must be in the range of 0 to 1", nullptr, "",
     "Poy/Pox ---------- =", [](float v, float) { return v > 0.0f && v <= 1.0f; },
     [](float k, float v, float tolerance) {
       return v == 1.0f ? 1.0f : machFromStagnationPressureRatio(k, v, tolerance).M;
     }},
    {'6', "Wendrillo", " Normal Shock Function Calculator",
     "rhoy/rhox must be in the range of 1 to ", normalShockMaximumDensityRatio, "",
     "rhoy/rhox  =  Vx/Vy ----------- =", [](float v, float lim) { return v >= 1.0f && v < lim; },
     [](float k, float v, float) { return machFromDensityRatio(k, v); }},
    {'7', "Wendrillo", " Normal Shock Function Calculator", "Vy/Vx must be in the range of ",
     normalShockMinimumVelocityRatio, " to 1",
     "Vy/Vx  =  rhox/rhoy ----------- =", [](float v, float lim) { return v > lim && v <= 1.0f; },
     [](float k, float v, float) { return machFromDensityRatio(k, 1.0f / v); }},
};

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
  // A jump past the largest single is shown elsewhere as the program's infinity; an entry
  // whose shock has one is refused instead.
  for (float v : values)
    if (!std::isfinite(v) || v == kInfiniteAreaRatio) return false;
  return true;
}

EntryOption shockOption(const ShockGiven& given, const WorkingState& state) {
  const float k = state.gas.k;
  const float tolerance = state.tolerance;
  const float limit = given.limit ? given.limit(k) : 0.0f;
  EntryOption option;
  option.key = given.key;
  option.symbol = std::string(given.prompt.substr(0, given.prompt.find(' ')));
  EntryScreen& screen = option.entry;
  screen.pair = kPair;
  screen.title = [maker = given.maker, title = given.title](Console& c, const WorkingState& s) {
    c.locate(1, 1);
    printMaker(c, s.colours, kPair, maker);
    c.printLine(title);
  };
  screen.hint = std::string(given.hintHead) + (given.limit ? formatNumber(limit) : std::string()) +
                std::string(given.hintTail);
  screen.prompt = std::string(given.prompt);
  // A value equal to the limit as the hint shows it is judged like the limit itself (the
  // hint rounds: 6.0000005 is shown as 6, and 6 would pass as below it).
  const float shownLimit = leadingNumberValue(formatNumber(limit));
  screen.accepts = [inRange = given.inRange, limit, shownLimit](float v) {
    return inRange(v, limit) && inRange(v, shownLimit);
  };
  screen.refusal = Refusal::drawAgain;
  // Mx settled at the weak end of the shock. Besides the range, a value so close to an
  // excluded limit that single precision gives no finite Mx, or so large that the jump
  // relations overflow, is refused like any other out-of-range value.
  option.solve = [mach = given.mach, k, tolerance](float value) {
    NormalShockState trial;
    trial.Mx = settleShockMach(mach(k, value, tolerance), value);
    if (!std::isfinite(trial.Mx)) return EntryAnswer::refuse();
    updateNormalShock(trial, k);
    if (!isFiniteShock(trial, k)) return EntryAnswer::refuse();
    return EntryAnswer::one(trial.Mx);
  };
  return option;
}

}  // namespace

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

  const struct {
    const char* text;
    const char* label;
    float value;
  } left[] = {
      {" (1) Mx -------------- =", "Mx", shock.Mx},
      {" (2) My -------------- =", "My", shock.My},
      {" (3) Ty/Tx ----------- =", "T/", shock.temperatureRatio},
      {" (4) py/px ----------- =", "py/", shock.pressureRatio},
      {" (5) Poy/Pox = Ax*/Ay* =", "Po/", shock.stagnationPressureRatio},
      {" (6) rhoy/rhox ------- =", "rhoy/", shock.densityRatio},
      {" (7) Vy/Vx ----------- =", "V/", shock.velocityRatio},
      {" (8) (sy-sx)/cv ------ =", "ds", entropy},
  };
  ResultBox box;
  box.width = kResultWidth;
  box.divider = kResultDivider;
  box.title = "                       NORMAL SHOCK FUNCTIONS";
  box.headings = {isentropicHeading(state, 40, "    Isentropic Functions")};
  const std::vector<ResultCell> right = isentropicColumn(upstream, 9, 40);
  int item = 1;
  for (const auto& row : left) {
    box.rows.push_back({{0, row.text, true, row.value, item, row.label, 0},
                        right[static_cast<std::size_t>(item - 1)]});
    ++item;
  }
  drawResultBox(console, state, kPair, box);
  captureResults(console, state);
}

namespace {

NomenclatureScreen nomenclature() {
  return {kPair,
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
          2};
}

}  // namespace

CalculatorDescription normalShockCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  calculator.options = [](const WorkingState& state) {
    std::vector<EntryOption> options;
    for (const ShockGiven& given : kGiven) options.push_back(shockOption(given, state));
    return options;
  };
  calculator.beforeEntry = [](Console&, WorkingState& state) { state.workingK = state.gas.k; };
  // The shared shock record takes Mx, and every ratio is recomputed from it (the given value
  // included).
  calculator.show = [](Console& console, WorkingState& state, float, const EntryAnswer& answer) {
    state.normalShock.Mx = answer.mach[0];
    updateNormalShock(state.normalShock, state.gas.k);
    showNormalShockResults(console, state);
  };
  calculator.nomenclature = nomenclature();
  calculator.writeTable = [](Console& console, WorkingState& state) {
    writeNormalShockTable(console, state, state.gas.k);
  };
  return calculator;
}

void runNormalShockCalculator(Console& console, WorkingState& state) {
  runCalculator(console, state, normalShockCalculator());
}

}  // namespace ventaro
