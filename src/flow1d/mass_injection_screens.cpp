/*
 * Builds the console screens of the mass-injection calculator and hands them to runCalculator: a
 * menu that shows the current model y, six entry options that check a typed ratio and pass it to
 * the inverse solvers, and result boxes that list the injection ratios. A result box holds one
 * Mach number, beside the isentropic functions at that M, or subsonic and supersonic Mach numbers
 * side by side. The model y is a local of runMassInjectionCalculator. Every callback captures it
 * by reference, so the menu and options are rebuilt from its current value and from the gas k each
 * time they are asked for.
 */
#include "flow1d/mass_injection_screens.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/mass_injection.hpp"
#include "flow1d/mass_injection_table.hpp"
#include "services/entry.hpp"
#include "services/result_box.hpp"
#include "services/results.hpp"
#include "shell/calculator.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// The calculator's own colour pair, given to the entries, banners, result boxes and nomenclature.
constexpr int kPair = kPairInjection;
constexpr std::string_view kTitle = " Injection Function Calculator";
constexpr int kMenuWidth = 72;
constexpr int kOneSolutionWidth = 77;
constexpr int kTwoSolutionWidth = 63;
// The one divider column shared by the one-solution and two-solution boxes.
constexpr int kDivider = 43;

// The model texts, by y, as each screen words them.
std::string menuModelText(float y) {
  // Only y exactly 0 is the perpendicular model, the same test injectionRelations uses, so the
  // text always names the model the numbers come from.
  return y == 0.0f ? "  injected flow perpendicular to main flow"
                   : "  Vx of injected flow equal to V of main flow";
}
std::string shortModelText(float y) {
  return y == 0.0f ? " inj flow perp to main V" : " Vx of inj = V of main flow";
}
std::string longModelText(float y) {
  return y == 0.0f ? "  injected flow V perpendicular to main flow"
                   : "  Vx of injected flow equal to V of main flow";
}

// ---- Menu ----

MenuLayout menuLayout(float y) {
  const std::vector<TwoColumnEntry> entries = {
      {"1. M given find functions", "C. Arithmetic Calculator", kPairCalculator, kPairCalculator},
      {"2. w/w* given", "E. Exit to Main Menu", kPairExit, kPairExit},
      {"3. T/T* given", "F. Functions to File", kPairMain, kPair},
      {"4. V/V* given", "L. List Nomenclature", kPairMain, kPair},
      {"5. p/p* given", "Y. Change y", kPair, kPair},
      {"6. Po/Po* given", ""},
  };
  MenuLayout layout;
  layout.bannerBlanks = 15;
  layout.bannerTitle = std::string(kTitle);
  layout.unitsLine = false;
  layout.emptyLinesAfterHeader = 1;
  // The layout is rebuilt on each call, so after a Y toggle this line shows the new y.
  layout.linesBeforeBox = {std::string(9, ' ') + "y = " + formatNumber(y) + menuModelText(y)};
  layout.width = kMenuWidth;
  layout.boxTitle = "                     INJECTION FUNCTIONS";
  addTwoColumnRows(layout, 10, 40, entries);
  layout.emptyLineBeforeSelection = true;
  return layout;
}

// ---- Entry screens ----

void entryTitle(Console& console, const WorkingState& state) {
  menuBanner(console, state.colours, kPair, 0, kTitle);
}

// A typed value equal to a limit as the hint shows it (seven digits, which may lie a rounding
// beyond the limit in single precision) is the limit itself.
float shownLimit(float limit) {
  // Formats the limit as the hint prints it and parses the text back, giving the float a user gets
  // by typing exactly what the hint shows.
  return leadingNumberValue(formatNumber(limit));
}
float atLimitAsShown(float value, float limit) {
  // If that typed float lies a rounding above the true limit, it is replaced by the limit. It then
  // passes the <= test, and the solver's equality check returns M = 0 instead of refusing the
  // value.
  return value == shownLimit(limit) ? limit : value;
}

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
  // A refused value clears the entry screen and draws it again.
  option.entry.refusal = Refusal::clearAndDraw;
  option.solve = std::move(solve);
  return option;
}

// The roots of a two-branch inverse: the single-solution screen where one branch has none
// (the solvers mark it), otherwise both side by side.
EntryAnswer fromRoots(const MachRoots& roots, bool supersonicOnly) {
  // An unsolved status gives a single answer of 0 that carries the status.
  if (!isSolved(roots.status)) return EntryAnswer::one(0.0f, roots.status);
  if (roots.rootCount == 1) {
    // The solvers mark the missing branch. For w/w* (false) it is the supersonic one, so the
    // subsonic root is shown; for Po/Po* (true) the subsonic one is marked kNoSubsonicInjection,
    // so the supersonic root is shown.
    return EntryAnswer::one(supersonicOnly ? roots.supersonic : roots.subsonic, roots.status);
  }
  return EntryAnswer::two(roots.subsonic, roots.supersonic, roots.status);
}

EntryAnswer fromSolution(const MachSolution& solution) {
  return EntryAnswer::one(solution.M, solution.status);
}

std::vector<EntryOption> injectionOptions(float k, float y) {
  const float temperatureLimit = injectionTemperatureRatioLimit(k);
  const float velocityLimit = injectionVelocityRatioLimit(k);
  const float pressureLimit = injectionPressureRatioLimit(k, y);
  std::vector<EntryOption> options;

  // M is its own answer; zero is accepted.
  options.push_back(makeOption(
      '1', "M", "Mach number must be positive", "M ---------------- =",
      [](float M) { return M >= 0.0f; }, [](float M) { return EntryAnswer::one(M); }));

  // The same range the solver enforces; W = 1 gives two roots, both M = 1.
  options.push_back(makeOption(
      '2', "w/w*", "w/w* must be in the range of 0 to 1",
      "w/w* ----------- =", [](float W) { return W > 0.0f && W <= 1.0f; },
      [k, y](float W) { return fromRoots(injectionMachFromMassFlowRatio(k, y, W), false); }));

  options.push_back(makeOption(
      '3', "T/T*", "T/T* must be in the range of 0 to " + formatNumber(temperatureLimit),
      "T/T* ------------- =",
      [temperatureLimit](float T) {
        // The shown limit is mapped before the comparison here and again before solving, so
        // acceptance and solution agree.
        return T > 0.0f && atLimitAsShown(T, temperatureLimit) <= temperatureLimit;
      },
      [k, temperatureLimit](float T) {
        return fromSolution(
            injectionMachFromTemperatureRatio(k, atLimitAsShown(T, temperatureLimit)));
      }));

  // The limit itself is refused, and so is a value that shows as the limit.
  options.push_back(makeOption(
      '4', "V/V*", "V/V* must be in the range of 0 to " + formatNumber(velocityLimit),
      "V/V* ------------- =",
      [velocityLimit](float V) {
        // The limit itself would make the Mach number infinite. A value that prints as the limit
        // is refused even when its float lies just below the limit.
        return V >= 0.0f && V < velocityLimit && V != shownLimit(velocityLimit);
      },
      [k](float V) { return fromSolution(injectionMachFromVelocityRatio(k, V)); }));

  options.push_back(makeOption(
      '5', "p/p*", "p/p* must be in the range of 0 to " + formatNumber(pressureLimit),
      "p/p* ------------- =",
      [pressureLimit](float P) {
        return P > 0.0f && atLimitAsShown(P, pressureLimit) <= pressureLimit;
      },
      [k, y, pressureLimit](float P) {
        // The limit depends on y, so these options must be rebuilt after y changes, as the options
        // callback does.
        return fromSolution(injectionMachFromPressureRatio(k, y, atLimitAsShown(P, pressureLimit)));
      }));

  // Non-finite values still reach the solver, which returns noSolution for them.
  options.push_back(makeOption(
      '6', "Po/Po*", "Po/Po* must be greater than 1",
      "Po/Po* ----------- =", [](float P) { return P >= 1.0f; },
      [k](float P) { return fromRoots(injectionMachFromStagnationPressureRatio(k, P), true); }));
  return options;
}

// Option 6 with y = 1: the stagnation pressure does not change, so there is nothing to solve.
void stagnationPressureIsConstant(Console& console, WorkingState& state) {
  // Draws a message only and waits for one key; nothing is solved or captured.
  usePair(console, state.colours, kPair);
  console.clearWindow();
  entryTitle(console, state);
  console.lineEnd();
  console.printLine("Po is constant for y=1");
  console.lineEnd();
  console.print("press any key");
  console.readKey();
}

// ---- Result screens ----

void resultHead(Console& console, WorkingState& state, int blanks) {
  // The blanks argument differs between the two result screens: 3 for one solution, 12 for two.
  usePair(console, state.colours, kPair);
  console.clearWindow();
  menuBanner(console, state.colours, kPair, blanks, kTitle);
  console.lineEnd();
  console.tab(5);
  console.printLine(state.gas.description1 + "  k = " + formatNumber(state.gas.k));
}

// The model's seven values of a state, in screen order, with their labels.
struct StateRow {
  const char* text;
  const char* label;
  float value;
};

// The row order fixes the numbering of values on screen. The entropy row is 0 for any y other than
// 0.
std::vector<StateRow> stateRows(float k, float y, float M) {
  const InjectionRatios r = injectionRelations(k, y, M);
  return {
      {" (1)    M ---------------- =", "M", M},
      {" (2)    w/w* ------------- =", "w/w*", r.massFlowRatio},
      {" (3)    T/T* ------------- =", "T/", r.temperatureRatio},
      {" (4)    V/V* ------------- =", "V/", r.velocityRatio},
      {" (5)    p/p* ------------- =", "p/", r.pressureRatio},
      {" (6)    Po/Po* ----------- =", "Po/", r.stagnationPressureRatio},
      {" (7)    (s-s*)/cv -------- =", "ds/cv", injectionEntropy(k, y, M)},
  };
}

}  // namespace

void showInjectionOneSolution(Console& console, WorkingState& state, float y, float M) {
  const float k = state.gas.k;
  resultHead(console, state, 3);
  ResultBox box;
  box.width = kOneSolutionWidth;
  box.divider = kDivider;
  box.title = "       INJECTION FUNCTIONS";
  box.rowsBeforeRule = {" y = " + formatNumber(y) + shortModelText(y)};
  const ColourScheme& colours = state.colours;
  box.headings = {{47, "Isentropic Functions", colours.pair(kPairIsentropic).foreground,
                   colours.pair(kPair).background}};
  // The isentropic column is computed at the same M and gas constant as the injection column.
  std::vector<ResultCell> right =
      isentropicColumn(isentropicRelations(M, k, state.gas.Rg()), 8, 45);
  // This calculator keeps the isentropic ratios under their full names.
  right[1].label = "A/A*";
  right[2].label = "p/Po";
  right[3].label = "T/To";
  const std::vector<StateRow> left = stateRows(k, y, M);
  // The rows follow the isentropic column. Any row beyond the seven injection rows gets a blank
  // left cell with no value.
  for (std::size_t i = 0; i < right.size(); ++i) {
    ResultCell leftCell{0, "", false, 0.0f, 0, "", 0};
    if (i < left.size()) {
      leftCell = {0, left[i].text, true, left[i].value, static_cast<int>(i) + 1, left[i].label, 0};
    }
    box.rows.push_back({leftCell, right[i]});
  }
  drawResultBox(console, state, kPair, box);
  captureResults(console, state);
}

void showInjectionTwoSolutions(Console& console, WorkingState& state, float y, float subsonic,
                               float supersonic) {
  const float k = state.gas.k;
  resultHead(console, state, 12);
  ResultBox box;
  box.width = kTwoSolutionWidth;
  box.divider = kDivider;
  box.title = "                             INJECTION FUNCTIONS";
  box.rowsBeforeRule = {"", "   y = " + formatNumber(y) + longModelText(y)};
  const ColourScheme& colours = state.colours;
  const int headingForeground = colours.pair(kPairMain).foreground;
  const int headingBackground = colours.pair(kPair).background;
  box.headings = {{28, " subsonic", headingForeground, headingBackground},
                  {44, "supersonic", headingForeground, headingBackground}};
  const std::vector<StateRow> low = stateRows(k, y, subsonic);
  const std::vector<StateRow> high = stateRows(k, y, supersonic);
  const int count = static_cast<int>(low.size());
  for (int i = 0; i < count; ++i) {
    const StateRow& l = low[static_cast<std::size_t>(i)];
    const StateRow& h = high[static_cast<std::size_t>(i)];
    // Supersonic cells are numbered after the subsonic ones (count + 1 onward), so with seven rows
    // the values run 1 to 14 without repeats.
    box.rows.push_back({{0, l.text, true, l.value, i + 1, l.label, 0},
                        {45, "", true, h.value, i + 1 + count, h.label, 57}});
  }
  drawResultBox(console, state, kPair, box);
  // Runs after drawing, so what it captures is the finished screen.
  captureResults(console, state);
}

namespace {

NomenclatureScreen nomenclature() {
  return {kPair,
          15,
          std::string(kTitle),
          IntroColour::screenPair,
          {"Injection flow models 1-D, mass change, frictionless, constant area,",
           "adiabatic, steady flow of a perfect gas.  The Injection Line is the locus of",
           "states on a T - S diagram having constant To and impulse function for y=0,",
           "and isentropic for y=1.  For y=0 the point of maximum entropy is at M = 1,",
           "the point toward which all such flow tends when mass is added.  Use ",
           "generalized flow for variable y."},
          {
              {"subscripts", ""},
              {"o - isentropic stagnation state", ""},
              {"", ""},
              {"superscripts", ""},
              {"* - the M = 1 state reached by mass flow change along the Injection Line", ""},
              {"", ""},
              {" M = V/a = Mach Number", " V = Velocity"},
              {" p or P = Pressure", " T = Temperature"},
              {" w = mass flowrate", " y = ratio of Vx of injected to V of flow"},
              {" s = entropy", " cv = specific heat at constant volume"},
          },
          1};
}

}  // namespace

void runMassInjectionCalculator(Console& console, WorkingState& state) {
  // The injection model lives only while the calculator runs: 0 on every entry.
  float y = 0.0f;
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.currentMenu = [&y] { return menuLayout(y); };
  calculator.options = [&y](const WorkingState& s) { return injectionOptions(s.gas.k, y); };
  // Two answers choose the two-solution screen. Otherwise only mach[0] is shown. The float
  // argument is not used.
  calculator.show = [&y](Console& c, WorkingState& s, float, const EntryAnswer& answer) {
    if (answer.count == 2) {
      showInjectionTwoSolutions(c, s, y, answer.mach[0], answer.mach[1]);
    } else {
      showInjectionOneSolution(c, s, y, answer.mach[0]);
    }
  };
  calculator.keys = {
      {'Y', [&y](Console&, WorkingState&) { y = y == 0.0f ? 1.0f : 0.0f; }},
      // Po/Po* given: an entry with y = 0; with y = 1 Po is constant and a message says so.
      {'6',
       [&y, &calculator](Console& c, WorkingState& s) {
         // For y = 1 the option is not run at all, and only the message is shown.
         if (y != 0.0f) {
           stagnationPressureIsConstant(c, s);
           return;
         }
         // The options are rebuilt from the current k and y, and the one keyed '6' is run through
         // the shared entry path of this calculator.
         for (const EntryOption& option : injectionOptions(s.gas.k, y)) {
           if (option.key == '6') runEntryOption(c, s, calculator, option);
         }
       }},
  };
  calculator.nomenclature = nomenclature();
  calculator.writeTable = [&y](Console& c, WorkingState& s) {
    writeInjectionTable(c, s, s.gas.k, y);
  };
  // Copies the gas k into workingK before each entry.
  calculator.beforeEntry = [](Console&, WorkingState& s) { s.workingK = s.gas.k; };
  runCalculator(console, state, calculator);
}

}  // namespace ventaro
