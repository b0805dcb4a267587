/*
 * Builds the converging nozzle calculator: a menu, two entry options, one result screen and the
 * nomenclature. Each option's show callback passes the entered value, with the gas's k and Rg, to
 * a nozzle_flow function. It then draws the returned exit state with showExit, whose eight rows
 * read IsentropicFunctions fields through member pointers. The line under the box comes from
 * convergingNozzleStatementText. Both options share one entry-screen shape whose acceptance range
 * is [0, 1].
 */
#include "nozzles/converging_nozzle_screens.hpp"

#include <array>
#include <string_view>

#include "console/number_format.hpp"
#include "services/arithmetic_calculator.hpp"
#include "services/entry.hpp"
#include "services/results.hpp"
#include "shell/calculator.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairIsentropic;
constexpr std::string_view kTitle = " Converging Nozzle Function Calculator";
constexpr int kMenuWidth = 65;
// The inner width of the result box that showExit draws.
constexpr int kResultWidth = 55;

// ---- Menu ----

MenuLayout menuLayout() {
  MenuLayout layout;
  layout.bannerTitle = " Converging Nozzle Calculator";
  layout.emptyLinesAfterHeader = 1;
  layout.width = kMenuWidth;
  layout.boxTitle = "             CONVERGING NOZZLE FUNCTIONS";
  // Each entry in the foreground of one pair on the background of another.
  layout.rows = {
      {{{5, "1. Mexit given find pback/Po and other functions", kPair, kPair}}},
      {{{5, "2. pback/Po given", kPair, kPair}}},
      {{{5, "L. List Nomenclature", kPairMain, kPair}}},
      {{{5, "E. Exit to Isentropic Menu", kPairExit, kPairExit}}},
      {{{5, "C. Arithmetic Calculator", kPairCalculator, kPairCalculator}}},
  };
  return layout;
}

// ---- Entry screens ----

void nozzleTitle(Console& console, const WorkingState& state) {
  // Row 1, column 1, so the banner replaces whatever the previous screen left there.
  console.locate(1, 1);
  menuBanner(console, state.colours, kPair, 0, kTitle);
}

EntryScreen entryScreen(std::string hint, std::string prompt) {
  EntryScreen screen;
  screen.pair = kPair;
  screen.title = nozzleTitle;
  screen.hint = std::move(hint);
  screen.prompt = std::move(prompt);
  // Both the exit Mach number of a converging nozzle and pb/Po lie in [0, 1].
  screen.accepts = [](float v) { return v >= 0.0f && v <= 1.0f; };
  screen.refusal = Refusal::clearAndDraw;
  screen.lineAfterEntry = true;
  return screen;
}

// ---- Result screen ----

struct ResultRow {
  std::string text;
  float IsentropicFunctions::*field;
  std::string_view label;
};

std::array<ResultRow, 8> resultRows() {
  using F = IsentropicFunctions;
  // The "(n)" inside each text matches the item counter in showExit only while this order is kept.
  return {{
      {"(1)    Mexit ------------ =", &F::M, "Mex"},
      {"(2)    Aexit/A* --------- =", &F::areaRatio, "A/A*"},
      {"(3)    pexit/Po --------- =", &F::pressureRatio, "pex"},
      {"(4)    Texit/To --------- =", &F::temperatureRatio, "Tex"},
      {"(5)    rhoexit/rhoo ----- =", &F::densityRatio, "rho/"},
      {"(6)    w" + kRootTo + "/(PoA) ----- =", &F::massFlowPo, "w/Po"},
      {"(7)    w" + kRootTo + "/(pA) ------ =", &F::massFlowP, "w/p"},
      {"(8)    Mexit* ----------- =", &F::mStar, "M*"},
  }};
}

void showExit(Console& console, WorkingState& state, const ConvergingNozzleExit& exit,
              float backPressureRatio) {
  const ColourScheme& colours = state.colours;
  usePair(console, colours, kPair);
  console.clearWindow();
  menuBanner(console, colours, kPair, 0, kTitle);
  console.lineEnd();
  // The gas in two print zones, wrapping where the console wraps it.
  console.print(state.gas.description1);
  console.nextZone();
  console.printLine(state.gas.description2);
  boxTop(console, kResultWidth);
  boxTitleRow(console, colours, kPair, kResultWidth, 2, "              NOZZLE EXIT FLOW FUNCTIONS");
  startResults(state);
  // Counts 1 to 8 in step with resultRows, so the item number showResult receives equals the tag
  // printed in the row text.
  int item = 1;
  for (const ResultRow& row : resultRows()) {
    boxRowStart(console);
    console.tab(10);
    console.print(row.text);
    // exit.exit holds the isentropic functions at the exit Mach number; row.field picks the value
    // for this row.
    showResult(console, state, item++, exit.exit.*row.field, row.label);
    boxRowEnd(console, kResultWidth);
  }
  boxBottom(console, kResultWidth);
  console.lineEnd();
  // The statement stands out in the pair's colours reversed.
  const ColourPair& pair = colours.pair(kPair);
  console.setColour(pair.background, pair.foreground);
  // The ratio appears in the text only for backPressureBelowCritical. The exit Mach option never
  // yields that statement, so its 0.0f is never printed.
  console.printLine(convergingNozzleStatementText(exit.statement, backPressureRatio));
  usePair(console, colours, kPair);
  console.lineEnd();
  captureResults(console, state);
}

std::vector<EntryOption> options(const WorkingState&) {
  EntryOption exitMach;
  exitMach.key = '1';
  exitMach.symbol = "Mexit";
  exitMach.entry =
      entryScreen("Mexit must be less than or equal to 1 for converging flow in a nozzle",
                  "Mexit --------------- =");
  exitMach.show = [](Console& console, WorkingState& state, float value, const EntryAnswer&) {
    // Mexit exactly 1 gives the "=< exit pressure" statement; any other Mach number gives the
    // equal-pressure one.
    showExit(console, state, convergingNozzleFromExitMach(value, state.gas.k, state.gas.Rg()),
             0.0f);
  };
  EntryOption backPressure;
  backPressure.key = '2';
  backPressure.symbol = "pback/Po";
  backPressure.entry =
      entryScreen("pback/Po must be in the range of 0 to 1", "pback/Po --------------- =");
  backPressure.show = [](Console& console, WorkingState& state, float value, const EntryAnswer&) {
    showExit(console, state, convergingNozzleFromBackPressure(value, state.gas.k, state.gas.Rg()),
             value);
  };
  // Key '1' comes before key '2', the same order as the menu rows.
  return {exitMach, backPressure};
}

// ---- Nomenclature ----

NomenclatureScreen nomenclature() {
  return {kPair,
          10,
          std::string(kTitle),
          IntroColour::mainPairForeground,
          {"The converging nozzle function calculator models 1-D, steady, adiabatic,",
           "frictionless, subsonic flow into a converging nozzle.  The nozzle exits",
           "into a region of back pressure pb or pback."},
          {
              {"subscripts", "superscripts"},
              {"o - isentropic stagnation state", "* - M = 1 state reached isentropically"},
              {"exit - at the exit of the nozzle", "b - at the state of the back pressure"},
              {"", ""},
              {"M = Mach Number = V/a", "ro = density"},
              {"M*= V/a*", ""},
              {"p or P = pressure ", "T = Temperature"},
              {"A = flow area", "w" + kRootTo + "/(PoA) = stagn. press. mass"},
              {"V = Velocity", "              flow function"},
              {"a = speed of sound", "w" + kRootTo + "/(pA) = static press. mass"},
              {"w = mass flowrate", "              flow function"},
              {"rho = density", ""},
          },
          1};
}

}  // namespace

// The switch returns for two statements and breaks for the third. That third case shares the final
// return with any value outside the enumerators.
std::string convergingNozzleStatementText(ConvergingNozzleStatement statement,
                                          float backPressureRatio) {
  switch (statement) {
    case ConvergingNozzleStatement::backPressureAtMostExitPressure:
      return "The back pressure ratio is =< the exit pressure ratio";
    case ConvergingNozzleStatement::backPressureBelowCritical:
      // formatNumberInText formats the value for use inside the sentence.
      return "The back pressure ratio is " + formatNumberInText(backPressureRatio);
    case ConvergingNozzleStatement::backPressureEqualsExitPressure:
      break;
  }
  return "The back pressure ratio is the same as the exit static pressure ratio";
}

CalculatorDescription convergingNozzleCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  // The calculator is given an option list, where the c-d nozzle calculator is given a key table.
  // The function receives the working state but does not read it.
  calculator.options = options;
  calculator.nomenclature = nomenclature();
  return calculator;
}

void runConvergingNozzle(Console& console, WorkingState& state) {
  runCalculator(console, state, convergingNozzleCalculator());
}

}  // namespace ventaro
