#include "flow1d/isentropic_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "services/rounding.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

class IsentropicScreensTest : public ScreenTest {
 protected:
  // Chooses an option from the calculator's menu and types the given value.
  void choose(const std::string& option, const std::string& value) {
    keys.type(option);
    keys.typeLine(value);
  }
  void runCalculator() {
    run([&] { runIsentropicCalculator(console, state); });
  }
  // The text of a result row, found by its leading item text.
  std::string resultRow(const std::string& start) const { return row(findRow(start)); }
};

TEST_F(IsentropicScreensTest, MenuRows) {
  runCalculator();
  EXPECT_EQ(row(1), "         Wendrillo Isentropic Flow Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(7), "│                     ISENTROPIC FLOW FUNCTIONS                 │");
  EXPECT_EQ(row(9), "│       1. M given find functions     A. Converging Nozzle      │");
  EXPECT_EQ(row(12), "│       4. T/To given                 C. Arithmetic Calculator  │");
  EXPECT_EQ(row(14), "│       6. w√(To)/(PoA) given         F. Functions to File      │");
  EXPECT_EQ(row(17), "│       9. τ/τ* given                                           │");
  EXPECT_EQ(row(20), "Selection please!");
}

// The left entries and A, B, Z are in pair 4; C, E and F/L stand in pairs 2, 3 and 1.
TEST_F(IsentropicScreensTest, MenuColours) {
  runCalculator();
  struct Probe {
    int row, col, fg, bg;
  };
  for (const Probe& p :
       {Probe{9, 9, 4, 4}, Probe{9, 39, 4, 4}, Probe{11, 39, 4, 4}, Probe{12, 39, 2, 2},
        Probe{13, 39, 3, 3}, Probe{14, 39, 1, 1}, Probe{15, 39, 1, 1}, Probe{15, 62, 4, 4},
        Probe{1, 10, 7, 4}, Probe{1, 20, 4, 4}, Probe{7, 23, 15, 4}, Probe{20, 17, 4 + 16, 4}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

// Entry and result screens: the maker in 7 on 4, the title and text in pair 4, the range hint
// in 14 on 4, box titles in 15 on pair 4's background.
struct ColourProbe {
  int row, col, fg, bg;
};
struct ColourCase {
  const char* name;
  const char* value;  // typed after option 2; empty: stay on the entry screen
  std::vector<ColourProbe> probes;
};
inline void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.name;
}

class IsentropicColours : public IsentropicScreensTest,
                          public ::testing::WithParamInterface<ColourCase> {};

TEST_P(IsentropicColours, FollowThePairAndTheFixedColours) {
  const ColourCase& c = GetParam();
  state.colours.pair(4) = ColourPair{3, 5};
  keys.type("2");
  if (*c.value) keys.typeLine(c.value);
  runCalculator();
  for (const ColourProbe& p : c.probes) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AreaRatio, IsentropicColours,
    ::testing::Values(
        ColourCase{"EntryScreen", "", {{1, 1, 7, 4}, {1, 18, 3, 5}, {3, 1, 14, 4}, {5, 1, 3, 5}}},
        ColourCase{"TwoSolutions",
                   "2",
                   {{1, 1, 7, 4},
                    {1, 18, 3, 5},
                    {7, 20, 15, 5},
                    {10, 2, 3, 5},
                    {10, 41, 3, 5},
                    {21, 12, 3, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsentropicScreensTest, AreaRatioTwoGivesBothBranches) {
  choose("2", "2");
  runCalculator();
  EXPECT_EQ(row(7), "│                  ISENTROPIC FLOW FUNCTIONS               │");
  EXPECT_EQ(row(9), "│                           subsonic │supersonic           │");
  EXPECT_EQ(resultRow("(1)    M -"),
            "│(1)    M ---------------- = .3059   │  2.1972        (10) │");
  EXPECT_EQ(resultRow("(9)    τ/τ*"),
            "│(9)    τ/τ* ------------ = 1.672    │  1.1496        (18) │");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  // The quoted 0.306 and 2.20 to three figures.
  EXPECT_FLOAT_EQ(roundForDisplay(state.results.item(1).value, 3), 0.306f);
  EXPECT_FLOAT_EQ(roundForDisplay(state.results.item(10).value, 3), 2.2f);
  EXPECT_EQ(state.results.length, 18);
  EXPECT_EQ(state.results.item(7).label, "w/P");
  EXPECT_EQ(state.results.item(16).label, "w/p");
}

TEST_F(IsentropicScreensTest, StoringItemTenKeepsTheSupersonicMach) {
  choose("2", "2");
  keys.type("M");
  keys.typeLine("1");
  keys.typeLine("10");
  runCalculator();
  EXPECT_EQ(state.memories[1].label, "M");
  EXPECT_FLOAT_EQ(state.memories[1].value, 2.1972f);
  EXPECT_EQ(row(24).find("║M =  2.1972 "), 0u);
}

TEST_F(IsentropicScreensTest, AreaRatioOneIsSonicOnBothSides) {
  choose("2", "1");
  runCalculator();
  EXPECT_EQ(resultRow("(1)    M -"),
            "│(1)    M ---------------- = 1       │  1             (10) │");
}

// Refused ratios draw the entry screen again in place: no message, nothing scrolls.
TEST_F(IsentropicScreensTest, PressureRatioOutOfRangeIsAskedAgain) {
  choose("3", "0");
  keys.typeLine("1.2");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo        Isentropic Flow Function Calculator");
  EXPECT_EQ(row(3), "p/Po must be in the range of 0 to 1");
  EXPECT_EQ(row(5).rfind("p/Po ------------- =(Input value or M1 thru M8) ? ", 0), 0u);
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "");
}

TEST_F(IsentropicScreensTest, PressureRatioOneIsStagnant) {
  choose("3", "0");
  keys.typeLine("1.2");
  keys.typeLine("1");
  runCalculator();
  EXPECT_EQ(resultRow("(1)    M -"), "│        (1)    M ---------------- = 0                │");
  EXPECT_EQ(resultRow("(2)    A/A*"), "│        (2)    A/A* ------------- = 9.999E+36        │");
  EXPECT_EQ(state.results.length, 9);
}

// The warning is shown on its way to the result screen, without a key of its own.
TEST_F(IsentropicScreensTest, HighMachIsWarnedAbout) {
  keys.recordFrames();
  choose("1", "12");
  runCalculator();
  bool warned = false;
  for (const std::string& frame : keys.frames())
    warned = warned || frame.find(
                           "At mach numbers this high an ideal gas assumption is not "
                           "valid.") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_NE(findRow("Press M for memory"), 0);
}

TEST_F(IsentropicScreensTest, HighMachStillShowsItsResults) {
  choose("1", "12");
  runCalculator();
  EXPECT_EQ(row(8), "│         ISENTROPIC FLOW FUNCTIONS                   │");
  EXPECT_EQ(resultRow("(1)    M -"), "│        (1)    M ---------------- = 12               │");
  EXPECT_EQ(state.results.item(5).label, "ro/");
  EXPECT_EQ(state.results.item(7).label, "w/p");
}

TEST_F(IsentropicScreensTest, NegativeMachIsAnsweredOnTheNextLine) {
  choose("1", "-1");
  runCalculator();
  EXPECT_EQ(row(6), "M cannot be negative");
  EXPECT_EQ(row(7), "M  =(Input value or M1 thru M8) ?");
}

// The maximum exactly as the hint shows it is choked flow.
TEST_F(IsentropicScreensTest, MassFlowAtItsShownMaximumIsSonic) {
  const float maximum = isentropicMassFlowPoMaximum(state.gas.k, state.gas.Rg());
  choose("6", formatNumberInText(maximum));
  runCalculator();
  EXPECT_EQ(resultRow("(1)    M -"),
            "│(1)    M ---------------- = 1       │  1             (10) │");
}

TEST_F(IsentropicScreensTest, MassFlowAboveItsMaximumIsAskedAgain) {
  choose("6", ".6");
  runCalculator();
  EXPECT_EQ(row(3), "this function must be in the range of 0 to  .5317974");
  EXPECT_EQ(row(5).rfind(" w√(To)/(PoA) - =(Input value", 0), 0u);
  EXPECT_EQ(row(7), "");
}

TEST_F(IsentropicScreensTest, ImpulseRatioBeyondItsLimitHasOneSubsonicSolution) {
  choose("9", "1.5");
  runCalculator();
  EXPECT_EQ(row(8), "│         ISENTROPIC FLOW FUNCTIONS                   │");
  EXPECT_EQ(findRow("subsonic"), 0);
  EXPECT_EQ(state.results.length, 9);
  EXPECT_GT(state.results.item(1).value, 0.0f);
  EXPECT_LT(state.results.item(1).value, 1.0f);
  EXPECT_NEAR(state.results.item(9).value, 1.5f, 0.0001f);
}

TEST_F(IsentropicScreensTest, ImpulseRatioEntryScreen) {
  choose("9", "0.5");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Isentropic Function Calculator");
  EXPECT_EQ(row(3), "τ/τ* must be greater than 1");
  EXPECT_EQ(row(5), "τ/τ* ---------------- =(Input value or M1 thru M8) ?");
}

TEST_F(IsentropicScreensTest, ImpulseRatioBelowItsLimitHasTwoSolutions) {
  choose("9", "1.2");
  runCalculator();
  EXPECT_NE(findRow("subsonic"), 0);
  EXPECT_LT(state.results.item(1).value, 1.0f);
  EXPECT_GT(state.results.item(10).value, 1.0f);
}

// At or above sqrt((k+1)/(k-1)) no Mach number has the given M*: said once, asked again.
TEST_F(IsentropicScreensTest, MStarAtItsLimitIsRefused) {
  choose("8", "3");
  runCalculator();
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "M* must be less than 2.44949");
  EXPECT_EQ(row(8), "M* ------------- =(Input value or M1 thru M8) ?");
}

TEST_F(IsentropicScreensTest, MStarBelowItsLimitIsSolvedAfterARefusal) {
  choose("8", "2.44949");
  keys.typeLine("2");
  runCalculator();
  EXPECT_EQ(resultRow("(8)    M*"), "│        (8)    M* --------------- = 2                │");
  EXPECT_FLOAT_EQ(state.results.item(1).value, 3.1623f);  // sqrt(10)
}

TEST_F(IsentropicScreensTest, SpeedOfSound) {
  keys.type("Z");
  keys.typeLine("520");
  runCalculator();
  EXPECT_EQ(row(7), "Enter the absolute temperature consistent with the units of");
  EXPECT_EQ(row(11), "The speed of sound, a =  1117.8   (1)");
  EXPECT_EQ(state.results.length, 1);
  EXPECT_EQ(state.results.item(1).label, "a");
  EXPECT_FLOAT_EQ(state.results.item(1).value, 1117.8f);
}

TEST_F(IsentropicScreensTest, NegativeTemperatureIsRefused) {
  keys.type("Z");
  keys.typeLine("-5");
  runCalculator();
  EXPECT_EQ(row(11), "Temp. must be > 0");
}

TEST_F(IsentropicScreensTest, NomenclatureWaitsForAKey) {
  keys.type("L");
  runCalculator();
  EXPECT_EQ(row(1), "          Wendrillo Isentropic Flow Function Calculator");
  EXPECT_EQ(row(10), "M = Mach Number = V/a                  rho = density");
  EXPECT_EQ(row(11), "M*= V/a*                               τ   = impulse function - pA(1+kM^2)");
  EXPECT_EQ(row(19), "press any key to continue");
  // The introduction is in pair 1's foreground on pair 4's background.
  EXPECT_EQ(cell(3, 1).fg, 1);
  EXPECT_EQ(cell(3, 1).bg, 4);
}

// tau/tau* = 1 is the sonic state on both branches, for every k (rounding of the discriminant
// once left k = 1.33 without a root and put k = 1.4 off 1 in the fourth digit).
TEST_F(IsentropicScreensTest, ImpulseRatioOneIsSonicOnBothSides) {
  for (float k : {1.33f, 1.4f}) {
    state.gas.k = k;
    choose("9", "1");
    runCalculator();
    EXPECT_EQ(state.results.length, 18) << k;
    EXPECT_EQ(state.results.item(1).value, 1.0f) << k;
    EXPECT_EQ(state.results.item(10).value, 1.0f) << k;
  }
}

// An iteration that never settles is reported like a missing root, never shown as a result.
TEST_F(IsentropicScreensTest, UnsettledIterationIsReported) {
  EntryOption option = isentropicOptions(state)[1];
  option.solve = [](float) {
    return EntryAnswer::two(0.7f, 1.3f, SolverStatus::iterationCapReached);
  };
  keys.typeLine("3");
  keys.type(" ");
  bool returned = false;
  run([&] {
    runEntryOption(console, state, isentropicCalculator(), option);
    returned = true;
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(row(7), "The iteration for M did not settle for A/A* =  3");
  EXPECT_EQ(state.results.length, 0);
}

// Values far out on a curve still give a result screen with numbers in every row: limits where
// a function has one, the program's infinity where it grows without bound, never NaN or Inf,
// and never a refused value that has a Mach number.
struct ExtremeCase {
  const char* name;
  const char* option;
  const char* value;
  const char* firstRow;
  const char* otherRow;
};
inline void PrintTo(const ExtremeCase& c, std::ostream* os) {
  *os << c.name;
}

class IsentropicExtremeValues : public IsentropicScreensTest,
                                public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(IsentropicExtremeValues, ShowFiniteResults) {
  const ExtremeCase& c = GetParam();
  choose(c.option, c.value);
  runCalculator();
  EXPECT_EQ(resultRow("(1)    M -"), c.firstRow);
  EXPECT_NE(findRow(c.otherRow), 0) << c.otherRow;
  EXPECT_EQ(findRow("NaN"), 0);
  EXPECT_EQ(findRow("Inf"), 0);
  EXPECT_EQ(state.results.length, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Air, IsentropicExtremeValues,
    ::testing::Values(ExtremeCase{"MachTenToTheTwenty", "1", "1e20",
                                  "│        (1)    M ---------------- = 1E+20            │",
                                  "│        (8)    M* --------------- = 2.4495           │"},
                      ExtremeCase{"MachTenToTheTwentyAreaRatio", "1", "1e20",
                                  "│        (1)    M ---------------- = 1E+20            │",
                                  "│        (2)    A/A* ------------- = 9.999E+36        │"},
                      ExtremeCase{"ImpulseRatioTenToTheFifth", "9", "1e5",
                                  "│        (1)    M ---------------- = 4.5644E-06       │",
                                  "│        (9)    τ/τ* ------------- = 100000           │"},
                      ExtremeCase{"StaticMassFlowTenToTheTwentyFive", "7", "1e25",
                                  "│        (1)    M ---------------- = 4.9328E+12       │",
                                  "│        (7)    w√(To)/(pA) ------ = 1E+25            │"}),
    [](const auto& info) { return std::string(info.param.name); });

// The converging nozzle opens from "A"; its "E" comes back to this menu.
TEST_F(IsentropicScreensTest, ConvergingNozzleOpensOnA) {
  keys.type("A");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Converging Nozzle Calculator");
}

TEST_F(IsentropicScreensTest, ConvergingNozzleExitComesBack) {
  keys.type("AE");
  runCalculator();
  EXPECT_EQ(row(1), "         Wendrillo Isentropic Flow Function Calculator");
}

}  // namespace
}  // namespace ventaro
