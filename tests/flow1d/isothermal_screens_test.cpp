/*
 * Drives the isothermal calculator through scripted key presses and checks the drawn screen: the
 * text of each row, the colours of chosen cells and the items placed in the results memory. Each
 * test types a menu key and a value, runs `runIsothermalCalculator` once on the shared console and
 * state, then reads rows and cells back. Because `state` persists between runs, the fixture's
 * `runAgain` clears the keys and the results before each run. That way every check sees only the
 * screen and items of the latest entry.
 */
#include "flow1d/isothermal_screens.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "flow1d/isothermal.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

class IsothermalScreensTest : public ScreenTest {
 protected:
  // Replaces the backend so no keys left over from an earlier run are consumed, and sets the
  // results length to 0 so the counts checked afterwards come only from this entry. The option key
  // is typed first and the value second as a whole line, matching the order the menu asks for
  // them.
  void runAgain(const std::string& option, const std::string& value) {
    keys = MemoryBackend{};
    state.results.length = 0;
    keys.type(option);
    keys.typeLine(value);
    run([&] { runIsothermalCalculator(console, state); });
  }
  // Looks up the row by its leading text rather than by number, so the check holds wherever that
  // function lands on the screen.
  std::string resultRow(const std::string& start) const { return row(findRow(start)); }
  // The memory prompt appears only on a results screen; a row number of 0 means it was not found,
  // as after a refusal.
  bool showsResults() const { return findRow("Press M for memory") != 0; }
};

// The menu shows the description lines at columns 10 and 35 (the second on the next row when
// the first reaches past 35) and the critical Mach number.
TEST_F(IsothermalScreensTest, MenuRowsAndColours) {
  // With no keys typed the run stops at the menu, so what is checked is the menu alone.
  run([&] { runIsothermalCalculator(console, state); });
  EXPECT_EQ(row(1), "            Wendrillo Isothermal Function Calculator");
  EXPECT_EQ(row(3), "         Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(4), "                                      k = 1.4,   R = 53.34,   Gc = 32.174");
  EXPECT_EQ(row(6), "               Critical Mach No. =  .8451542");
  EXPECT_EQ(row(8), "│                 ISOTHERMAL FUNCTIONS                       │");
  EXPECT_EQ(row(10), "│   1. M given find functions     C. Arithmetic Calculator   │");
  EXPECT_EQ(row(14), "│   5. Po/Po* given                                          │");
  EXPECT_EQ(row(15), "│   6. 4fLmax given                                          │");
  EXPECT_EQ(row(17), "Selection please!");
  // One cell to check: its row, its column, and the foreground and background colour codes
  // expected there.
  struct Probe {
    int row, col, fg, bg;
  };
  for (const Probe& p :
       {Probe{1, 13, 7, 4}, Probe{6, 16, 1, 3}, Probe{6, 40, 1, 3}, Probe{8, 20, 15, 3},
        Probe{10, 35, 2, 2}, Probe{11, 35, 3, 3}, Probe{12, 35, 1, 1}, Probe{17, 17, 11 + 16, 3}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

TEST_F(IsothermalScreensTest, HalfTheSpeedOfSoundSingleScreen) {
  runAgain("1", ".5");
  EXPECT_EQ(row(1), "   Wendrillo Isothermal Function Calculator");
  EXPECT_EQ(row(6), "       Critical Mach No. =  .8451542");
  EXPECT_EQ(row(8),
            "│       ISOTHERMAL FUNCTIONS                                                │");
  EXPECT_EQ(row(10),
            "│                                         │   Isentropic Functions          │");
  EXPECT_EQ(row(11),
            "│   (1)  M ---------------- = .5          │      M ------------ = .5        │");
  EXPECT_EQ(row(12),
            "│   (2)  P/P*t ------------ = 1.6903      │ (9)  A/A* --------- = 1.3398    │");
  EXPECT_EQ(row(15),
            "│   (5)  To/To*t ---------- = .91875      │ (12) rho/rhoo ----- = .88517    │");
  EXPECT_EQ(row(16),
            "│   (6)  Po/Po*t ---------- = 1.2565      │ (13) w√(To)/APo --- = .39691    │");
  EXPECT_EQ(row(17),
            "│   (7)  4fLmax/D --------- = .80732      │ (14) w√(To)/Ap ---- = .47082    │");
  // Fourteen items carry the labels below; the fifteenth is checked separately because its label
  // is written as raw bytes.
  EXPECT_EQ(state.results.length, 15);
  const char* labels[] = {"M",     "P/",   "V/",   "rho/", "To/",  "Po/",  "4fL",
                          "ds/cv", "A/A*", "p/Po", "T/To", "rho/", "w/Po", "w/p"};
  for (int item = 1; item <= 14; ++item)
    EXPECT_EQ(state.results.item(item).label, labels[item - 1]) << item;
  EXPECT_EQ(state.results.item(15).label, "\xE7/\xE7*");
}

// At rest: the infinity marker for the unbounded functions (and the entropy), V/V*t = 0 and
// To/To*t = 2k/(3k-1).
TEST_F(IsothermalScreensTest, StagnantGas) {
  // Each check uses `find(...) == 0`, so the row must begin with the expected text while anything
  // after it is ignored.
  runAgain("1", "0");
  EXPECT_EQ(resultRow("(2)  P/P*t").find("│   (2)  P/P*t ------------ = 9.9E+37     │"), 0u);
  EXPECT_EQ(resultRow("(3)  V/V*t").find("│   (3)  V/V*t ------------ = 0           │"), 0u);
  // For k = 1.4, 2k/(3k-1) = 2.8/3.2 = 0.875, printed as .875.
  EXPECT_EQ(resultRow("(5)  To/To*t").find("│   (5)  To/To*t ---------- = .875        │"), 0u);
  EXPECT_EQ(resultRow("(7)  4fLmax").find("│   (7)  4fLmax/D --------- = 9.9E+37     │"), 0u);
  EXPECT_EQ(resultRow("(8)  (s-s*)").find("│   (8)  (s-s*)/cv -------- = 9.9E+37     │"), 0u);
}

TEST_F(IsothermalScreensTest, FrictionLengthGivesOneOrTwoSolutions) {
  runAgain("6", "1");
  EXPECT_EQ(row(1), "         Wendrillo Isothermal Function Calculator");
  EXPECT_EQ(row(6), "                    Critical Mach No. =  .8451542");
  EXPECT_EQ(row(8), "│                  ISOTHERMAL FUNCTIONS                      │");
  EXPECT_EQ(row(9), "│                                                            │");
  EXPECT_EQ(row(10), "│                           low mach   high mach             │");
  EXPECT_EQ(row(11), "│ (1)  M ---------------- = .47648      2.1222        (9)    │");
  EXPECT_EQ(row(17), "│ (7)  4fLmax/D --------- = 1           1             (15)   │");
  EXPECT_EQ(row(19), "└────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(cell(10, 29).fg, 1);
  EXPECT_EQ(cell(10, 29).bg, 3);
  // Two solutions fill sixteen items: 1 to 8 hold the low-Mach state and 9 to 16 the high-Mach
  // one, so item 9 is again M and item 16 is again the entropy.
  EXPECT_EQ(state.results.length, 16);
  EXPECT_EQ(state.results.item(9).label, "M");
  EXPECT_EQ(state.results.item(16).label, "ds/cv");

  // The high-Mach solution lies above the cap of 20: the single screen with the low one.
  runAgain("6", "10");
  EXPECT_EQ(state.results.length, 15);
  EXPECT_FLOAT_EQ(state.results.item(1).value, 0.22908f);
  // A long pipe (the iteration used never to end from 88.52 on).
  runAgain("6", "100");
  EXPECT_EQ(state.results.length, 15);
  EXPECT_FLOAT_EQ(state.results.item(1).value, 0.082221f);
}

// Po/Po*t = 1: the critical state itself on the low side, and the other state of the same
// stagnation pressure on the high side.
TEST_F(IsothermalScreensTest, UnitStagnationPressureRatio) {
  runAgain("5", "1");
  // The low root .84515 is the critical Mach number 1/sqrt(1.4) from the menu, rounded, and its
  // friction length is 0.
  EXPECT_EQ(resultRow("(1)  M"), "│ (1)  M ---------------- = .84515      .98333        (9)    │");
  EXPECT_EQ(resultRow("(6)  Po/Po*t"),
            "│ (6)  Po/Po*t ---------- = 1           1             (14)   │");
  EXPECT_EQ(resultRow("(7)  4fLmax/D"),
            "│ (7)  4fLmax/D --------- = 0           .041559       (15)   │");
  runAgain("5", "1.5");
  // At 1.5 both roots exist, so the low one is item 1 and the high one item 9.
  EXPECT_FLOAT_EQ(state.results.item(1).value, 0.39268f);
  EXPECT_FLOAT_EQ(state.results.item(9).value, 1.6727f);
}

// A refused value is answered by its message on the next line and asked again below it, the
// screen not drawn again.
TEST_F(IsothermalScreensTest, RefusalsAreMessagesBelowThePrompt) {
  struct Case {
    const char* key;
    const char* value;
    const char* message;
  };
  for (const Case& c : {Case{"1", "-1", "M MUST BE GREATER THAN ZERO; PLEASE REENTER"},
                        Case{"2", "0", "P/P*t MUST BE GREATER THAN ZERO; PLEASE REENTER"},
                        Case{"3", "0", "Invalid; ( 0 < V/V*t )"},
                        Case{"4", ".875", "To/To*t must be greater than  .875"},
                        Case{"5", ".99", "Po/Po* must be greater than or equal to 1."},
                        Case{"6", "0", "4fLmax/D > 0 ;  Please reenter"}}) {
    SCOPED_TRACE(c.key);
    runAgain(c.key, c.value);
    EXPECT_FALSE(showsResults());
    // Options 3 and 5 have an extra line above their prompt (a blank line before the title, and a
    // hint), so their prompt sits one or two rows below the others' row 3.
    const int prompt = c.key[0] == '3' ? 4 : (c.key[0] == '5' ? 5 : 3);
    // The prompt followed by the echoed value must begin where the row's first '(' begins, which
    // ties the echo to the prompt on that same row.
    EXPECT_EQ(row(prompt).find(std::string("(Input value or M1 thru M8) ? ") + c.value),
              row(prompt).find('('));
    EXPECT_EQ(row(prompt + 1), c.message);
    EXPECT_EQ(row(prompt + 2).find("(Input value or M1 thru M8) ?") != std::string::npos, true);
    // Colour 11 marks the refusal message; checking only its first cell is enough to tell it apart
    // from the prompt.
    EXPECT_EQ(cell(prompt + 1, 1).fg, 11);
  }
  // Option 3's title stands after one blank line; the others have no hint.
  runAgain("3", "0");
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "Wendrillo Isothermal Function Calculator");
  runAgain("2", "0");
  EXPECT_EQ(row(1), "Wendrillo Isothermal Function Calculator");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3).substr(0, 21), "P/P*t ------------- =");
  // Option 5 alone has a hint, in yellow on red.
  runAgain("5", ".99");
  EXPECT_EQ(row(3), "Po/Pot must greater than 1");
  EXPECT_EQ(cell(3, 1).fg, 14);
  EXPECT_EQ(cell(3, 1).bg, 4);
}

// The calculator has its own copy of k and never writes the working gas.
TEST_F(IsothermalScreensTest, WorkingGasIsUnchanged) {
  // Setting a gas other than the default air lets the test tell whether any option writes back k,
  // R or Gc.
  state.gas.k = 1.3f;
  state.gas.R = 287.0f;
  state.gas.Gc = 1.0f;
  for (const char* key : {"1", "2", "3", "4", "5", "6"}) {
    runAgain(key, "1.5");
    EXPECT_EQ(state.gas.k, 1.3f);
    EXPECT_EQ(state.gas.R, 287.0f);
    EXPECT_EQ(state.gas.Gc, 1.0f);
  }
  // The critical Mach number follows the working gas: 1/sqrt(1.3) = 0.877058, where air gives
  // .8451542.
  EXPECT_EQ(row(6), "                    Critical Mach No. =  .877058");
}

TEST_F(IsothermalScreensTest, NomenclatureAndTableAreReached) {
  // Each of the keys L, C and F runs from a fresh backend, so only the screen that key leads to is
  // checked.
  keys.type("L");
  run([&] { runIsothermalCalculator(console, state); });
  EXPECT_EQ(row(1), "            Wendrillo Isothermal Function Calculator");
  EXPECT_EQ(row(3), "This calculator models the isothermal, steady, frictional, constant area,");
  EXPECT_EQ(row(6), "subscripts");
  EXPECT_EQ(row(11), "M = Mach Number                        P = Pressure");
  EXPECT_EQ(row(16), "press any key to continue");

  keys = MemoryBackend{};
  keys.type("C");
  run([&] { runIsothermalCalculator(console, state); });
  EXPECT_EQ(row(1), std::string(29, ' ') + "Wendrillo Calculator");

  keys = MemoryBackend{};
  keys.type("F");
  run([&] { runIsothermalCalculator(console, state); });
  EXPECT_EQ(row(1), "       Wendrillo Isothermal Function Generation");
}

// Extreme values typed into every option end (with results, a refusal or a failure line) and
// never put a non-finite number on the screen.
TEST_F(IsothermalScreensTest, ExtremeValuesShowOnlyFiniteNumbers) {
  // Every option is crossed with values from the smallest float through values near 1 to the
  // largest float, 66 runs in all.
  for (const char* key : {"1", "2", "3", "4", "5", "6"}) {
    for (const char* value : {"1E-45", "1E-30", "1E-07", ".5", ".9999999", "1", "1.0000001", "2",
                              "1E+07", "1E+30", "3.4E+38"}) {
      SCOPED_TRACE(std::string(key) + " " + value);
      runAgain(key, value);
      // Rows are lowercased so that "NaN", "INF" and "inf" all match; ASSERT stops at the first
      // bad row, and the scoped trace names the key and value that produced it.
      for (int r = 1; r <= 22; ++r) {
        std::string text = row(r);
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_EQ(text.find("nan"), std::string::npos) << row(r);
        ASSERT_EQ(text.find("inf"), std::string::npos) << row(r);
      }
    }
  }
}

}  // namespace
}  // namespace ventaro
