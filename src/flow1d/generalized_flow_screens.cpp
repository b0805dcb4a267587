#include "flow1d/generalized_flow_screens.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/rayleigh_table.hpp"
#include "services/entry.hpp"
#include "services/results.hpp"
#include "services/value_entry.hpp"
#include "shell/calculator.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairGeneralized;
constexpr std::string_view kTitle = " Generalized Function Calculator";
constexpr int kMenuWidth = 72;

// Markers of c when C1 = 0, by how the coefficients were entered.
constexpr float kC1ZeroByValue = 99999.0f;
constexpr float kC1ZeroByRatios = 9999999.0f;
// C2 when only the ratio c was entered.
constexpr float kRatioOnly = 999999.0f;

// The number text of a value: the standard number format without its trailing blank.
std::string numberText(float value) {
  return formatNumberInText(value);
}

// A text centred on a column (it starts at `centre` minus half its length, rounded as the
// program rounds typed numbers), not left of `leftmost`, and cut where it would pass
// `rightmost`.
std::pair<int, std::string> centred(std::string text, int centre, int leftmost, int rightmost) {
  const int column = std::max(
      leftmost, roundToWhole(static_cast<float>(centre) - static_cast<float>(text.size()) / 2.0f));
  const std::size_t room = static_cast<std::size_t>(std::max(0, rightmost - column + 1));
  if (text.size() > room) text.resize(room);
  return {column, std::move(text)};
}

// ---- Coefficients ----

// The singular Mach number of a negative c, sqrt(-1/(kc)), formed so that no product or
// quotient overflows (c may be as small as the smallest single).
float singularMach(float k, float c) {
  return std::sqrt(1.0f / k) / std::sqrt(-c);
}

// The Ms prefix of the status line, after any entry of the coefficients.
void prefixSingularMach(GeneralizedCoefficients& g, float k) {
  if (!g.c1Zero && g.c < 0.0f) {
    g.status = "Ms = " + numberText(singularMach(k, g.c)) + "  " + g.status;
  }
}

void optionTitle(Console& console, const WorkingState& state) {
  usePair(console, state.colours, kPair);
  console.clearWindow();
  menuBanner(console, state.colours, kPair, 0, kTitle);
  console.lineEnd();
  console.lineEnd();
}

// A prompt, the value entry, and a blank line.
float askCoefficient(Console& console, const WorkingState& state, std::string_view prompt) {
  console.print(prompt);
  const float value = enterValue(console, state.memories);
  console.lineEnd();
  return value;
}

void waitWithMessage(Console& console, std::string_view message) {
  console.print(message);
  console.readKey();
}

// Property ratios of a duct: the coefficients follow from them (friction alone: C1 = 0).
void coefficientsFromRatios(Console& console, const WorkingState& state,
                            GeneralizedCoefficients& g) {
  const float k = state.gas.k;
  optionTitle(console, state);
  const float area = askCoefficient(console, state, "A2/A1 ------------- =");
  const float temperature = askCoefficient(console, state, "To2/To1 ----------- =");
  const float massFlow = askCoefficient(console, state, "w2/w1 ------------- =");
  // y is asked only where the mass flow changes; otherwise it keeps its value.
  if (massFlow != 1.0f) g.y = askCoefficient(console, state, "y ------------- =");
  const float friction = askCoefficient(console, state, "4fL/D1 ------------ =");
  const PropertyRatioCoefficients r =
      generalizedCoefficientsFromRatios(area, temperature, massFlow, g.y, friction);
  // Nothing changes, or a ratio has no logarithm: the coefficients stay as they were.
  if (!r.defined) {
    waitWithMessage(console, "No changes have been defined - press any key to continue");
    return;
  }
  if (!r.valid) {
    waitWithMessage(console,
                    "The property ratios must be greater than 0 - press any key to continue");
    return;
  }
  g.C1 = r.C1;
  g.C2 = r.C2;
  g.c = kC1ZeroByRatios;
  g.c1Zero = true;
  g.status = "C1 = " + numberText(g.C1) + ", C2 = " + numberText(g.C2);
  if (g.C1 != 0.0f) {
    g.c = g.C2 / g.C1;
    g.c1Zero = false;
    g.status += " C2/C1 = " + numberText(g.c);
  }
  prefixSingularMach(g, k);
  console.printLine("C2 = " + formatNumber(g.C2) + "   C1 = " + formatNumber(g.C1) +
                    "   C2/C1 = " + formatNumber(g.c));
  console.readKey();
}

void coefficientRatio(Console& console, const WorkingState& state, GeneralizedCoefficients& g) {
  optionTitle(console, state);
  g.c = askCoefficient(console, state, "C2/C1 ------------- =");
  g.C1 = 1.0f;
  g.C2 = kRatioOnly;
  g.c1Zero = false;
  g.status = "C2/C1 = " + numberText(g.c);
  prefixSingularMach(g, state.gas.k);
}

void coefficientValues(Console& console, const WorkingState& state, GeneralizedCoefficients& g) {
  optionTitle(console, state);
  g.C1 = askCoefficient(console, state, "C1 ------------- =");
  g.C2 = askCoefficient(console, state, "C2 ------------- =");
  if (g.C1 == 0.0f && g.C2 == 0.0f) {
    // Both stored; the model in use (c, the flag, the status line) is kept.
    waitWithMessage(console, "The Mach number is constant when C1 and C2 = 0.");
    return;
  }
  if (g.C1 == 0.0f) {
    g.c = kC1ZeroByValue;
    g.c1Zero = true;
    g.status = "C1 = 0, C2 = " + numberText(g.C2);
  } else {
    g.c = g.C2 / g.C1;
    // A ratio beyond single precision is the largest one (the relations are then at their
    // limit as c grows without bound).
    if (std::isinf(g.c)) g.c = std::copysign(std::numeric_limits<float>::max(), g.c);
    g.c1Zero = false;
    g.status =
        "C1 = " + numberText(g.C1) + ", C2 = " + numberText(g.C2) + ", C2/C1 = " + numberText(g.c);
  }
  prefixSingularMach(g, state.gas.k);
}

// Option 7: the answer key is read as typed (a capital P is not "p").
void changeCoefficients(Console& console, WorkingState& state, GeneralizedCoefficients& g) {
  optionTitle(console, state);
  console.printLine("                    Option                                   press");
  console.printLine("Do you wish to input property ratios (A2/A1, To2/To1, etc.) - [p]");
  console.lineEnd();
  console.printLine("or a value for C2/C1,                                       - [c] ");
  console.lineEnd();
  console.printLine("or values of C1 and C2 ?                                    - [b] ");
  const int key = console.readKey();
  if (key == 'p') {
    coefficientsFromRatios(console, state, g);
  } else if (key == 'b') {
    coefficientValues(console, state, g);
  } else {
    coefficientRatio(console, state, g);
  }
}

// ---- Menu ----

MenuLayout menuLayout(const GeneralizedCoefficients& g) {
  // F and L in pair 1's foreground on the calculator's background.
  const std::vector<TwoColumnEntry> entries = {
      {"1. M given find functions", "C. Arithmetic Calculator", kPairCalculator},
      {"2. F' given", "E. Exit to Main Menu", kPairExit},
      {"3. T' given", "F. Functions to File", kPairMain, kPair},
      {"4. p' given", "L. List Nomenclature", kPairMain, kPair},
      {"5. Po' given", ""},
      {"6. s' given", ""},
      {"7. Change C2/C1", ""},
  };
  MenuLayout layout;
  layout.bannerBlanks = 15;
  layout.bannerTitle = std::string(kTitle);
  layout.unitsLine = false;
  layout.emptyLinesAfterHeader = 1;
  layout.width = kMenuWidth;
  layout.boxTitle = "                     GENERALIZED FLOW FUNCTIONS";
  // The status line, centred on column 35, inside the box.
  const auto [column, status] = centred(g.status, 35, 2, kMenuWidth - 1);
  layout.rows.push_back({{{column, status}}});
  layout.rows.push_back({});
  addTwoColumnRows(layout, 10, 40, entries);
  return layout;
}

// ---- Entry screens ----

void entryTitle(Console& console, const WorkingState& state) {
  menuBanner(console, state.colours, kPair, 0, kTitle);
}

// A typed value equal to a bound as the hint shows it (seven digits, a rounding away from the
// bound in single precision) is the bound itself.
float atBoundAsShown(float value, float bound) {
  return value == leadingNumberValue(formatNumber(bound)) ? bound : value;
}

// What an inverse found, for the result screens: the count 0 stands for the no-solution
// screen.
EntryAnswer fromSolutions(const GeneralizedSolutions& s) {
  EntryAnswer answer;
  answer.status = SolverStatus::converged;
  answer.count = s.count;
  for (int i = 0; i < s.count; ++i) answer.mach[static_cast<std::size_t>(i)] = s.M[i];
  return answer;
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
  option.entry.refusal = Refusal::clearAndDraw;
  option.solve = std::move(solve);
  return option;
}

// The bounds of the entries for the coefficients as they stand.
struct Bounds {
  bool singularBelowOne = false;  // c < 0 with Ms < 1 (Ms <= 1 for p')
  bool singularAtOrAboveOne = false;
  float pressure = 0.0f;    // the largest p' (p' at rest, or at Mx where that is larger)
  float stagnation = 0.0f;  // the smallest Po'
  float entropy = 0.0f;     // the largest s'
};

Bounds bounds(float k, const GeneralizedCoefficients& g) {
  Bounds b;
  const GeneralizedModel model = g.model();
  const GeneralizedFunctions rest = generalizedFunctions(k, model, 0.0f);
  const bool negative = !g.c1Zero && g.c < 0.0f;
  const float Ms = negative ? singularMach(k, g.c) : 0.0f;
  b.singularBelowOne = negative && Ms < 1.0f;
  b.singularAtOrAboveOne = negative && Ms >= 1.0f;
  b.pressure = rest.pressureRatio;
  // Beyond Ms > 1, p' rises again to its value at Mx, which for some k exceeds p' at rest:
  // the values between have solutions too.
  const float Mx = generalizedPressureExtremumMach(k, g.c);
  if (negative && Ms > 1.0f && Mx > 0.0f) {
    b.pressure = std::max(b.pressure, generalizedFunctions(k, model, Mx).pressureRatio);
  }
  // With Ms < 1, Po' falls to 1 at M = 1 after rising from its value at rest, which for large
  // negative c exceeds 1: the least Po' is the smaller of the two (the largest s' likewise).
  b.stagnation = b.singularBelowOne ? std::min(rest.stagnationPressureRatio, 1.0f) : 1.0f;
  b.entropy = b.singularBelowOne ? std::max(rest.entropy, 0.0f) : 0.0f;
  return b;
}

std::vector<EntryOption> generalizedOptions(float k, const GeneralizedCoefficients& g) {
  const GeneralizedModel model = g.model();
  const bool ratioNonNegative = g.c1Zero || g.c >= 0.0f;
  const Bounds b = bounds(k, g);
  std::vector<EntryOption> options;

  options.push_back(makeOption(
      '1', "M", "Mach number must be positive", "M ---------------- =",
      [](float M) { return M >= 0.0f; }, [](float M) { return EntryAnswer::one(M); }));

  options.push_back(makeOption(
      '2', "F'",
      std::string("F' must be greater than 0") + (ratioNonNegative ? " and must also be <= 1" : ""),
      "F' ----------- =",
      [ratioNonNegative](float F) { return F >= 0.0f && (!ratioNonNegative || F <= 1.0f); },
      [k, model](float F) { return fromSolutions(generalizedMachFromFRatio(k, model, F)); }));

  const float temperatureBound = (k + 1.0f) / 2.0f;
  options.push_back(makeOption(
      '3', "T'", "T' must be greater than 0 and less than " + formatNumber(temperatureBound),
      "T' ------------- =",
      [temperatureBound](float T) {
        return T > 0.0f && atBoundAsShown(T, temperatureBound) <= temperatureBound;
      },
      [k, temperatureBound](float T) {
        return fromSolutions(
            generalizedMachFromTemperatureRatio(k, atBoundAsShown(T, temperatureBound)));
      }));

  // p' has no upper bound where c < 0 with Ms <= 1 (it grows without bound towards Ms).
  const bool pressureUnbounded = !g.c1Zero && g.c < 0.0f && singularMach(k, g.c) <= 1.0f;
  const float pressureBound = b.pressure;
  options.push_back(makeOption(
      '4', "p'",
      "p' must be greater than 0 and less than " +
          (pressureUnbounded ? std::string("infinity") : formatNumber(pressureBound)),
      "p' ------------- =",
      [pressureUnbounded, pressureBound](float p) {
        return p >= 0.0f &&
               (pressureUnbounded || atBoundAsShown(p, pressureBound) <= pressureBound);
      },
      [k, model, pressureBound](float p) {
        return fromSolutions(
            generalizedMachFromPressureRatio(k, model, atBoundAsShown(p, pressureBound)));
      }));

  // Po' and s' have bounds only where the process is not isentropic (c = 0 is refused before
  // the entry, in runGeneralizedFlowCalculator).
  std::string stagnationBoundText = "0 ";
  float stagnationBound = 0.0f;
  if (!b.singularAtOrAboveOne) {
    stagnationBound = b.stagnation;
    stagnationBoundText = stagnationBound < 1.0f ? numberText(stagnationBound) + " " : "1 ";
  }
  options.push_back(makeOption(
      '5', "Po'", "Po' must be greater than " + stagnationBoundText + "and less than infinity",
      "Po' ------------- =",
      [stagnationBound](float Po) {
        return atBoundAsShown(Po, stagnationBound) >= stagnationBound;
      },
      [k, model, stagnationBound](float Po) {
        return fromSolutions(generalizedMachFromStagnationPressureRatio(
            k, model, atBoundAsShown(Po, stagnationBound)));
      }));

  std::string entropyBoundText = " 0";
  float entropyBound = 0.0f;
  if (b.singularAtOrAboveOne) {
    entropyBoundText = " infinity";
    entropyBound = 99999.0f;
  } else if (b.entropy > 0.0f) {
    entropyBound = b.entropy;
    entropyBoundText = numberText(entropyBound);
  }
  options.push_back(makeOption(
      '6', "s'", "s' must be less than" + entropyBoundText, "s' ----------- =",
      [entropyBound](float s) { return atBoundAsShown(s, entropyBound) <= entropyBound; },
      [k, model, entropyBound](float s) {
        return fromSolutions(generalizedMachFromEntropy(k, model, atBoundAsShown(s, entropyBound)));
      }));
  return options;
}

// Options 5 and 6 of an isentropic process: the function is the same at every Mach number.
void constantForIsentropic(Console& console, WorkingState& state, bool entropy) {
  const ColourScheme& colours = state.colours;
  usePair(console, colours, kPair);
  console.clearWindow();
  if (entropy) {
    // Without the banner, in light grey on red.
    console.setColour(7, 4);
    console.printLine("s' is 0 for all M when C2/C1=0");
    console.lineEnd();
    console.print("press any key to continue");
    usePair(console, colours, kPair);
  } else {
    entryTitle(console, state);
    console.lineEnd();
    console.printLine("Po is 1 for all M when C2/C1=0");
    console.lineEnd();
    console.print("press any key to continue");
  }
  console.readKey();
}

// ---- Result screens ----

// One of the three result layouts: its box, the text before each value of the first
// solution, and where the values and numbers of the other solutions stand.
struct SolutionLayout {
  int bannerBlanks;
  int statusCentre;
  int width;
  std::string title;
  bool emptyRowAfterTitle;
  std::vector<std::pair<int, std::string>> heads;  // none: an empty row
  std::vector<std::string> rowTexts;
  std::vector<int> valueColumns;   // solutions 2 and 3
  std::vector<int> numberColumns;  // their item numbers
  int c1ZeroLineColumn;
};

const SolutionLayout& solutionLayout(int count) {
  static const SolutionLayout kLayouts[] = {
      {3,
       23,
       45,
       "            GENERALIZED FUNCTIONS",
       false,
       {},
       {" (1)   M ------ = ", " (2)   F'------ = ", " (3)   T'------ = ", " (4)   p'------ = ",
        " (5)   Po'----- = ", " (6)   s'------ = "},
       {},
       {},
       15},
      {12,
       31,
       62,
       "                        GENERALIZED FUNCTIONS",
       true,
       {{23, "Solution 1"}, {42, "Solution 2"}},
       {" (1)    M -------- = ", " (2)    F' ------- = ", " (3)    T' ------- = ",
        " (4)    p' ------- = ", " (5)    Po' ------ = ", " (6)    s' ------- = "},
       {42},
       {55},
       35},
      {12,
       36,
       75,
       "                         GENERALIZED FUNCTIONS",
       false,
       {{17, "Solution 1"}, {32, "Solution 2"}, {56, "Solution 3"}},
       {" (1)  M ----- = ", " (2)  F' ---- = ", " (3)  T' ---- = ", " (4)  p' ---- = ",
        " (5)  Po' --- = ", " (6)  s' ---- = "},
       {32, 56},
       {45, 69},
       37},
  };
  return kLayouts[std::clamp(count, 1, 3) - 1];
}

void noSolutionScreen(Console& console, WorkingState& state) {
  console.setColour(kHintForeground, kHintBackground);
  console.clearWindow();
  console.locate(13, 30);
  console.printLine("There is no solution!");
  console.lineEnd();
  console.tab(30);
  console.printLine("Check the input value for this ratio of C2/C1.");
  console.lineEnd();
  console.tab(30);
  console.print("press any key to continue");
  usePair(console, state.colours, kPair);
  console.readKey();
}

}  // namespace

void showGeneralizedSolutions(Console& console, WorkingState& state,
                              const GeneralizedCoefficients& coefficients,
                              const std::vector<float>& machNumbers) {
  if (machNumbers.empty()) {
    noSolutionScreen(console, state);
    return;
  }
  const int count = std::min(static_cast<int>(machNumbers.size()), 3);
  const SolutionLayout& layout = solutionLayout(count);
  const ColourScheme& colours = state.colours;
  const float k = state.gas.k;
  usePair(console, colours, kPair);
  console.clearWindow();
  menuBanner(console, colours, kPair, layout.bannerBlanks, kTitle);
  console.lineEnd();
  console.tab(5);
  console.printLine(state.gas.description1 + "  k = " + formatNumber(k));
  const auto [statusColumn, status] = centred(coefficients.status, layout.statusCentre, 1, 80);
  console.tab(statusColumn);
  console.printLine(status);

  boxTop(console, layout.width);
  boxTitleRow(console, colours, kPair, layout.width, 2, layout.title);
  if (layout.emptyRowAfterTitle) boxTextRow(console, layout.width, 2, "");
  boxRule(console, layout.width);
  if (layout.heads.empty()) {
    boxTextRow(console, layout.width, 2, "");
  } else {
    boxRowStart(console);
    const int headForeground = colours.pair(kPairMain).foreground;
    for (const auto& [column, text] : layout.heads) {
      columnAt(console, column);
      console.setColour(headForeground, colours.pair(kPair).background);
      console.print(text);
      usePair(console, colours, kPair);
    }
    boxRowEnd(console, layout.width);
    boxRule(console, layout.width);
  }

  startResults(state);
  std::vector<GeneralizedFunctions> functions;
  for (int i = 0; i < count; ++i) {
    functions.push_back(generalizedFunctions(k, coefficients.model(), machNumbers[i]));
  }
  static const char* const kLabels[] = {"M", "F'", "T'", "p'", "Po'", "s'"};
  for (int row = 0; row < 6; ++row) {
    boxRowStart(console);
    for (int solution = 0; solution < count; ++solution) {
      const GeneralizedFunctions& f = functions[static_cast<std::size_t>(solution)];
      float value = machNumbers[static_cast<std::size_t>(solution)];
      switch (row) {
        case 1:
          value = f.fRatio;
          break;
        case 2:
          value = f.temperatureRatio;
          break;
        case 3:
          value = f.pressureRatio;
          break;
        case 4:
          value = f.stagnationPressureRatio;
          break;
        case 5:
          // An entropy change below 1e-7 in size is rounding noise about M = 1.
          value = std::fabs(f.entropy) < 1e-7f ? 0.0f : f.entropy;
          break;
        default:
          break;
      }
      const int item = solution * 6 + row + 1;
      if (solution == 0) {
        // The first value ends before the next solution's column or the edge.
        const int limit = count > 1 ? layout.valueColumns[0] : layout.width;
        showResultWithin(console, state, item, value, kLabels[row],
                         layout.rowTexts[static_cast<std::size_t>(row)], limit);
      } else {
        const std::size_t other = static_cast<std::size_t>(solution - 1);
        columnAt(console, layout.valueColumns[other]);
        showResultWithin(console, state, item, value, kLabels[row], "",
                         layout.numberColumns[other]);
        columnAt(console, layout.numberColumns[other]);
        console.print("(" + std::to_string(item) + ")");
      }
    }
    boxRowEnd(console, layout.width);
  }
  boxBottom(console, layout.width);
  if (coefficients.c1Zero) {
    console.lineEnd();
    console.tab(layout.c1ZeroLineColumn);
    console.printLine("F' = (F/F*)^C2");
  }
  showMemories(console, state);
  captureResults(console, state);
}

namespace {

NomenclatureScreen nomenclature() {
  return {kPair,
          15,
          std::string(kTitle),
          IntroColour::mainPairForeground,
          {"Generalized flow models 1-D steady flow of a perfect gas.  Changes may include",
           "area, friction, heat transfer, and injection.  Each change is modeled",
           "as a coefficient times a generalized indep. variable, dF/F. For example,",
           "dA/A = Ca dF/F.  The process is then defined in terms of these coeffs.",
           "F is usually identified as one of the change variables, A for example."},
          {
              {"subscripts", ""},
              {"o - isentropic stagnation state       s - singularity", ""},
              {"", ""},
              {"superscripts", ""},
              {"* - the M = 1 state reached by combined change", ""},
              {"' - prop./prop. at M=1, F'=(F/F*)^C1 is an exception", ""},
              {"", ""},
              {" M = V/a = Mach Number", " V = Velocity"},
              {" p or P = Pressure", " T = Temperature"},
              {" s = entropy", " cv = specific heat at const. vol."},
              {"C2 = Ct + Cf + 2Cw(1-y)", " C1 = 2Cw + Ct - 2Ca"},
              {"", " y = Vx/V of injected flow"},
          },
          0};
}

}  // namespace

void runGeneralizedFlowCalculator(Console& console, WorkingState& state) {
  // The coefficients live only while the calculator runs: isentropic flow on every entry.
  GeneralizedCoefficients coefficients;
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.currentMenu = [&coefficients] { return menuLayout(coefficients); };
  calculator.options = [&coefficients](const WorkingState& s) {
    return generalizedOptions(s.gas.k, coefficients);
  };
  calculator.show = [&coefficients](Console& c, WorkingState& s, float, const EntryAnswer& answer) {
    std::vector<float> machNumbers(answer.mach.begin(),
                                   answer.mach.begin() + std::clamp(answer.count, 0, 3));
    showGeneralizedSolutions(c, s, coefficients, machNumbers);
  };
  // Po' and s' of an isentropic process (C1 != 0, c = 0) are the same at every M.
  const auto constantOrEntry = [&coefficients, &calculator](int key, bool entropy) {
    return [&coefficients, &calculator, key, entropy](Console& c, WorkingState& s) {
      if (!coefficients.c1Zero && coefficients.c == 0.0f) {
        constantForIsentropic(c, s, entropy);
        return;
      }
      for (const EntryOption& option : generalizedOptions(s.gas.k, coefficients)) {
        if (option.key == key) runEntryOption(c, s, calculator, option);
      }
    };
  };
  calculator.keys = {
      {'5', constantOrEntry('5', false)},
      {'6', constantOrEntry('6', true)},
      {'7',
       [&coefficients](Console& c, WorkingState& s) { changeCoefficients(c, s, coefficients); }},
  };
  calculator.nomenclature = nomenclature();
  // "F" writes the Rayleigh-line table, the same as the Rayleigh calculator's.
  calculator.writeTable = [](Console& c, WorkingState& s) { writeRayleighTable(c, s, s.gas.k); };
  calculator.beforeEntry = [](Console&, WorkingState& s) { s.workingK = s.gas.k; };
  runCalculator(console, state, calculator);
}

}  // namespace ventaro
