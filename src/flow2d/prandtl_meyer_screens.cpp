/*
 * Builds the Prandtl-Meyer calculator that runCalculator drives: a two-column menu, one entry
 * option per given quantity (keys 1 to 5), a nomenclature page and the function-table writer. The
 * options are rebuilt from the working state's gas each time they are asked for, so ranges and
 * solvers use its current k. Each option's solve only checks that the chosen solver reaches a
 * finite M. Its show calls that solver again with the same value and passes the whole state to
 * showResults. That screen draws the Prandtl-Meyer items 1 to 5 beside the isentropic items 6 to
 * 11 of the same Mach number.
 */
#include "flow2d/prandtl_meyer_screens.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/number_format.hpp"
#include "flow1d/isentropic.hpp"
#include "flow2d/prandtl_meyer.hpp"
#include "flow2d/prandtl_meyer_table.hpp"
#include "services/entry.hpp"
#include "services/results.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairPrandtlMeyer;
constexpr std::string_view kTitle = " Prandtl-Meyer Function Calculator";
constexpr int kBoxWidth = 72;

// The Mach angle mu is written alpha, the Prandtl-Meyer (hodograph characteristic) angle nu
// Omega, each one code-page 437 character.
const std::string kAlphaText(1, cp437::kAlpha);
const std::string kOmegaText(1, cp437::kOmega);

// ---- Menu ----

MenuLayout menuLayout() {
  const std::vector<TwoColumnEntry> entries = {
      {"1. M given find functions", "C. Arithmetic Calculator", kPairCalculator},
      {"2. " + kOmegaText + " given", "E. Exit to Main Menu", kPairExit},
      {"3. " + kAlphaText + " given", "F. Functions to File", kPairMain},
      {"4. p/Po given", "L. List Nomenclature", kPairMain},
      {"5. T/To given", ""},
  };
  MenuLayout layout;
  layout.bannerBlanks = 14;
  layout.bannerTitle = std::string(kTitle);
  layout.unitsLine = false;
  layout.emptyLinesAfterHeader = 1;
  layout.width = kBoxWidth;
  layout.boxTitle = "                         PRANDTL-MEYER FUNCTIONS";
  layout.rows.push_back(
      {{{2, "                       " + kOmegaText + " and " + kAlphaText + " are in degrees"}}});
  layout.rows.push_back({});
  // The fifth entry has no right-hand text, so that row carries only "5. T/To given"; the letter
  // entries name their own colour pairs.
  addTwoColumnRows(layout, 10, 40, entries);
  return layout;
}

// ---- Result screen ----

void showResults(Console& console, WorkingState& state, const PrandtlMeyerState& found) {
  const ColourScheme& colours = state.colours;
  const GasModel& gas = state.gas;
  const float k = gas.k;
  const float M = found.M;
  const IsentropicFunctions iso = isentropicRelations(M, k, gas.Rg());
  // R/R* = M A/A*: the distance along a Mach wave from the focus of the fan.
  float distanceRatio = M * iso.areaRatio;
  // At very large M the product M A/A* overflows, and the screen then shows kInfiniteAreaRatio in
  // place of an infinite value.
  if (!std::isfinite(distanceRatio)) distanceRatio = kInfiniteAreaRatio;

  usePair(console, colours, kPair);
  console.clearWindow();
  menuBanner(console, colours, kPair, 17, kTitle);
  console.lineEnd();
  console.printLine(gas.description1 + "  k = " + formatNumber(k));

  // Everything drawn from here to captureResults belongs to this result, including each numbered
  // cell passed to showResult.
  startResults(state);
  boxTop(console, kBoxWidth);
  boxTitleRow(console, colours, kPair, kBoxWidth, 2,
              "                        PRANDTL-MEYER FUNCTIONS");
  boxTextRow(console, kBoxWidth, 2,
             "                        " + kOmegaText + " and " + kAlphaText + " are in degrees");
  boxTextRow(console, kBoxWidth, 2, "");
  boxRowStart(console);
  console.tab(44);
  // Only this heading takes the isentropic calculator's foreground, on this screen's background;
  // usePair restores the screen's own pair before the row is closed.
  console.setColour(colours.pair(kPairIsentropic).foreground, colours.pair(kPair).background);
  console.print("Isentropic Functions");
  usePair(console, colours, kPair);
  boxRowEnd(console, kBoxWidth);

  struct Cell {
    std::string text;  // empty: no item
    int item;          // 0: shown, not recorded
    float value;
    std::string label;
  };
  struct Row {
    Cell left;
    Cell right;
  };
  // Left cells are the Prandtl-Meyer items 1 to 5, right cells the isentropic items 6 to 11. The
  // first right cell repeats M with item 0, so it is shown but not recorded a second time. The
  // last two rows have empty left cells, which drawCell skips.
  const Row rows[] = {
      {{"  (1)  M -------------- =", 1, M, "M"}, {"     M -------------- =", 0, M, ""}},
      {{"  (2)  " + kOmegaText + " -------------- =", 2, found.nu, kOmegaText},
       {"(6)  p/Po ----------- =", 6, iso.pressureRatio, "p/Po"}},
      {{"  (3)  " + kAlphaText + " -------------- =", 3, found.mu, kAlphaText},
       {"(7)  T/To ----------- =", 7, iso.temperatureRatio, "T/To"}},
      {{"  (4)  " + kAlphaText + " - " + kOmegaText + " ---------- =", 4, found.mu - found.nu,
        kAlphaText + "-" + kOmegaText},
       {"(8)  A/A* ----------- =", 8, iso.areaRatio, "A/"}},
      {{"  (5)  R/R* ----------- =", 5, distanceRatio, "R/R*"},
       {"(9)  w" + kRootTo + "/APo ----- =", 9, iso.massFlowPo, "w/Po"}},
      {{"", 0, 0.0f, ""}, {"(10) w" + kRootTo + "/AP ------ =", 10, iso.massFlowP, "w/p"}},
      {{"", 0, 0.0f, ""},
       {"(11) " + kImpulseText + " ----------- =", 11, iso.impulseRatio, kImpulseText}},
  };
  // An item of 0 is only shown rounded; any other item goes to showResult with its number and
  // label.
  const auto drawCell = [&](const Cell& cell) {
    if (cell.text.empty()) return;
    console.print(cell.text);
    if (cell.item == 0) {
      showRounded(console, state, cell.value);
    } else {
      showResult(console, state, cell.item, cell.value, cell.label);
    }
  };
  for (const Row& row : rows) {
    boxRowStart(console);
    drawCell(row.left);
    // The right cell starts at a fixed column whatever the left cell printed, so rows without a
    // left cell still line up.
    columnAt(console, 39);
    drawCell(row.right);
    boxRowEnd(console, kBoxWidth);
  }
  boxBottom(console, kBoxWidth);
  captureResults(console, state);
}

// ---- Entry screens ----

void entryTitle(Console& console, const WorkingState& state) {
  console.locate(1, 1);
  printMaker(console, state.colours, kPair);
  console.printLine(kTitle);
}

// A given quantity: its screen (range text, prompt, range, the message a refused value gets
// before the screen is drawn again) and the solver that turns it into the state shown.
struct PrandtlMeyerGiven {
  int key;
  std::string hint;
  std::string prompt;
  std::function<bool(float)> accepts;
  // May be null (p/Po and T/To); it yields the text shown for a refused value, and an empty string
  // gives no message.
  std::function<std::string(float)> refusalText;
  std::function<PrandtlMeyerState(float k, float value)> solve;
};

std::vector<PrandtlMeyerGiven> givenQuantities(float k) {
  const float numax = prandtlMeyerMaximum(k);
  const float pStar = sonicPressureRatio(k);
  const float TStar = sonicTemperatureRatio(k);
  return {
      {'1', "The mach number must be greater than 1",
       "M --------------- =", [](float M) { return M >= 1.0f; },
       [](float) { return std::string("M must be greater than 1"); }, prandtlMeyerFromMach},
      // A negative angle is answered; one at or beyond the largest angle (which no finite
      // Mach number reaches) only draws the screen again.
      {'2', kOmegaText + " must be between 0 and " + formatNumber(numax) + " degrees",
       kOmegaText + " in degrees ---------- =",
       [numax](float nu) { return nu >= 0.0f && nu < numax; },
       [](float nu) { return nu < 0.0f ? kOmegaText + " must be greater than 0" : std::string(); },
       machFromPrandtlMeyerAngle},
      {'3', kAlphaText + " must be between 0 and 90 degrees",
       kAlphaText + " in degrees ---------- =", [](float mu) { return mu > 0.0f && mu <= 90.0f; },
       [](float mu) { return mu <= 0.0f ? kAlphaText + " must be greater than 0" : std::string(); },
       machFromMachAngle},
      {'4', "p/Po must be less than " + formatNumber(pStar), "p/Po ------------- =",
       [pStar](float p) { return p > 0.0f && p < pStar; }, nullptr, prandtlMeyerFromPressureRatio},
      {'5', "T/To must be less than " + formatNumber(TStar),
       "T/To ------------- =", [TStar](float T) { return T > 0.0f && T < TStar; }, nullptr,
       prandtlMeyerFromTemperatureRatio},
  };
}

EntryOption prandtlMeyerOption(const PrandtlMeyerGiven& given, float k) {
  EntryOption option;
  option.key = given.key;
  // The option's symbol is the prompt up to its first space. "p/Po ------------- =" gives "p/Po",
  // and each angle prompt gives its single code-page 437 letter.
  option.symbol = given.prompt.substr(0, given.prompt.find(' '));
  EntryScreen& screen = option.entry;
  screen.pair = kPair;
  screen.title = entryTitle;
  screen.hint = given.hint;
  screen.prompt = given.prompt;
  screen.accepts = given.accepts;
  screen.refusal = Refusal::clearAndDraw;
  screen.refusalText = given.refusalText;
  // A value inside the range whose Mach number lies beyond single precision (a Mach angle or a
  // ratio within a hair of 0) is refused with a message; the prompt is asked again.
  option.solve = [solve = given.solve, k](float value) {
    const PrandtlMeyerState state = solve(k, value);
    // A noSolution status or a non-finite M both come back as this refusal, never as an answer.
    if (!isSolved(state.status) || !std::isfinite(state.M))
      return EntryAnswer::refuseWith("M would be too large for single precision");
    return EntryAnswer::one(state.M, state.status);
  };
  // The result screen takes the state again from the value, with the angles the solver formed
  // beside M (near M = 1 they cannot be recovered from M alone).
  option.show = [solve = given.solve, k](Console& console, WorkingState& state, float value,
                                         const EntryAnswer&) {
    // The result screen takes the state from this second call, not from the M in the answer.
    showResults(console, state, solve(k, value));
  };
  return option;
}

// ---- Nomenclature ----

NomenclatureScreen nomenclature() {
  return {kPair,
          14,
          std::string(kTitle),
          IntroColour::screenPair,
          {"Prandtl-Meyer flow is the isentropic, 2-D, steady flow of a perfect gas.",
           "An important feature is that the absolute value of the change in flow",
           "direction is equal to the absolute value of the change in hodograph",
           "characteristic angle."},
          {
              {"sub scripts", ""},
              {"o - isentropic stagnation state", ""},
              {"* - M = 1 state", ""},
              {"", ""},
              {"M = Mach Number", "T = Temperature"},
              {kAlphaText + " = Mach Angle", kOmegaText + " = Hodograph characteristic angle"},
              {"P = Pressure", "R = Distance along mach wave measured"},
              {"", "    from the focus point"},
          },
          1};
}

}  // namespace

CalculatorDescription prandtlMeyerCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  // Each screen takes its copy of k from the gas as it starts.
  calculator.options = [](const WorkingState& state) {
    std::vector<EntryOption> options;
    // givenQuantities is called on every build, so a change of gas between screens changes both
    // the ranges and the k passed to prandtlMeyerOption.
    for (const PrandtlMeyerGiven& given : givenQuantities(state.gas.k))
      options.push_back(prandtlMeyerOption(given, state.gas.k));
    return options;
  };
  calculator.nomenclature = nomenclature();
  calculator.writeTable = [](Console& console, WorkingState& state) {
    // The table reads k from the gas at the moment it is written.
    writePrandtlMeyerTable(console, state, state.gas.k);
  };
  return calculator;
}

void runPrandtlMeyerCalculator(Console& console, WorkingState& state) {
  runCalculator(console, state, prandtlMeyerCalculator());
}

}  // namespace ventaro
