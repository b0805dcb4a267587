/*
 * Builds the Fanno-line calculator as data for the shared calculator shell: a two-column menu, six
 * entry options that turn a typed value into one or two Mach numbers through the Fanno inverse
 * solvers, two result screens that list every Fanno function at those Mach numbers, a nomenclature
 * page and the table writer. fannoCalculator gathers these pieces and runFannoCalculator hands
 * them to runCalculator. The entry options read state.gas.k and state.tolerance when the option
 * list is built. The result screens and the table read state.workingK, which the beforeEntry and
 * writeTable hooks first reset to the gas's k.
 */
#include "flow1d/fanno_screens.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/fanno.hpp"
#include "flow1d/fanno_table.hpp"
#include "flow1d/isentropic.hpp"
#include "services/entry.hpp"
#include "services/result_box.hpp"
#include "services/results.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// One colour pair is shared by the menu, the entry options, the result boxes and the table kind.
constexpr int kPair = kPairFanno;
constexpr std::string_view kTitle = " Fanno Line Function Calculator";

// ---- Menu ----

MenuLayout menuLayout() {
  // Each row pairs a left option with a right-column command and that command's colour pair; rows
  // 5 and 6 have no right entry.
  const std::vector<TwoColumnEntry> entries = {
      {"1. M given find functions", "C. Arithmetic Calculator", kPairCalculator},
      {"2. p/p* given", "E. Exit to Main Menu", kPairExit},
      {"3. V/V* or rho*/rho given", "F. Functions to File", kPairMain},
      {"4. T/T* given", "L. List Nomenclature", kPairMain},
      {"5. Po/Po* given", ""},
      {"6. 4fLmax/D given", ""},
  };
  MenuLayout layout;
  layout.bannerBlanks = 11;
  layout.bannerTitle = std::string(kTitle);
  layout.emptyLinesAfterHeader = 2;
  layout.width = 72;
  layout.boxTitle = "                       FANNO LINE FUNCTIONS";
  addTwoColumnRows(layout, 9, 40, entries);
  return layout;
}

// ---- Entry screens ----

// Option 1's title stands in the maker's colours after 17 blanks; the others write the maker's
// name in the calculator's own pair, option 3 after one blank line.
void optionOneTitle(Console& console, const WorkingState& state) {
  menuBanner(console, state.colours, kPair, 17, kTitle);
}
void plainTitle(Console& console, const WorkingState&) {
  console.print(kMakerName);
  console.printLine(kTitle);
}
void lowerTitle(Console& console, const WorkingState& state) {
  console.lineEnd();
  plainTitle(console, state);
}

// All six options share the Fanno pair and the same refusal mode, so only the key, labels,
// acceptance test and solver differ between them.
EntryOption makeOption(int key, std::string symbol,
                       std::function<void(Console&, const WorkingState&)> title, std::string hint,
                       std::string prompt, std::function<bool(float)> accepts, EntrySolve solve) {
  EntryOption option;
  option.key = key;
  option.symbol = std::move(symbol);
  option.entry.pair = kPair;
  option.entry.title = std::move(title);
  option.entry.hint = std::move(hint);
  option.entry.prompt = std::move(prompt);
  option.entry.accepts = std::move(accepts);
  option.entry.refusal = Refusal::drawAgain;
  option.solve = std::move(solve);
  return option;
}

// The closed-form solver's status goes along with its root, so a value with no solution reaches
// the screen with that status.
EntryAnswer oneRoot(const MachSolution& s) {
  return EntryAnswer::one(s.M, s.status);
}

// k and tolerance are copied into the lambdas when the list is built. With k = 1.4 the velocity
// limit is sqrt(2.4/0.4) = sqrt(6) ≈ 2.449 and the temperature limit is 2.4/2 = 1.2.
std::vector<EntryOption> fannoOptions(const WorkingState& state) {
  const float k = state.gas.k;
  const float tolerance = state.tolerance;
  const float velocityLimit = fannoVelocityLimit(k);
  const float temperatureLimit = fannoTemperatureLimit(k);
  // A limit typed back as its hint shows it is the limit itself, and refused like it.
  const float shownVelocityLimit = limitAsShown(velocityLimit);
  const float shownTemperatureLimit = limitAsShown(temperatureLimit);

  std::vector<EntryOption> options;
  options.push_back(makeOption(
      '1', "M", optionOneTitle, "M must be positive", "M ---------------- =",
      [](float v) { return v > 0.0f; }, [](float v) { return EntryAnswer::one(v); }));
  options.push_back(makeOption(
      '2', "p/p*", plainTitle, "p/p* must be positive ",
      "p/p* ------------- =", [](float v) { return v > 0.0f; },
      [k](float v) { return oneRoot(fannoMachFromPressureRatio(k, v)); }));
  options.push_back(makeOption(
      '3', "V/V*", lowerTitle, "V/V* must be in the range of 0 to " + formatNumber(velocityLimit),
      "V/V* or D*/D ------ =",
      [velocityLimit, shownVelocityLimit](float v) {
        // Refuses 0 and anything at or past the limit. With k = 1.4 that means 0 < V/V* < 2.449,
        // and the rounded limit shown in the hint is refused as well.
        return v > 0.0f && v < velocityLimit && v != shownVelocityLimit;
      },
      [k](float v) { return oneRoot(fannoMachFromVelocityRatio(k, v)); }));
  options.push_back(makeOption(
      '4', "T/T*", plainTitle,
      "T/T* must be in the range of 0 to " + formatNumber(temperatureLimit), "T/T* ------------- =",
      [temperatureLimit, shownTemperatureLimit](float v) {
        // T/T* approaches the limit only as M approaches 0, so the test is strict. For k = 1.4 it
        // accepts values below 1.2.
        return v > 0.0f && v < temperatureLimit && v != shownTemperatureLimit;
      },
      [k](float v) { return oneRoot(fannoMachFromTemperatureRatio(k, v)); }));
  options.push_back(makeOption(
      '5', "Po/Po*", plainTitle, "Po/Po* must be greater than 1",
      "Po/Po* ----------- =", [](float v) { return v >= 1.0f; },
      [k, tolerance](float v) {
        // Always yields a subsonic and a supersonic Mach number, with the status covering both.
        const MachRoots r = fannoMachFromStagnationPressureRatio(k, v, tolerance);
        return EntryAnswer::two(r.subsonic, r.supersonic, r.status);
      }));
  // One test decides whether there is a supersonic solution (4fLmax/D below Flim), made once by
  // the solver: the screen follows the number of roots it found.
  options.push_back(makeOption(
      '6', "4fLmax/D", plainTitle, "4fLmax/D must be positive",
      "4fLmax/D --------- =", [](float v) { return v > 0.0f; },
      [k, tolerance](float v) {
        const MachRoots r = fannoMachFromFrictionLength(k, v, tolerance);
        // Example with k = 1.4: Flim = (2.4/2.8) ln 6 - 1/1.4 ≈ 0.8215. For 4fLmax/D = 0.5 the
        // solver reports two roots and the two-column screen is shown; for 1.0 it reports one
        // root, the subsonic one.
        if (r.rootCount == 2) return EntryAnswer::two(r.subsonic, r.supersonic, r.status);
        return EntryAnswer::one(r.subsonic, r.status);
      }));
  return options;
}

// ---- Result screens ----

// One Fanno function of the result screens: the row text of the single screen, the value, and
// the labels of the result list in the left and right columns of the two-solution screen.
struct FannoRow {
  const char* text;
  float FannoFunctions::*field;  // null: the Mach number
  const char* label;
  const char* rightLabel;
};

// The order of these rows sets the item numbers on both result screens.
constexpr FannoRow kRows[] = {
    {" (1)  M ---------------- =", nullptr, "M", "M"},
    {" (2)  p/p* ------------- =", &FannoFunctions::pressureRatio, "p/", "p/p*"},
    {" (3)  V/V* ------------- =", &FannoFunctions::velocityRatio, "V/V*", "V/V*"},
    {" (4)  rho/rho* --------- =", &FannoFunctions::densityRatio, "rho/", "rho/"},
    {" (5)  T/T* ------------- =", &FannoFunctions::temperatureRatio, "T/T*", "T/T*"},
    {" (6)  Po/Po* ----------- =", &FannoFunctions::stagnationPressureRatio, "Po/", "Po/"},
    {" (7)  4fLmax/D --------- =", &FannoFunctions::frictionLength, "4fL", "4fL"},
    {" (8)  (s-s*)/cv -------- =", &FannoFunctions::entropy, "ds/cv", "ds/cv"},
};

float rowValue(const FannoRow& row, float M, const FannoFunctions& f) {
  // A null member pointer selects the Mach number itself rather than a field of the relations.
  return row.field ? f.*row.field : M;
}

// The banner after `blanks` blanks, an empty row, and the gas with the calculator's k.
void resultHead(Console& console, const WorkingState& state, int blanks) {
  // The gas line shows workingK, the k the functions were computed with, and not state.gas.k.
  usePair(console, state.colours, kPair);
  console.clearWindow();
  menuBanner(console, state.colours, kPair, blanks, kTitle);
  console.lineEnd();
  console.printLine(state.gas.description1 + "  k = " + formatNumber(state.workingK));
}

// ---- Nomenclature ----

// Three entries on one row, at columns 1, 25 and 50.
std::string threeColumns(std::string first, std::string second, const std::string& third) {
  // resize pads short text with spaces or cuts long text. The first entry fills columns 1–24 and
  // the second columns 25–49, so the third starts at column 50; for example, " M = Mach Number"
  // (16 characters) gains eight spaces.
  first.resize(24, ' ');
  second.resize(25, ' ');
  return first + second + third;
}

NomenclatureScreen nomenclature() {
  return {
      kPair,
      11,
      std::string(kTitle),
      IntroColour::mainPairForeground,
      {"The Fanno Line function calculator models the 1-D, steady, adiabatic,",
       "constant area, frictional flow of a perfect gas.  The Fanno Line is",
       "the locus of states having a constant To and flow per unit area on a",
       "T - S diagram.  The point of maximum entropy is at M = 1 the point ",
       "toward which all such frictional flow tends."},
      {
          {"subscripts", ""},
          {"max - the maximum frictional length of a duct without decreasing the", ""},
          {"      mass flowrate (the length to the maximum entropy point)", ""},
          {"o - isentropic stagnation state", ""},
          {"", ""},
          {"superscripts", ""},
          {"* - the M = 1 state reached by frictional flow along the Fanno Line", ""},
          {"", ""},
          {threeColumns(" M = Mach Number", " V = Velocity", " p = Pressure"), ""},
          {threeColumns(" T = Temperature", " f = friction factor", " D = hydraulic diameter"), ""},
          {threeColumns(" L = frictional length", " s = entropy", " cv = specific heat @ v"), ""},
      },
      1};
}

}  // namespace

void showFannoOneSolution(Console& console, WorkingState& state, float M) {
  const float k = state.workingK;
  // Both sets of functions use the same M. The Fanno ones use workingK, while the isentropic ones
  // take the gas's k and Rg.
  const FannoFunctions f = fannoRelations(k, M);
  const IsentropicFunctions isentropic = isentropicRelations(M, k, state.gas.Rg());
  resultHead(console, state, 2);
  ResultBox box;
  box.width = 77;
  box.divider = 43;
  box.title = "                        FANNO LINE FUNCTIONS";
  box.headings = {isentropicHeading(state, 47, "  Isentropic Functions")};
  // These cells are indexed by row number, so the isentropic column must hold at least one cell
  // for each of the eight Fanno rows.
  const std::vector<ResultCell> right = isentropicColumn(isentropic, 9, 45);
  int item = 1;
  for (const FannoRow& row : kRows) {
    // Left-column items are numbered 1 to 8 in the order of kRows.
    box.rows.push_back({{0, row.text, true, rowValue(row, M, f), item, row.label, 0},
                        right[static_cast<std::size_t>(item - 1)]});
    ++item;
  }
  drawResultBox(console, state, kPair, box);
  // The results are captured only after the box has been drawn.
  captureResults(console, state);
}

void showFannoTwoSolutions(Console& console, WorkingState& state, float subsonic,
                           float supersonic) {
  const float k = state.workingK;
  // Both sets of functions use the same k, so the two columns lie on one Fanno line.
  const FannoFunctions high = fannoRelations(k, supersonic);
  const FannoFunctions low = fannoRelations(k, subsonic);
  resultHead(console, state, 17);
  const int background = state.colours.pair(kPair).background;
  ResultBox box;
  box.width = 62;
  box.divider = 40;
  box.title = "                         FANNO LINE FUNCTIONS";
  box.headings = {{26, "subsonic", 7, background}, {41, " supersonic", 7, background}};
  // With eight rows, the subsonic values take item numbers 1–8 and the supersonic values 9–16.
  const int count = static_cast<int>(std::size(kRows));
  int item = 1;
  for (const FannoRow& row : kRows) {
    box.rows.push_back(
        {{0, row.text, true, rowValue(row, subsonic, low), item, row.label, 0},
         {43, "", true, rowValue(row, supersonic, high), item + count, row.rightLabel, 55}});
    ++item;
  }
  drawResultBox(console, state, kPair, box);
  captureResults(console, state);
}

CalculatorDescription fannoCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  calculator.options = fannoOptions;
  // Every entry starts from the gas's k, whatever workingK held before.
  calculator.beforeEntry = [](Console&, WorkingState& state) { state.workingK = state.gas.k; };
  calculator.show = [](Console& console, WorkingState& state, float, const EntryAnswer& answer) {
    // Two Mach numbers come only from the Po/Po* option, or from the 4fLmax/D option when its
    // solver found two roots.
    if (answer.count == 2) {
      showFannoTwoSolutions(console, state, answer.mach[0], answer.mach[1]);
    } else {
      showFannoOneSolution(console, state, answer.mach[0]);
    }
  };
  calculator.nomenclature = nomenclature();
  calculator.writeTable = [](Console& console, WorkingState& state) {
    // The table uses the gas's k too, and that k is stored in workingK before the table is
    // written.
    state.workingK = state.gas.k;
    writeFannoTable(console, state, state.workingK);
  };
  return calculator;
}

void runFannoCalculator(Console& console, WorkingState& state) {
  // A new description is built on every call. Because options holds the function fannoOptions
  // rather than a finished list, the options can reflect the gas held in state.
  runCalculator(console, state, fannoCalculator());
}

}  // namespace ventaro
