/*
 * Drives the generalized flow calculator through queued keystrokes and checks the rows, colours
 * and stored results it draws. Each test queues keys on the ScreenTest fixture and then calls
 * runCalculator, which runs runGeneralizedFlowCalculator against the fixture's shared console and
 * state. The keys are consumed in the order the screens ask for them, so a menu key, a sub-choice
 * and the value lines must be queued in that order. Results go into state.results, numbered as the
 * screen numbers them, and rows are checked either by their 1-based number or by their leading
 * text. A second suite checks that the menu's "F" key opens the Rayleigh table dialogue.
 */
#include "flow1d/generalized_flow_screens.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/number_format.hpp"
#include "flow1d/generalized_flow.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

class GeneralizedFlowScreensTest : public ScreenTest {
 protected:
  // A menu option is a single keystroke with no Enter, while the value that follows it is typed as
  // a line.
  void choose(const std::string& option, const std::string& value) {
    keys.type(option);
    keys.typeLine(value);
  }
  // Option 7 with the ratio C2/C1.
  void setRatio(const std::string& c) {
    // "7" opens the coefficient screen and "c" picks the C2/C1 entry from it (see
    // OptionSevenScreen); the ratio itself is then entered as a line.
    keys.type("7c");
    keys.typeLine(c);
  }
  // Tests call this more than once, and each call consumes the keys queued since the previous run.
  void runCalculator() {
    run([&] { runGeneralizedFlowCalculator(console, state); });
  }
  // The result row is looked up by its leading text, so the check does not depend on where the
  // result box is drawn.
  std::string resultRow(const std::string& start) const { return row(findRow(start)); }
  // The memory prompt appears only on the results screen. Its presence is how a test tells
  // accepted input from an entry screen that refused the value.
  bool showsResults() const { return findRow("Press M for memory") != 0; }
};

TEST_F(GeneralizedFlowScreensTest, MenuRowsAndColours) {
  runCalculator();
  EXPECT_EQ(row(1), "               Wendrillo Generalized Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(4), "        k = 1.4,   R = 53.34,   Gc = 32.174");
  EXPECT_EQ(row(7), "│                     GENERALIZED FLOW FUNCTIONS                       │");
  EXPECT_EQ(row(9), "│                            C2/C1 = 0                                 │");
  EXPECT_EQ(row(11), "│        1. M given find functions     C. Arithmetic Calculator        │");
  EXPECT_EQ(row(17), "│        7. Change C2/C1                                               │");
  EXPECT_EQ(row(18), "└──────────────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(row(19), "Selection please!");
  struct Probe {
    int row, col, fg, bg;
  };
  // Each probe pins the foreground and background of one cell, covering the title, the box frame,
  // the option columns and the prompt.
  for (const Probe& p : {Probe{1, 16, 7, 4}, Probe{1, 30, 14, 6}, Probe{7, 30, 15, 6},
                         Probe{11, 40, 2, 2}, Probe{12, 40, 3, 3}, Probe{13, 40, 1, 6},
                         Probe{14, 40, 1, 6}, Probe{17, 10, 14, 6}, Probe{19, 17, 14 + 16, 6}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

TEST_F(GeneralizedFlowScreensTest, OptionSevenScreen) {
  keys.type("7");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Generalized Function Calculator");
  EXPECT_EQ(row(4), "                    Option                                   press");
  EXPECT_EQ(row(5), "Do you wish to input property ratios (A2/A1, To2/To1, etc.) - [p]");
  EXPECT_EQ(row(7), "or a value for C2/C1,                                       - [c]");
  EXPECT_EQ(row(9), "or values of C1 and C2 ?                                    - [b]");
}

// The status line after each way of entering the coefficients, with the singular Mach number
// in front where c < 0; re-entering the calculator starts again from c = 0.
TEST_F(GeneralizedFlowScreensTest, StatusLine) {
  // The Ms values expected here match 1/sqrt(-k·C2/C1) with k = 1.4: c = -.2 gives 1/sqrt(.28) =
  // 1.889822, and c = -.5 later gives 1/sqrt(.7) = 1.195229.
  setRatio("-.2");
  runCalculator();
  EXPECT_EQ(row(9), "│                    Ms =  1.889822  C2/C1 = -.2                       │");
  runCalculator();
  EXPECT_EQ(row(9), "│                            C2/C1 = 0                                 │");

  // "b" takes C1 and then C2 as two lines, so 2 and -1 give C2/C1 = -.5.
  keys.type("7b");
  keys.typeLine("2");
  keys.typeLine("-1");
  runCalculator();
  EXPECT_EQ(row(9), "│          Ms =  1.195229  C1 =  2, C2 = -1, C2/C1 = -.5               │");

  // With C1 = 0 the ratio is undefined, so the status line shows only the two coefficients, with
  // no Ms and no C2/C1.
  keys.type("7b");
  keys.typeLine("0");
  keys.typeLine("2");
  runCalculator();
  EXPECT_EQ(row(9), "│                          C1 = 0, C2 =  2                             │");
}

// A capital P is not "p": the ratio is asked for.
TEST_F(GeneralizedFlowScreensTest, CapitalPAsksForTheRatio) {
  // The sub-choice letter is case sensitive, so "P" does not select the property-ratio entry.
  keys.type("7P");
  runCalculator();
  EXPECT_EQ(row(4), "C2/C1 ------------- =(Input value or M1 thru M8) ?");
}

// Friction alone: C1 = 0, the summary line, and "F' = (F/F*)^C2" under the result box.
TEST_F(GeneralizedFlowScreensTest, PropertyRatiosFrictionAlone) {
  keys.type("7p");
  // The first three entries are 1 and only the last, .1, changes. The summary that follows shows
  // C1 = 0 and shows C2/C1 as 9999999.
  for (const char* value : {"1", "1", "1", ".1"}) keys.typeLine(value);
  runCalculator();
  EXPECT_EQ(row(12), "C2 =  1    C1 =  0    C2/C1 =  9999999");
  keys.type("7p");
  for (const char* value : {"1", "1", "1", ".1"}) keys.typeLine(value);
  // The space dismisses the summary screen. Option 1 with M = 2 then runs on the friction-only
  // coefficients, so the result header lists C1 and C2 instead of a ratio.
  keys.type(" ");
  choose("1", "2");
  runCalculator();
  EXPECT_EQ(row(4), "              C1 =  0, C2 =  1");
  EXPECT_EQ(row(17), "              F' = (F/F*)^C2");
  EXPECT_EQ(resultRow(" (1)   M"), "│ (1)   M ------ =  2                       │");
}

// Nothing changes, or both coefficients are 0: a message, and the coefficients in use stay.
TEST_F(GeneralizedFlowScreensTest, UndefinedChangesKeepTheCoefficients) {
  setRatio("-.2");
  keys.type("7p");
  // With ratios of 1 and a last entry of 0, no change is defined.
  for (const char* value : {"1", "1", "1", "0"}) keys.typeLine(value);
  runCalculator();
  EXPECT_EQ(row(12), "No changes have been defined - press any key to continue");
  setRatio("-.2");
  keys.type("7b");
  keys.typeLine("0");
  keys.typeLine("0");
  runCalculator();
  EXPECT_EQ(row(8), "The Mach number is constant when C1 and C2 = 0.");
  setRatio("-.2");
  keys.type("7b");
  keys.typeLine("0");
  keys.typeLine("0");
  // The space dismisses the message. The status line then still shows c = -.2 from before, so the
  // refused entry left the coefficients as they were.
  keys.type(" ");
  runCalculator();
  EXPECT_EQ(row(9), "│                    Ms =  1.889822  C2/C1 = -.2                       │");
  // A property ratio without a logarithm is refused the same way.
  keys.type("7p");
  // A first entry of -1 is refused by the same path as an undefined change.
  for (const char* value : {"-1", "1", "1", "0"}) keys.typeLine(value);
  runCalculator();
  EXPECT_EQ(row(12), "The property ratios must be greater than 0 - press any key to continue");
}

TEST_F(GeneralizedFlowScreensTest, TwoSolutions) {
  // At c = 0, F' = .6 is reached once on each side of M = 1. The two solutions take memory numbers
  // 1–6 and 7–12.
  choose("2", ".6");
  runCalculator();
  EXPECT_EQ(row(1), "            Wendrillo Generalized Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)  k =  1.4");
  EXPECT_EQ(row(4), "                         C2/C1 = 0");
  EXPECT_EQ(row(6), "│                        GENERALIZED FUNCTIONS               │");
  EXPECT_EQ(row(9), "│                     Solution 1         Solution 2          │");
  EXPECT_EQ(row(11), "│ (1)    M -------- =  .52727             1.6486      (7)    │");
  EXPECT_EQ(row(16), "│ (6)    s' ------- =  0                  0           (12)   │");
  // 2 solutions × 6 functions = 12 memory items.
  EXPECT_EQ(state.results.length, 12);
  EXPECT_EQ(state.results.item(7).label, "M");
  EXPECT_EQ(state.results.item(12).label, "s'");
  EXPECT_EQ(cell(9, 23).fg, 1);
  EXPECT_EQ(cell(9, 23).bg, 6);
  // The memory display stands below, drawn again before the capture.
  EXPECT_EQ(row(23).substr(0, 3), "║");
}

TEST_F(GeneralizedFlowScreensTest, ThreeSolutions) {
  // At c = -.2, F' = .6 has three Mach numbers, which fill 3 × 6 = 18 memory items.
  setRatio("-.2");
  choose("2", ".6");
  runCalculator();
  EXPECT_EQ(row(4), "                     Ms =  1.889822  C2/C1 = -.2");
  EXPECT_EQ(row(8), "│               Solution 1     Solution 2              Solution 3         │");
  EXPECT_EQ(row(10), "│ (1)  M ----- =  .55614        1.447       (7)         2.2448      (13)  │");
  EXPECT_EQ(row(15), "│ (6)  s' ---- =  .014234       .048997     (12)       -.19206      (18)  │");
  EXPECT_EQ(state.results.length, 18);
  EXPECT_EQ(state.results.item(14).label, "F'");

  // At c = -1 an F' above 1 still has three solutions, whereas FRatioRange shows the same kind of
  // value refused at c = 0.
  setRatio("-1");
  choose("2", "1.2");
  runCalculator();
  EXPECT_EQ(row(10), "│ (1)  M ----- =  .8244         .87654      (7)         1.3803      (13)  │");
}

TEST_F(GeneralizedFlowScreensTest, NoSolutionScreen) {
  setRatio("-.2");
  // At c = -.2, F' = 100 has no Mach number, so a message screen replaces the results.
  choose("2", "100");
  runCalculator();
  EXPECT_EQ(row(13), "                             There is no solution!");
  EXPECT_EQ(row(15), "                             Check the input value for this ratio of C2/C1.");
  EXPECT_EQ(row(17), "                             press any key to continue");
  EXPECT_EQ(cell(13, 30).fg, 14);
  EXPECT_EQ(cell(13, 30).bg, 4);
  EXPECT_EQ(cell(2, 2).bg, 4);
}

// F' above 1 is refused while c >= 0 (F' has its maximum 1 at M = 1), accepted for c < 0.
TEST_F(GeneralizedFlowScreensTest, FRatioRange) {
  // At c = 0, F' = 1.5 keeps the entry screen showing its bound hint.
  choose("2", "1.5");
  runCalculator();
  EXPECT_FALSE(showsResults());
  EXPECT_EQ(row(3), "F' must be greater than 0 and must also be <= 1");
  setRatio("-1");
  choose("2", "1.5");
  runCalculator();
  EXPECT_TRUE(showsResults());
}

TEST_F(GeneralizedFlowScreensTest, IsentropicProcessHasConstantPoAndS) {
  // At c = 0, options 5 and 6 get a message instead of an entry prompt, because Po' and s' do not
  // vary with M.
  keys.type("5");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Generalized Function Calculator");
  EXPECT_EQ(row(3), "Po is 1 for all M when C2/C1=0");
  EXPECT_EQ(row(5), "press any key to continue");
  keys.type("6");
  runCalculator();
  EXPECT_EQ(row(1), "s' is 0 for all M when C2/C1=0");
  EXPECT_EQ(row(3), "press any key to continue");
  EXPECT_EQ(cell(1, 1).fg, 7);
  EXPECT_EQ(cell(1, 1).bg, 4);
}

// Next to M = 1 the entropy change is below 1e-7 and shows as 0.
TEST_F(GeneralizedFlowScreensTest, TinyEntropyShowsAsZero) {
  setRatio("-.2");
  // M = 1.00001 is close enough to the sonic point that s' falls below the display threshold.
  choose("1", "1.00001");
  runCalculator();
  EXPECT_EQ(resultRow(" (6)   s'"), "│ (6)   s'------ =  0                       │");
}

// The entry bounds as the functions have them: with Ms > 1 p' rises again beyond Ms to its
// value at Mx, which for k = 1.1 exceeds p' at rest; with Ms < 1 and large negative c, Po' at
// rest exceeds 1, the value at M = 1. Values between have solutions and are accepted.
TEST_F(GeneralizedFlowScreensTest, BoundsWhereTheFunctionsHaveThem) {
  // The gas is set directly in state before the run, so the calculator works with k = 1.1.
  state.gas.k = 1.1f;
  const float c = -0.3f;
  // The bound is computed from the library's own relations, so the test follows any change to
  // them.
  const float Mx = generalizedPressureExtremumMach(1.1f, c);
  const float pRest = generalizedRelations(1.1f, c, 0.0f).pressureRatio;
  const float pMx = generalizedRelations(1.1f, c, Mx).pressureRatio;
  // This confirms that for k = 1.1 and c = -.3 the upper bound is p' at Mx and not p' at rest.
  ASSERT_GT(pMx, pRest);
  // A value above the bound stays on the entry screen with its hint.
  setRatio("-.3");
  // A value 1 % above the bound is refused. formatNumberInText produces the same text the hint
  // shows.
  choose("4", formatNumberInText(pMx * 1.01f));
  runCalculator();
  EXPECT_EQ(row(3), "p' must be greater than 0 and less than " + formatNumberInText(pMx));
  EXPECT_FALSE(showsResults());
  setRatio("-.3");
  // The midpoint between p' at rest and p' at Mx lies inside the range, so it must reach the
  // results screen.
  choose("4", formatNumberInText((pRest + pMx) / 2.0f));
  runCalculator();
  EXPECT_TRUE(showsResults());
  EXPECT_EQ(state.results.length, 12);

  state.gas.k = 1.4f;
  // With c = -5, Po' at rest exceeds 1, so .9 is below the range while 1.1 is inside it.
  setRatio("-5");
  choose("5", ".9");
  runCalculator();
  EXPECT_EQ(row(3), "Po' must be greater than 1 and less than infinity");
  EXPECT_FALSE(showsResults());
  setRatio("-5");
  choose("5", "1.1");
  runCalculator();
  EXPECT_TRUE(showsResults());
  EXPECT_EQ(state.results.length, 12);
}

TEST_F(GeneralizedFlowScreensTest, Nomenclature) {
  // "L" opens the nomenclature page.
  keys.type("L");
  runCalculator();
  EXPECT_EQ(row(1), "               Wendrillo Generalized Function Calculator");
  EXPECT_EQ(row(3),
            "Generalized flow models 1-D steady flow of a perfect gas.  Changes may include");
  EXPECT_EQ(cell(3, 1).fg, 1);
  EXPECT_EQ(row(10), "o - isentropic stagnation state       s - singularity");
  EXPECT_EQ(row(19), "C2 = Ct + Cf + 2Cw(1-y)                 C1 = 2Cw + Ct - 2Ca");
  EXPECT_EQ(row(20), "                                        y = Vx/V of injected flow");
  EXPECT_EQ(row(21), "press any key to continue");
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

// The fixture adds nothing to ScreenTest, so this test queues its keys and calls the calculator
// itself.
class GeneralizedTableTest : public testing::ScreenTest {};

// "F" on the generalized menu opens the Rayleigh-line table dialogue.
TEST_F(GeneralizedTableTest, FunctionsToFileWriteTheRayleighTable) {
  keys.type("F");
  run([&] { runGeneralizedFlowCalculator(console, state); });
  // findRow returns 0 when the text is absent, so a nonzero row means the dialogue title was
  // drawn.
  EXPECT_NE(findRow("Rayleigh Line Function Generation"), 0);
}

}  // namespace
}  // namespace ventaro
