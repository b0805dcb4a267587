/*
 * Builds the Rayleigh-line calculator for the shared calculator skeleton: a two-column menu, six
 * entry options whose accept tests and solvers turn a typed value into one Mach number or a
 * low/high pair, and two result screens. beforeEntry copies the gas's k into state.workingK, and
 * both result screens and the table read k from there. show picks the screen by the answer's
 * count, evaluates rayleighRelations at each Mach number, draws a ResultBox and runs
 * captureResults. The nomenclature text and the table writer are attached to the same
 * CalculatorDescription.
 */
#include "flow1d/rayleigh_screens.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/rayleigh.hpp"
#include "flow1d/rayleigh_table.hpp"
#include "services/entry.hpp"
#include "services/result_box.hpp"
#include "services/results.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairRayleigh;
constexpr std::string_view kTitle = " Rayleigh Line Function Calculator";

// ---- Menu ----

// The two description lines of the gas; this menu has no units line.
void descriptionLines(Console& console, const WorkingState& state) {
  // Both description lines are indented to tab 5, the same tab resultHead uses for the gas line.
  console.tab(5);
  console.printLine(state.gas.description1);
  console.tab(5);
  console.printLine(state.gas.description2);
}

MenuLayout menuLayout() {
  // The digits listed here are the keys that rayleighOptions registers. Rows 5 and 6 have no
  // right-hand entry.
  const std::vector<TwoColumnEntry> entries = {
      {"1. M given find functions", "C. Arithmetic Calculator", kPairCalculator, kPairCalculator},
      {"2. To/To* given", "E. Exit to Main Menu", kPairExit, kPairExit},
      {"3. T/T* given", "F. Functions to File", kPairMain, kPair},
      {"4. V/V* given", "L. List Nomenclature", kPairMain, kPair},
      {"5. p/p* given", ""},
      {"6. Po/Po* given", ""},
  };
  MenuLayout layout;
  layout.bannerBlanks = 15;
  layout.bannerTitle = std::string(kTitle);
  layout.header = descriptionLines;
  layout.emptyLinesAfterHeader = 1;
  layout.width = 72;
  layout.boxTitle = "                        RAYLEIGH FLOW FUNCTIONS";
  layout.emptyRowsAfterTitle = 2;
  addTwoColumnRows(layout, 10, 40, entries);
  return layout;
}

// ---- Entry screens ----

void entryTitle(Console& console, const WorkingState& state) {
  menuBanner(console, state.colours, kPair, 0, kTitle);
}

// Every option is drawn in the Rayleigh pair under the shared banner. A refused value is handled
// as Refusal::drawAgain.
EntryOption makeOption(int key, std::string symbol, std::string hint, std::string prompt,
                       std::function<bool(float)> accepts, EntrySolve solve) {
  EntryOption option;
  option.key = key;
  option.symbol = std::move(symbol);
  option.entry.pair = kPair;
  option.entry.title = entryTitle;
  option.entry.hint = std::move(hint);
  option.entry.prompt = std::move(prompt);
  option.entry.accepts = std::move(accepts);
  option.entry.refusal = Refusal::drawAgain;
  option.solve = std::move(solve);
  return option;
}

// A low/high pair as the calculator shows it: both side by side, or the one that exists alone.
EntryAnswer lowHigh(const MachPair& p) {
  // When only one root exists, whichever flag is set picks it. With neither flag set, high is
  // passed on together with the solver's failing status.
  if (p.hasLow && p.hasHigh) return EntryAnswer::two(p.low, p.high, p.status);
  return EntryAnswer::one(p.hasLow ? p.low : p.high, p.status);
}

std::vector<EntryOption> rayleighOptions(const WorkingState& state) {
  const float k = state.gas.k;
  const float tolerance = state.tolerance;
  const float temperatureLimit = rayleighTemperatureLimit(k);
  const float velocityLimit = rayleighVelocityLimit(k);
  const float pressureLimit = rayleighPressureLimit(k);
  // A limit typed back as its hint shows it is judged like the limit itself: the largest T/T*
  // and p/p* are accepted (the hint of T/T* rounds up for k = 1.1, 1.3, 1.33 and 1.67, and the
  // number shown was refused), the velocity limit is refused.
  const float shownTemperatureLimit = limitAsShown(temperatureLimit);
  const float shownVelocityLimit = limitAsShown(velocityLimit);
  const float shownPressureLimit = limitAsShown(pressureLimit);
  // asLimit replaces the number the hint prints with the exact limit, so a limit that rounds up on
  // screen is judged and solved as the limit itself. For example, for k = 1.4 the T/T* limit is
  // 2.4^2/5.6 = 1.02857.
  const auto asLimit = [](float v, float shown, float limit) { return v == shown ? limit : v; };

  std::vector<EntryOption> options;
  // M accepts zero and any positive value, and the typed number is the answer as it stands.
  options.push_back(makeOption(
      '1', "M", "Mach number must be positive", "M ---------------- =",
      [](float v) { return v >= 0.0f; }, [](float v) { return EntryAnswer::one(v); }));
  // Gives a pair, or a lone low root below the stagnation-temperature limit, where the solver sets
  // no high root.
  options.push_back(makeOption(
      '2', "To/To*", "To/To* must be in the range of 0 to 1",
      "To/To* ----------- =", [](float v) { return v > 0.0f && v <= 1.0f; },
      [k](float v) { return lowHigh(rayleighMachFromStagnationTemperatureRatio(k, v)); }));
  options.push_back(makeOption(
      '3', "T/T*", "T/T* must be in the range of 0 to " + formatNumber(temperatureLimit),
      "T/T* ------------- =",
      [=](float v) {
        v = asLimit(v, shownTemperatureLimit, temperatureLimit);
        return v > 0.0f && v <= temperatureLimit;
      },
      [=](float v) {
        // Always shown as a pair. At the limit both entries hold the double root 1/sqrt(k).
        const MachPair p = rayleighMachFromTemperatureRatio(
            k, asLimit(v, shownTemperatureLimit, temperatureLimit));
        return EntryAnswer::two(p.low, p.high, p.status);
      }));
  options.push_back(makeOption(
      '4', "V/V*", "V/V* must be in the range of 0 to " + formatNumber(velocityLimit),
      "V/V* ------------- =",
      [=](float v) { return v >= 0.0f && v < velocityLimit && v != shownVelocityLimit; },
      [k](float v) {
        const MachSolution s = rayleighMachFromVelocityRatio(k, v);
        return EntryAnswer::one(s.M, s.status);
      }));
  options.push_back(makeOption(
      '5', "p/p*", "p/p* must be in the range of 0 to " + formatNumber(pressureLimit),
      "p/p* ------------- =",
      [=](float v) {
        v = asLimit(v, shownPressureLimit, pressureLimit);
        return v > 0.0f && v <= pressureLimit;
      },
      [=](float v) {
        // At the pressure limit the solver returns M = 0.
        const MachSolution s =
            rayleighMachFromPressureRatio(k, asLimit(v, shownPressureLimit, pressureLimit));
        return EntryAnswer::one(s.M, s.status);
      }));
  options.push_back(makeOption(
      '6', "Po/Po*", "Po/Po* must be greater than 1",
      "Po/Po* ----------- =", [](float v) { return v >= 1.0f; },
      [k, tolerance](float v) {
        // The tolerance from the working state reaches the fixed-point iterations here. At or
        // above the stagnation-pressure limit only the high root exists, and lowHigh shows it
        // alone.
        return lowHigh(rayleighMachFromStagnationPressureRatio(k, v, tolerance));
      }));
  return options;
}

// ---- Result screens ----

struct RayleighRow {
  // singleText and singleLabel serve the one-solution screen, pairText and pairLabel the low/high
  // screen. The labels are the short names the result cells carry with their values.
  const char* singleText;
  const char* pairText;
  float RayleighFunctions::*field;  // null: the Mach number
  const char* singleLabel;
  const char* pairLabel;
};

// The row order sets the item numbers: row i is item i for the single or low state and item i + 7
// for the high state.
constexpr RayleighRow kRows[] = {
    {" (1)   M ---------------- =", " (1)    M ---------------- =", nullptr, "M", "M"},
    {" (2)   To/To* ----------- =", " (2)    To/To* ----------- =",
     &RayleighFunctions::stagnationTemperatureRatio, "To/", "To/"},
    {" (3)   T/T* ------------- =", " (3)    T/T* ------------- =",
     &RayleighFunctions::temperatureRatio, "T/T*", "T/"},
    {" (4)   V/V* ------------- =", " (4)    V/V* ------------- =",
     &RayleighFunctions::velocityRatio, "V/V*", "V/"},
    {" (5)   p/p* ------------- =", " (5)    p/p* ------------- =",
     &RayleighFunctions::pressureRatio, "p/p*", "p/"},
    {" (6)   Po/Po* ----------- =", " (6)    Po/Po* ----------- =",
     &RayleighFunctions::stagnationPressureRatio, "Po/", "Po/"},
    {" (7)   (s-s*)/cv -------- =", " (7)    (s-s*)/cv -------- =", &RayleighFunctions::entropy,
     "ds/cv", "ds/cv"},
};

// A null member pointer marks the Mach row, whose value is the M the functions were evaluated at.
float rowValue(const RayleighRow& row, float M, const RayleighFunctions& f) {
  return row.field ? f.*row.field : M;
}

// The banner after `blanks` blanks, an empty row, and the gas with the calculator's k.
void resultHead(Console& console, const WorkingState& state, int blanks) {
  // The window is cleared in the Rayleigh pair's colours before the banner is drawn. The k printed
  // is workingK, the same value the screens compute with.
  usePair(console, state.colours, kPair);
  console.clearWindow();
  menuBanner(console, state.colours, kPair, blanks, kTitle);
  console.lineEnd();
  console.tab(5);
  console.printLine(state.gas.description1 + "  k = " + formatNumber(state.workingK));
}

// ---- Nomenclature ----

NomenclatureScreen nomenclature() {
  // The intro paragraph and the two-column symbol list. The empty pairs pad the list with blank
  // rows.
  return {kPair,
          15,
          std::string(kTitle),
          IntroColour::mainPairForeground,
          {"Rayleigh Line flow models 1-D, frictionless, constant area, non-adiabatic,",
           "steady flow of a perfect gas.  The Rayleigh Line is the locus of states",
           "on a T - S diagram having constant flow per unit area and impulse function.",
           "The point of maximum entropy is at M = 1, the point toward which all such",
           "flow tends when heated."},
          {
              {"subscripts", ""},
              {"o - isentropic stagnation state", ""},
              {"", ""},
              {"superscripts", ""},
              {"* - the M = 1 state reached by To change along the Rayleigh Line", ""},
              {"", ""},
              {"", ""},
              {" M = V/a = Mach Number", " V = Velocity"},
              {" p or P = Pressure", " T = Temperature"},
              {" s = entropy", " cv = specific heat at const. vol."},
          },
          1};
}

}  // namespace

// Evaluates the Rayleigh and the isentropic functions at the same M and workingK, so the right
// column describes the same state as the left.
void showRayleighOneSolution(Console& console, WorkingState& state, float M) {
  const float k = state.workingK;
  const RayleighFunctions f = rayleighRelations(k, M);
  const IsentropicFunctions isentropic = isentropicRelations(M, k, state.gas.Rg());
  resultHead(console, state, 3);
  ResultBox box;
  box.width = 77;
  box.divider = 43;
  box.title = "            RAYLEIGH FUNCTIONS";
  box.headings = {isentropicHeading(state, 47, "Isentropic Functions")};
  std::vector<ResultCell> right = isentropicColumn(isentropic, 8, 45);
  // This screen's result list spells the first three isentropic labels in full.
  right[1].label = "A/A*";
  right[2].label = "p/Po";
  int item = 1;
  for (const RayleighRow& row : kRows) {
    box.rows.push_back({{0, row.singleText, true, rowValue(row, M, f), item, row.singleLabel, 0},
                        right[static_cast<std::size_t>(item - 1)]});
    ++item;
  }
  // The last isentropic cell gets a row of its own, with an empty, unnumbered left cell.
  box.rows.push_back({{0, "", false, 0.0f, 0, "", 0}, right.back()});
  drawResultBox(console, state, kPair, box);
  captureResults(console, state);
}

void showRayleighTwoSolutions(Console& console, WorkingState& state, float low, float high) {
  const float k = state.workingK;
  // Each Mach number gets its own evaluation: the low column reads lowState and the high column
  // reads highState.
  const RayleighFunctions highState = rayleighRelations(k, high);
  const RayleighFunctions lowState = rayleighRelations(k, low);
  resultHead(console, state, 12);
  const ColourScheme& colours = state.colours;
  // The column headings take the main pair's foreground on the Rayleigh pair's background.
  const int foreground = colours.pair(kPairMain).foreground;
  const int background = colours.pair(kPair).background;
  ResultBox box;
  box.width = 62;
  box.divider = 0;
  box.title = "                        RAYLEIGH FUNCTIONS";
  box.headings = {{29, "low mach", foreground, background},
                  {42, "high mach", foreground, background}};
  const int count = static_cast<int>(std::size(kRows));
  int item = 1;
  for (const RayleighRow& row : kRows) {
    box.rows.push_back(
        {{0, row.pairText, true, rowValue(row, low, lowState), item, row.pairLabel, 0},
         {42, "", true, rowValue(row, high, highState), item + count, row.pairLabel, 55}});
    ++item;
  }
  drawResultBox(console, state, kPair, box);
  captureResults(console, state);
}

CalculatorDescription rayleighCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  calculator.options = rayleighOptions;
  // Each entry starts from the gas's own k, which the result screens then read through workingK.
  calculator.beforeEntry = [](Console&, WorkingState& state) { state.workingK = state.gas.k; };
  calculator.show = [](Console& console, WorkingState& state, float, const EntryAnswer& answer) {
    // Only a two-valued answer takes the pair screen. Single roots of To/To* or Po/Po*, and every
    // single-valued option, take the one-solution screen with mach[0].
    if (answer.count == 2) {
      showRayleighTwoSolutions(console, state, answer.mach[0], answer.mach[1]);
    } else {
      showRayleighOneSolution(console, state, answer.mach[0]);
    }
  };
  calculator.nomenclature = nomenclature();
  calculator.writeTable = [](Console& console, WorkingState& state) {
    // The table is written for the gas's k, which is also stored as workingK.
    state.workingK = state.gas.k;
    writeRayleighTable(console, state, state.workingK);
  };
  return calculator;
}

void runRayleighCalculator(Console& console, WorkingState& state) {
  // The description is built afresh on each run, so the menu and the nomenclature are rebuilt
  // every time.
  runCalculator(console, state, rayleighCalculator());
}

}  // namespace ventaro
