/*
 * Builds the isothermal calculator as data for the shared shell and hands it to runCalculator. The
 * menu header shows the gas and its critical Mach number. Each of the six given-quantity options
 * has an acceptance test, a refusal message and a solve step that turns the entry into one or two
 * Mach numbers. The show callback sends a two-root answer to the paired screen and any other
 * answer to the single screen. Both screens evaluate isothermalRelations at state.workingK, which
 * beforeEntry and writeTable copy from the gas before anything is solved or tabled, so every
 * screen of one entry uses the same k.
 */
#include "flow1d/isothermal_screens.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/isothermal.hpp"
#include "flow1d/isothermal_table.hpp"
#include "services/entry.hpp"
#include "services/result_box.hpp"
#include "services/results.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// The colour pair of every screen drawn here; the critical-Mach lead alone borrows the main pair's
// foreground.
constexpr int kPair = kPairIsothermal;
constexpr std::string_view kTitle = " Isothermal Function Calculator";

// The gas's description lines at columns 10 and 35 (a tab past column 35 goes to the next
// row), an empty row, and the critical Mach number, which this calculator shows everywhere.
void gasAndCriticalMach(Console& console, const WorkingState& state, float k,
                        std::string_view lead) {
  console.tab(10);
  console.print(state.gas.description1);
  console.tab(35);
  console.printLine(state.gas.description2);
  console.lineEnd();
  const ColourScheme& colours = state.colours;
  // The lead and number are printed in the main pair's foreground over this calculator's
  // background. usePair then restores the calculator's own pair before the line ends, so the rows
  // after it keep their colours.
  console.setColour(colours.pair(kPairMain).foreground, colours.pair(kPair).background);
  console.print(std::string(lead) + formatNumber(isothermalCriticalMach(k)));
  usePair(console, colours, kPair);
  console.lineEnd();
}

// ---- Menu ----

MenuLayout menuLayout() {
  // Rows 5 and 6 have an empty right-hand text, so only their left column carries an option.
  const std::vector<TwoColumnEntry> entries = {
      {"1. M given find functions", "C. Arithmetic Calculator", kPairCalculator},
      {"2. P/P*t given", "E. Exit to Main Menu", kPairExit},
      {"3. V/V*t given", "F. Functions to File", kPairMain},
      {"4. To/To*t given", "L. List Nomenclature", kPairMain},
      {"5. Po/Po* given", ""},
      {"6. 4fLmax given", ""},
  };
  MenuLayout layout;
  layout.bannerBlanks = 12;
  layout.bannerTitle = std::string(kTitle);
  // The menu shows the critical Mach number of the gas as it stands.
  layout.header = [](Console& console, const WorkingState& state) {
    // The menu reads state.gas.k rather than workingK, so it shows the critical Mach number of the
    // gas as it stands, even before any entry has copied k.
    gasAndCriticalMach(console, state, state.gas.k, "               Critical Mach No. = ");
  };
  layout.width = 62;
  layout.boxTitle = "                 ISOTHERMAL FUNCTIONS";
  addTwoColumnRows(layout, 5, 35, entries);
  return layout;
}

// ---- Entry screens ----

// The title, option 3's after one blank line.
void entryTitle(Console& console, const WorkingState& state) {
  menuBanner(console, state.colours, kPair, 0, kTitle);
}
void lowerEntryTitle(Console& console, const WorkingState& state) {
  console.lineEnd();
  entryTitle(console, state);
}

// A refused value is answered by its message on the next line, and the prompt is asked again
// below it; the screen is not drawn again. Only option 5 has a hint.
EntryOption makeOption(int key, std::string symbol, std::string prompt,
                       std::function<bool(float)> accepts, std::string message, EntrySolve solve) {
  EntryOption option;
  option.key = key;
  option.symbol = std::move(symbol);
  option.entry.pair = kPair;
  option.entry.title = entryTitle;
  option.entry.prompt = std::move(prompt);
  option.entry.accepts = std::move(accepts);
  // Every option is refused the same way: by a message line under the prompt.
  option.entry.refusal = Refusal::messageLine;
  option.entry.refusalMessage = std::move(message);
  option.solve = std::move(solve);
  return option;
}

// Passes the closed-form solver's status through with its Mach number, so a noSolution from the
// solver reaches the shell with the answer.
EntryAnswer oneRoot(const MachSolution& s) {
  return EntryAnswer::one(s.M, s.status);
}

// k and tolerance are captured by value in the solve lambdas, so the list must be rebuilt to see a
// later change of gas or tolerance.
std::vector<EntryOption> isothermalOptions(const WorkingState& state) {
  const float k = state.gas.k;
  const float tolerance = state.tolerance;
  const float C = isothermalStagnationTemperatureLimit(k);
  // C typed back as the message shows it is C itself, and refused like it.
  const float shownC = limitAsShown(C);

  std::vector<EntryOption> options;
  // M = 0 is accepted and goes straight to the single screen, where isothermalRelations gives the
  // stagnant-gas state: infinite ratios and To/To*t at its limit.
  options.push_back(makeOption(
      '1', "M", "M ---------------- =", [](float v) { return v >= 0.0f; },
      "M MUST BE GREATER THAN ZERO; PLEASE REENTER", [](float v) { return EntryAnswer::one(v); }));
  options.push_back(makeOption(
      '2', "P/P*t", "P/P*t ------------- =", [](float v) { return v > 0.0f; },
      "P/P*t MUST BE GREATER THAN ZERO; PLEASE REENTER",
      [k](float v) { return oneRoot(isothermalMachFromPressureRatio(k, v)); }));
  options.push_back(makeOption(
      '3', "V/V*t", "V/V*t  ------ =", [](float v) { return v > 0.0f; }, "Invalid; ( 0 < V/V*t )",
      [k](float v) { return oneRoot(isothermalMachFromVelocityRatio(k, v)); }));
  // Only option 3 draws its title one row lower, after a blank line.
  options.back().entry.title = lowerEntryTitle;
  // Besides v > C, the rounded C that the message prints is refused too. Typing back the printed
  // bound therefore fails here like C itself, rather than passing this test only for the solver to
  // refuse it.
  options.push_back(makeOption(
      '4', "To/To*t",
      "To/To*t ------------- =", [C, shownC](float v) { return v > C && v != shownC; },
      "To/To*t must be greater than " + formatNumber(C),
      [k](float v) { return oneRoot(isothermalMachFromStagnationTemperatureRatio(k, v)); }));
  // v = 1 is accepted; the solver then returns Mc as the low root and the second state with
  // Po/Po*t = 1 as the high one, so the paired screen still shows two Mach numbers.
  options.push_back(makeOption(
      '5', "Po/Po*t", "Po/Po*t ----------- =", [](float v) { return v >= 1.0f; },
      "Po/Po* must be greater than or equal to 1.",
      [k, tolerance](float v) {
        const MachPair p = isothermalMachFromStagnationPressureRatio(k, v, tolerance);
        return EntryAnswer::two(p.low, p.high, p.status);
      }));
  options.back().entry.hint = "Po/Pot must greater than 1";
  // The high-Mach solution is dropped when it lies above the cap; the solver decides that once.
  options.push_back(makeOption(
      '6', "4fLmax/D", "4fLmax/D --------- =", [](float v) { return v > 0.0f; },
      "4fLmax/D > 0 ;  Please reenter",
      [k, tolerance](float v) {
        // When hasHigh is false (high iterate past kIsothermalHighMachCap), the answer has one
        // root and the single screen with its isentropic column is shown instead. At the rounding
        // floor hasHigh is true and both columns show Mc.
        const MachPair p = isothermalMachFromFrictionLength(k, v, tolerance);
        if (p.hasHigh) return EntryAnswer::two(p.low, p.high, p.status);
        return EntryAnswer::one(p.low, p.status);
      }));
  return options;
}

// ---- Result screens ----

struct IsothermalRow {
  // singleText and pairText are the row captions for the single and paired screens. field selects
  // the IsothermalFunctions member through a pointer to member, and label is passed with the value
  // to the result box.
  const char* singleText;
  const char* pairText;
  float IsothermalFunctions::*field;  // null: the Mach number
  const char* label;
};

// The order fixes the item numbers 1 to 8 on both screens. On the single screen it also picks the
// isentropic cell that shares each row: row n takes right[n-1].
constexpr IsothermalRow kRows[] = {
    {"   (1)  M ---------------- =", " (1)  M ---------------- =", nullptr, "M"},
    {"   (2)  P/P*t ------------ =", " (2)  P/P*t ------------ =",
     &IsothermalFunctions::pressureRatio, "P/"},
    {"   (3)  V/V*t ------------ =", " (3)  V/V*t ------------ =",
     &IsothermalFunctions::velocityRatio, "V/"},
    {"   (4)  rho/rho*t -------- =", " (4)  rho/rho*t -------- =",
     &IsothermalFunctions::densityRatio, "rho/"},
    {"   (5)  To/To*t ---------- =", " (5)  To/To*t ---------- =",
     &IsothermalFunctions::stagnationTemperatureRatio, "To/"},
    {"   (6)  Po/Po*t ---------- =", " (6)  Po/Po*t ---------- =",
     &IsothermalFunctions::stagnationPressureRatio, "Po/"},
    {"   (7)  4fLmax/D --------- =", " (7)  4fLmax/D --------- =",
     &IsothermalFunctions::frictionLength, "4fL"},
    {"   (8)  (s-s*)/cv -------- =", " (8)  (s-s*)/cv -------- =", &IsothermalFunctions::entropy,
     "ds/cv"},
};

// The Mach row has no field, so it shows the Mach number the screen was called with.
float rowValue(const IsothermalRow& row, float M, const IsothermalFunctions& f) {
  return row.field ? f.*row.field : M;
}

// The banner after `blanks` blanks, an empty row, the gas and the critical Mach number.
void resultHead(Console& console, const WorkingState& state, int blanks, std::string_view lead) {
  // The window is cleared in the calculator's pair before the banner is drawn, so the whole screen
  // takes its background.
  usePair(console, state.colours, kPair);
  console.clearWindow();
  menuBanner(console, state.colours, kPair, blanks, kTitle);
  console.lineEnd();
  gasAndCriticalMach(console, state, state.workingK, lead);
}

// ---- Nomenclature ----

NomenclatureScreen nomenclature() {
  return {kPair,
          12,
          std::string(kTitle),
          IntroColour::mainPairForeground,
          {"This calculator models the isothermal, steady, frictional, constant area,",
           "flow of a perfect gas.  All such flow will tend toward the critical Mach No."},
          {
              {"subscripts", ""},
              {"*t - critical mach number reached by isothermal frictional flow", ""},
              {"o - isentropic stagnation state", ""},
              {"max - frictional length to the critical mach number state", ""},
              {"", ""},
              {"M = Mach Number", "P = Pressure"},
              {"T = Temperature", "L = Length between sections"},
              {"D = Hydraulic Diameter", "f = friction factor"},
              {"ro = density", "V = Velocity"},
          },
          1};
}

}  // namespace

void showIsothermalOneSolution(Console& console, WorkingState& state, float M) {
  const float k = state.workingK;
  const IsothermalFunctions f = isothermalRelations(k, M);
  // The isentropic column is computed at the same M and workingK, with the gas constant taken from
  // the gas.
  const IsentropicFunctions isentropic = isentropicRelations(M, k, state.gas.Rg());
  resultHead(console, state, 3, "       Critical Mach No. = ");
  ResultBox box;
  box.width = 77;
  box.divider = 43;
  box.title = "       ISOTHERMAL FUNCTIONS";
  box.headings = {isentropicHeading(state, 47, "Isentropic Functions")};
  std::vector<ResultCell> right = isentropicColumn(isentropic, 9, 45);
  // This screen's result list spells the first three isentropic labels in full.
  right[1].label = "A/A*";
  right[2].label = "p/Po";
  right[3].label = "T/To";
  int item = 1;
  for (const IsothermalRow& row : kRows) {
    // Indexing right by item - 1 needs isentropicColumn to return at least as many cells as kRows
    // has rows.
    box.rows.push_back({{0, row.singleText, true, rowValue(row, M, f), item, row.label, 0},
                        right[static_cast<std::size_t>(item - 1)]});
    ++item;
  }
  drawResultBox(console, state, kPair, box);
  captureResults(console, state);
}

void showIsothermalTwoSolutions(Console& console, WorkingState& state, float low, float high) {
  const float k = state.workingK;
  // The two states are independent; each call builds its own IsothermalFunctions from its own Mach
  // number.
  const IsothermalFunctions highState = isothermalRelations(k, high);
  const IsothermalFunctions lowState = isothermalRelations(k, low);
  resultHead(console, state, 9, "                    Critical Mach No. = ");
  const ColourScheme& colours = state.colours;
  const int foreground = colours.pair(kPairMain).foreground;
  const int background = colours.pair(kPair).background;
  ResultBox box;
  box.width = 62;
  box.divider = 0;
  box.title = "                  ISOTHERMAL FUNCTIONS";
  box.headings = {{29, "low mach", foreground, background},
                  {40, "high mach", foreground, background}};
  // High-Mach cells are numbered item + count, so the low column holds items 1 to 8 and the high
  // column 9 to 16. For example, the high P/P*t is item 2 + 8 = 10.
  const int count = static_cast<int>(std::size(kRows));
  int item = 1;
  for (const IsothermalRow& row : kRows) {
    box.rows.push_back(
        {{0, row.pairText, true, rowValue(row, low, lowState), item, row.label, 0},
         {40, "", true, rowValue(row, high, highState), item + count, row.label, 55}});
    ++item;
  }
  drawResultBox(console, state, kPair, box);
  captureResults(console, state);
}

CalculatorDescription isothermalCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  calculator.options = isothermalOptions;
  // Solving and both result screens read workingK, so it is fixed from the gas here before the
  // entry is taken.
  calculator.beforeEntry = [](Console&, WorkingState& state) { state.workingK = state.gas.k; };
  calculator.show = [](Console& console, WorkingState& state, float, const EntryAnswer& answer) {
    // Only options 5 and 6 can produce two roots, through EntryAnswer::two; every other answer has
    // one root in mach[0].
    if (answer.count == 2) {
      showIsothermalTwoSolutions(console, state, answer.mach[0], answer.mach[1]);
    } else {
      showIsothermalOneSolution(console, state, answer.mach[0]);
    }
  };
  calculator.nomenclature = nomenclature();
  calculator.writeTable = [](Console& console, WorkingState& state) {
    // Set here as well, because "F" runs outside the entry path and beforeEntry is never called
    // for it.
    state.workingK = state.gas.k;
    writeIsothermalTable(console, state, state.workingK);
  };
  return calculator;
}

void runIsothermalCalculator(Console& console, WorkingState& state) {
  // A fresh description is built on each run, so the menu and its options pick up the gas and
  // tolerance as they stand.
  runCalculator(console, state, isothermalCalculator());
}

}  // namespace ventaro
