/*
 * Builds the description that runCalculator drives for the isentropic calculator: the menu, nine
 * entry options, the extra keys Z, A and B, the nomenclature and the table writer. Each option
 * pairs an entry screen (hint, prompt, acceptance test, refusal style) with a solve function that
 * turns the entered value into one or two Mach numbers as an EntryAnswer. The show callback sends
 * that answer to the one- or two-column result screen, and each screen recomputes all nine
 * functions from the Mach numbers with the working gas's k and R/Gc. The options are rebuilt from
 * the working state on each call, so the mass-flow maximum and the M* limit follow the current
 * gas.
 */
#include "flow1d/isentropic_screens.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/number_format.hpp"
#include "flow1d/isentropic_table.hpp"
#include "nozzles/cd_nozzle_screens.hpp"
#include "nozzles/converging_nozzle_screens.hpp"
#include "services/arithmetic_calculator.hpp"
#include "services/results.hpp"
#include "services/value_entry.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairIsentropic;
constexpr std::string_view kTitle = "Isentropic Flow Function Calculator";
constexpr int kMenuWidth = 65;
constexpr int kOneSolutionWidth = 55;
constexpr int kTwoSolutionWidth = 60;
// Column of the bar between the subsonic and supersonic halves of the two-solution box. The box
// rule, the subsonic value's limit and the box bottom all use this same column.
constexpr int kDividerColumn = 38;

// ---- Menu ----

MenuLayout menuLayout() {
  // Numbered options sit on the left and lettered keys on the right, each right entry with its own
  // colour pair. The last two rows have no right-hand entry.
  const std::vector<TwoColumnEntry> entries = {
      {"1. M given find functions", "A. Converging Nozzle", kPair},
      {"2. A/A* given", "B. Conv.-Div. Nozzle", kPair},
      {"3. p/Po given", "Z. Find Speed of Sound, a", kPair},
      {"4. T/To given", "C. Arithmetic Calculator", kPairCalculator},
      {"5. rho/rhoo given", "E. Exit to Main Menu", kPairExit},
      {"6. w" + kRootTo + "/(PoA) given", "F. Functions to File", kPairMain},
      {"7. w" + kRootTo + "/(pA) given", "L. List Nomenclature", kPairMain},
      {"8. M* given", ""},
      {"9. " + kImpulseText + " given", ""},
  };
  MenuLayout layout;
  layout.bannerBlanks = 9;
  layout.bannerTitle = " Isentropic Flow Function Calculator";
  layout.width = kMenuWidth;
  layout.boxTitle = "                     ISENTROPIC FLOW FUNCTIONS";
  addTwoColumnRows(layout, 9, 39, entries);
  layout.emptyLineBeforeSelection = true;
  return layout;
}

// ---- Result screens ----

// One numbered row of the result screens: the text before the value, the function shown, and
// the label the result list keeps (the subsonic column of the two-solution screen has its own
// spelling of one label, and one row of that screen is a dash shorter).
struct FunctionRow {
  std::string text;
  // Pointer to member that picks which of the nine functions a row shows. Both result screens read
  // it as f.*field, so one row table drives both layouts.
  float IsentropicFunctions::*field;
  std::string label;
  // Differs from label only on row 7, where the subsonic column keeps "w/P" and the supersonic
  // column keeps "w/p".
  std::string leftColumnLabel;
  // An empty value means the subsonic column reuses text. Only row 9 sets it, to a heading one
  // dash shorter.
  std::string leftColumnText;
};

// Built afresh on each call because the texts are joined from kRootTo and kImpulseText.
std::array<FunctionRow, 9> functionRows() {
  using F = IsentropicFunctions;
  return {{
      {"(1)    M ---------------- =", &F::M, "M", "M", ""},
      {"(2)    A/A* ------------- =", &F::areaRatio, "A/A*", "A/A*", ""},
      {"(3)    p/Po ------------- =", &F::pressureRatio, "p/Po", "p/Po", ""},
      {"(4)    T/To ------------- =", &F::temperatureRatio, "T/To", "T/To", ""},
      {"(5)    rho/rhoo --------- =", &F::densityRatio, "ro/", "ro/", ""},
      {"(6)    w" + kRootTo + "/(PoA) ----- =", &F::massFlowPo, "w/Po", "w/Po", ""},
      {"(7)    w" + kRootTo + "/(pA) ------ =", &F::massFlowP, "w/p", "w/P", ""},
      {"(8)    M* --------------- =", &F::mStar, "M*", "M*", ""},
      {"(9)    " + kImpulseText + " ------------- =", &F::impulseRatio, kImpulseText, kImpulseText,
       "(9)    " + kImpulseText + " ------------ ="},
  }};
}

// Clears the window before drawing the banner, then writes a blank line and the gas header lines.
// Both result screens and the speed-of-sound screen start with it.
void resultHead(Console& console, const WorkingState& state) {
  usePair(console, state.colours, kPair);
  console.clearWindow();
  entryBanner(console, state.colours, kPair, kTitle);
  console.lineEnd();
  headerLines(console, state.gas);
}

// What the solvers give, in the calculator's terms.
EntryAnswer oneRoot(const MachSolution& solution) {
  return EntryAnswer::one(solution.M, solution.status);
}
// A single root is passed as a one-solution answer (count 1), so show sends it to the one-column
// screen.
EntryAnswer bothRoots(const MachRoots& roots) {
  if (roots.rootCount == 1) return EntryAnswer::one(roots.subsonic, roots.status);
  return EntryAnswer::two(roots.subsonic, roots.supersonic, roots.status);
}

void isentropicTitle(Console& console, const WorkingState& state) {
  entryBanner(console, state.colours, kPair, kTitle);
}

// The impulse-ratio screen has a banner of its own.
void impulseTitle(Console& console, const WorkingState& state) {
  console.locate(1, 1);
  menuBanner(console, state.colours, kPair, 0, " Isentropic Function Calculator");
}

// Every entry screen gets the isentropic colour pair and title here. Option 9 replaces the title
// afterwards.
EntryScreen entryScreen(std::string hint, std::string prompt, std::function<bool(float)> accepts,
                        Refusal refusal, bool lineAfterEntry) {
  EntryScreen screen;
  screen.pair = kPair;
  screen.title = isentropicTitle;
  screen.hint = std::move(hint);
  screen.prompt = std::move(prompt);
  screen.accepts = std::move(accepts);
  screen.refusal = refusal;
  screen.lineAfterEntry = lineAfterEntry;
  return screen;
}

EntryOption makeOption(int key, std::string symbol, EntryScreen entry, EntrySolve solve) {
  EntryOption option;
  option.key = key;
  option.symbol = std::move(symbol);
  option.entry = std::move(entry);
  option.solve = std::move(solve);
  return option;
}

// Accepts the range (0, 1]. Zero is refused because no finite Mach number gives a zero ratio,
// while 1 is accepted and corresponds to M = 0.
bool isRatio(float v) {
  return v > 0.0f && v <= 1.0f;
}

// ---- Speed of sound ----

void speedOfSoundScreen(Console& console, WorkingState& state) {
  // Only a negative temperature repeats the loop: it shows the message, waits for a key and
  // redraws the whole screen. A temperature of 0 is accepted and gives a = 0.
  for (;;) {
    resultHead(console, state);
    console.lineEnd();
    console.printLine("Enter the absolute temperature consistent with the units of");
    console.printLine("R and Gc above ");
    const float T = enterValue(console, state.memories);
    if (T < 0.0f) {
      console.lineEnd();
      console.printLine("Temp. must be > 0");
      console.readKey();
      continue;
    }
    const float a = speedOfSound(state.gas.k, state.gas.R, state.gas.Gc, T);
    console.lineEnd();
    console.print("The speed of sound, a = ");
    // The result list is started before the single value "a" is added as item 1, and captured
    // after it is printed.
    startResults(state);
    showResult(console, state, 1, a, "a");
    console.printLine("  (1)");
    captureResults(console, state);
    return;
  }
}

// ---- Nomenclature ----

NomenclatureScreen nomenclature() {
  return {kPair,
          10,
          " Isentropic Flow Function Calculator",
          IntroColour::mainPairForeground,
          {"The isentropic flow function calculator models 1-D, steady, adiabatic,",
           "frictionless flow of a perfect gas.  Area change is usually thought of",
           "as the independent variable causing the changes in the flow."},
          {
              {"subscripts", "superscripts"},
              {"o - isentropic stagnation state", "* - M = 1 state reached isentropically"},
              {"", ""},
              {"M = Mach Number = V/a", "rho = density"},
              {"M*= V/a*", std::string(1, cp437::kTau) + "   = impulse function - pA(1+kM^2)"},
              {"p or P = pressure", "T   = Temperature"},
              {"A = flow area", "w" + kRootTo + "/(PoA) = stagn. press. mass"},
              {"V = Velocity", "               flow function"},
              {"a = speed of sound", "w" + kRootTo + "/(pA) = static press. mass"},
              {"w = mass flowrate", "              flow function"},
          },
          2};
}

}  // namespace

// ---- Options ----

std::vector<EntryOption> isentropicOptions(const WorkingState& state) {
  // The solve functions below capture these by value, so each option keeps the gas as it was when
  // isentropicOptions was called.
  const float k = state.gas.k;
  const float Rg = state.gas.Rg();
  const float tolerance = state.tolerance;
  const std::string massFlowPo = "w" + kRootTo + "/(PoA)";
  const std::string massFlowP = "w" + kRootTo + "/(pA)";

  // The hint shows the maximum to seven digits; typing it back exactly as shown may land a
  // hair above the true maximum, and is still the maximum.
  const float maximum = isentropicMassFlowPoMaximum(k, Rg);
  const float shownMaximum = leadingNumberValue(formatNumber(maximum));
  // Only the acceptance test uses this bound; the hint shows the true maximum. If the solver still
  // finds the entry above the true maximum, solveMassFlowPo refuses it.
  const float acceptedMaximum = std::max(maximum, shownMaximum);

  // M* approaches sqrt((k+1)/(k-1)) as M grows without bound; no Mach number reaches it. The
  // limit as the message shows it is refused too.
  const float mStarLimit =
      std::min(isentropicMStarLimit(k), leadingNumberValue(formatNumber(isentropicMStarLimit(k))));

  // Nine default options are overwritten by index, with index i holding key '1' + i.
  std::vector<EntryOption> options(9);

  // M is entered directly, so solving returns the value unchanged. Negative values are refused
  // with a message line instead of redrawing the screen.
  options[0] =
      makeOption('1', "M",
                 entryScreen(
                     " Mach Number must be positive.", "M  =", [](float v) { return v >= 0.0f; },
                     Refusal::messageLine, false),
                 [](float v) { return EntryAnswer::one(v); });
  options[0].entry.refusalMessage = "M cannot be negative";
  // Values above 10 are still accepted and solved; 10 is the threshold tied to the warning text
  // below.
  options[0].warnAbove = 10.0f;
  options[0].warning = "At mach numbers this high an ideal gas assumption is not valid.";

  // Any A/A* of at least 1 is accepted, and bothRoots decides between one and two solutions from
  // the solver's root count.
  options[1] = makeOption(
      '2', "A/A*",
      entryScreen(
          "A/A* must be greater than 1", "A/A* ------------- =", [](float v) { return v >= 1.0f; },
          Refusal::drawAgain, true),
      [k, tolerance](float v) { return bothRoots(isentropicMachFromAreaRatio(v, k, tolerance)); });

  // The pressure, temperature and density ratios each give one Mach number, and the entry is
  // limited to (0, 1] by isRatio.
  options[2] = makeOption('3', "p/Po",
                          entryScreen("p/Po must be in the range of 0 to 1",
                                      "p/Po ------------- =", isRatio, Refusal::drawAgain, false),
                          [k](float v) { return oneRoot(isentropicMachFromPressureRatio(v, k)); });

  options[3] =
      makeOption('4', "T/To",
                 entryScreen("T/To must be in the range of 0 to 1", "T/To ------------- =", isRatio,
                             Refusal::drawAgain, true),
                 [k](float v) { return oneRoot(isentropicMachFromTemperatureRatio(v, k)); });

  options[4] = makeOption('5', "rho/rhoo",
                          entryScreen("the density ratio must be in the range of 0 to 1",
                                      "rho/rhoo ----------- =", isRatio, Refusal::drawAgain, true),
                          [k](float v) { return oneRoot(isentropicMachFromDensityRatio(v, k)); });

  // The acceptance test may let through a value slightly above the true maximum. When the solver
  // reports exceedsMaximum, the entry is refused with this message instead of reaching a result
  // screen.
  auto solveMassFlowPo = [k, Rg, tolerance](float v) {
    const MachRoots roots = isentropicMachFromMassFlowPo(v, k, Rg, tolerance);
    if (roots.status == SolverStatus::exceedsMaximum)
      return EntryAnswer::refuseWith("That value is greater than the max. value at M=1.");
    return bothRoots(roots);
  };
  options[5] =
      makeOption('6', massFlowPo,
                 entryScreen(
                     "this function must be in the range of 0 to " + formatNumber(maximum),
                     " " + massFlowPo + " - =",
                     [acceptedMaximum](float v) { return v > 0.0f && v <= acceptedMaximum; },
                     Refusal::drawAgain, true),
                 solveMassFlowPo);

  // Zero is accepted here, unlike the ratio options, and the solver returns one root.
  options[6] = makeOption(
      '7', massFlowP,
      entryScreen(
          "this function must be positive",
          " " + massFlowP + " -- =", [](float v) { return v >= 0.0f; }, Refusal::drawAgain, true),
      [k, Rg](float v) { return oneRoot(isentropicMachFromMassFlowP(v, k, Rg)); });

  options[7] = makeOption(
      '8', "M*",
      entryScreen(
          "M* must be greater than 0", "M* ------------- =", [](float v) { return v >= 0.0f; },
          Refusal::clearAndDraw, true),
      [k, mStarLimit](float v) {
        // The check runs at solve time because the acceptance test only requires v >= 0. Any value
        // at or above the smaller of the true and displayed limits is refused.
        if (v >= mStarLimit)
          return EntryAnswer::refuseWith("M* must be less than" + formatNumberInText(mStarLimit));
        return oneRoot(isentropicMachFromMStar(v, k));
      });

  // An impulse ratio of at least 1 is accepted and may give a subsonic and a supersonic Mach
  // number.
  options[8] =
      makeOption('9', kImpulseText,
                 entryScreen(
                     kImpulseText + " must be greater than 1", kImpulseText + " ---------------- =",
                     [](float v) { return v >= 1.0f; }, Refusal::clearAndDraw, true),
                 [k](float v) { return bothRoots(isentropicMachFromImpulseRatio(v, k)); });
  // Replaces the title that entryScreen set, so this screen alone uses the menu-style banner.
  options[8].entry.title = impulseTitle;

  return options;
}

CalculatorDescription isentropicCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  calculator.options = isentropicOptions;
  calculator.keys = {{'Z', speedOfSoundScreen}, {'A', runConvergingNozzle}, {'B', runCdNozzle}};
  // Resets workingK to the gas's k before every entry.
  calculator.beforeEntry = [](Console&, WorkingState& state) { state.workingK = state.gas.k; };
  // The entered value is ignored; the answer's count alone chooses the screen, and for one
  // solution only mach[0] is read.
  calculator.show = [](Console& console, WorkingState& state, float, const EntryAnswer& answer) {
    if (answer.count == 2) {
      showIsentropicTwoSolutions(console, state, answer.mach[0], answer.mach[1]);
    } else {
      showIsentropicOneSolution(console, state, answer.mach[0]);
    }
  };
  calculator.nomenclature = nomenclature();
  // Reads the gas's k and R/Gc at the moment F is pressed, not when the calculator was built.
  calculator.writeTable = [](Console& console, WorkingState& state) {
    writeIsentropicTable(console, state, state.gas.k, state.gas.Rg());
  };
  return calculator;
}

void showIsentropicOneSolution(Console& console, WorkingState& state, float M) {
  // Every function is evaluated before any drawing starts; the rows then number their results 1 to
  // 9 in functionRows order.
  const IsentropicFunctions f = isentropicRelations(M, state.gas.k, state.gas.Rg());
  resultHead(console, state);
  console.lineEnd();
  boxTop(console, kOneSolutionWidth);
  boxTitleRow(console, state.colours, kPair, kOneSolutionWidth, 2,
              "         ISENTROPIC FLOW FUNCTIONS");
  boxTextRow(console, kOneSolutionWidth, 2, "");
  startResults(state);
  int item = 1;
  for (const FunctionRow& row : functionRows()) {
    boxRowStart(console);
    console.tab(10);
    console.print(row.text);
    showResult(console, state, item++, f.*row.field, row.label);
    boxRowEnd(console, kOneSolutionWidth);
  }
  boxBottom(console, kOneSolutionWidth);
  captureResults(console, state);
}

void showIsentropicTwoSolutions(Console& console, WorkingState& state, float subsonic,
                                float supersonic) {
  // The subsonic results take item numbers 1 to 9 and the supersonic results 10 to 18. For
  // example, the p/Po row shows (3) on the left and (12) on the right.
  const IsentropicFunctions left = isentropicRelations(subsonic, state.gas.k, state.gas.Rg());
  const IsentropicFunctions right = isentropicRelations(supersonic, state.gas.k, state.gas.Rg());
  resultHead(console, state);
  boxTop(console, kTwoSolutionWidth);
  boxTitleRow(console, state.colours, kPair, kTwoSolutionWidth, 20, "ISENTROPIC FLOW FUNCTIONS");
  boxRule(console, kTwoSolutionWidth, {kDividerColumn});
  boxRowStart(console);
  console.tab(29);
  console.print("subsonic");
  barAt(console, kDividerColumn);
  console.print("supersonic");
  boxRowEnd(console, kTwoSolutionWidth);

  startResults(state);
  const std::array<FunctionRow, 9> rows = functionRows();
  const int count = static_cast<int>(rows.size());
  for (int n = 1; n <= count; ++n) {
    const FunctionRow& row = rows[static_cast<std::size_t>(n - 1)];
    boxRowStart(console);
    // The subsonic value is kept within the divider column, and its item number comes from the row
    // text.
    showResultWithin(console, state, n, left.*row.field, row.leftColumnLabel,
                     row.leftColumnText.empty() ? row.text : row.leftColumnText, kDividerColumn);
    barAt(console, kDividerColumn);
    columnAt(console, 40);
    showResult(console, state, n + count, right.*row.field, row.label);
    columnAt(console, 55);
    // The supersonic item number is printed separately at column 55, since the row text carries
    // only the subsonic number.
    console.print("(" + std::to_string(n + count) + ")");
    boxRowEnd(console, kTwoSolutionWidth);
  }
  boxBottom(console, kTwoSolutionWidth, {kDividerColumn});
  captureResults(console, state);
}

void runIsentropicCalculator(Console& console, WorkingState& state) {
  // The description, with its option builder, is created anew on each entry to the calculator.
  runCalculator(console, state, isentropicCalculator());
}

}  // namespace ventaro
