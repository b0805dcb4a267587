#include "flow1d/fanno_screens.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "flow1d/fanno.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

// Enough digits that the typed text reads back as exactly this single.
std::string exactText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

class FannoScreensTest : public ScreenTest {
 protected:
  void choose(const std::string& option, const std::string& value) {
    keys.type(option);
    keys.typeLine(value);
  }
  void runCalculator() {
    run([&] { runFannoCalculator(console, state); });
  }
  void runAgain(const std::string& option, const std::string& value) {
    keys = MemoryBackend{};
    state.results.length = 0;
    choose(option, value);
    runCalculator();
  }
  std::string resultRow(const std::string& start) const { return row(findRow(start)); }
  bool showsResults() const { return findRow("Press M for memory") != 0; }
};

TEST_F(FannoScreensTest, MenuRowsAndColours) {
  runCalculator();
  EXPECT_EQ(row(1), "           Wendrillo Fanno Line Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(5), "                   R has units of  (ft-lbf)/(lbm- R)");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(row(9), "│                       FANNO LINE FUNCTIONS                           │");
  EXPECT_EQ(row(11), "│       1. M given find functions      C. Arithmetic Calculator        │");
  EXPECT_EQ(row(13), "│       3. V/V* or rho*/rho given      F. Functions to File            │");
  EXPECT_EQ(row(16), "│       6. 4fLmax/D given                                              │");
  EXPECT_EQ(row(18), "Selection please!");
  struct Probe {
    int row, col, fg, bg;
  };
  for (const Probe& p : {Probe{1, 12, 7, 4}, Probe{1, 22, 8, 0}, Probe{9, 25, 15, 0},
                         Probe{11, 9, 8, 0}, Probe{11, 40, 2, 2}, Probe{12, 40, 3, 3},
                         Probe{13, 40, 1, 1}, Probe{14, 40, 1, 1}, Probe{18, 17, 8 + 16, 0}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

TEST_F(FannoScreensTest, MachTwoSingleScreen) {
  choose("1", "2");
  runCalculator();
  EXPECT_EQ(row(1), "  Wendrillo Fanno Line Function Calculator");
  EXPECT_EQ(row(3), "Air, English Engineering units (lbf, lbm)  k =  1.4");
  EXPECT_EQ(row(5),
            "│                        FANNO LINE FUNCTIONS                               │");
  EXPECT_EQ(row(6),
            "├─────────────────────────────────────────┬─────────────────────────────────┤");
  EXPECT_EQ(row(7),
            "│                                         │     Isentropic Functions        │");
  EXPECT_EQ(row(8),
            "│ (1)  M ---------------- = 2             │      M ------------ = 2         │");
  EXPECT_EQ(row(9),
            "│ (2)  p/p* ------------- = .40825        │ (9)  A/A* --------- = 1.6875    │");
  EXPECT_EQ(row(10),
            "│ (3)  V/V* ------------- = 1.633         │ (10) p/Po --------- = .1278     │");
  EXPECT_EQ(row(11),
            "│ (4)  rho/rho* --------- = .61237        │ (11) T/To --------- = .55556    │");
  EXPECT_EQ(row(12),
            "│ (5)  T/T* ------------- = .66667        │ (12) rho/rhoo ----- = .23005    │");
  EXPECT_EQ(row(13),
            "│ (6)  Po/Po* ----------- = 1.6875        │ (13) w√(To)/APo --- = .31514    │");
  EXPECT_EQ(row(14),
            "│ (7)  4fLmax/D --------- = .305          │ (14) w√(To)/Ap ---- = 2.4658    │");
  EXPECT_EQ(row(15),
            "│ (8)  (s-s*)/cv -------- =-.2093         │ (15) τ/τ* --------- = 1.1227    │");
  EXPECT_EQ(row(16),
            "└─────────────────────────────────────────┴─────────────────────────────────┘");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  EXPECT_EQ(cell(1, 3).fg, 7);
  EXPECT_EQ(cell(5, 30).fg, 15);
  EXPECT_EQ(cell(7, 52).fg, 4);  // the isentropic heading in pair 4

  EXPECT_EQ(state.results.length, 15);
  const char* labels[] = {"M",     "p/", "V/V*", "rho/", "T/T*", "Po/",  "4fL",
                          "ds/cv", "A/", "p/",   "T/",   "rho/", "w/Po", "w/p"};
  for (int item = 1; item <= 14; ++item)
    EXPECT_EQ(state.results.item(item).label, labels[item - 1]) << item;
  EXPECT_EQ(state.results.item(15).label, "\xE7/\xE7*");
  EXPECT_FLOAT_EQ(state.results.item(7).value, 0.305f);
  EXPECT_FLOAT_EQ(state.results.item(8).value, -0.2093f);
}

// 4fLmax/D = 0.1 has a subsonic and a supersonic solution; 1 lies above the supersonic limit
// and has the subsonic one only.
TEST_F(FannoScreensTest, FrictionLengthShowsOneOrTwoSolutions) {
  choose("6", ".1");
  runCalculator();
  EXPECT_EQ(row(1), "                 Wendrillo Fanno Line Function Calculator");
  EXPECT_EQ(row(5), "│                         FANNO LINE FUNCTIONS               │");
  EXPECT_EQ(row(6), "├──────────────────────────────────────┬─────────────────────┤");
  EXPECT_EQ(row(7), "│                        subsonic      │ supersonic          │");
  EXPECT_EQ(row(8), "│ (1)  M ---------------- = .77232     │   1.4007     (9)    │");
  EXPECT_EQ(row(14), "│ (7)  4fLmax/D --------- = .1         │   .1         (15)   │");
  EXPECT_EQ(row(15), "│ (8)  (s-s*)/cv -------- =-.019796    │  -.043659    (16)   │");
  EXPECT_EQ(row(16), "└──────────────────────────────────────┴─────────────────────┘");
  EXPECT_EQ(cell(7, 26).fg, 7);  // the headings in colour 7 on the pair's background
  EXPECT_EQ(cell(7, 26).bg, 0);
  EXPECT_EQ(state.results.length, 16);
  EXPECT_EQ(state.results.item(2).label, "p/");
  EXPECT_EQ(state.results.item(10).label, "p/p*");
  EXPECT_FLOAT_EQ(state.results.item(9).value, 1.4007f);

  runAgain("6", "1");
  EXPECT_EQ(row(1), "  Wendrillo Fanno Line Function Calculator");
  EXPECT_EQ(resultRow("(1)  M"),
            "│ (1)  M ---------------- = .50874        │      M ------------ = .50874    │");
  EXPECT_EQ(state.results.length, 15);
}

// The screen follows the one test the solver makes: just below Flim the supersonic solution
// is shown and is a Mach number that was computed; at Flim there is none.
TEST_F(FannoScreensTest, OneTestChoosesTheScreenAtTheLimit) {
  const float limit = fannoFrictionLimit(1.4f);
  runAgain("6", exactText(std::nextafter(limit, 0.0f)));
  EXPECT_EQ(state.results.length, 16);
  EXPECT_GT(state.results.item(9).value, 100.0f);
  runAgain("6", exactText(limit));
  EXPECT_EQ(state.results.length, 15);
}

// A long duct has its subsonic Mach number, positive (the iteration used to step through 0).
TEST_F(FannoScreensTest, LongDuctShowsAPositiveMach) {
  runAgain("6", "100");
  EXPECT_EQ(resultRow("(1)  M"),
            "│ (1)  M ---------------- = .082543       │      M ------------ = .082543   │");
  EXPECT_EQ(resultRow("(7)  4fLmax/D").find("│ (7)  4fLmax/D --------- = 100           │"), 0u);
}

// The pressure ratio typed is the one shown (it used to come back as 9.9E+37 from about
// 3000 on).
TEST_F(FannoScreensTest, LargePressureRatioComesBack) {
  for (const char* typed : {"3000", "1E+30"}) {
    SCOPED_TRACE(typed);
    runAgain("2", typed);
    EXPECT_FLOAT_EQ(state.results.item(2).value, std::stof(typed));
  }
}

TEST_F(FannoScreensTest, NoStagnationPressureLossIsSonicOnBothSides) {
  runAgain("5", "1");
  EXPECT_EQ(state.results.length, 16);
  EXPECT_EQ(resultRow("(1)  M"), "│ (1)  M ---------------- = 1          │   1          (9)    │");
  EXPECT_EQ(resultRow("(8)  (s-s*)/cv"),
            "│ (8)  (s-s*)/cv -------- = 0          │   0          (16)   │");
}

// The entry screens: their titles and hints, and a refused value draws the screen again.
TEST_F(FannoScreensTest, EntryScreensAndRefusals) {
  choose("1", "0");
  runCalculator();
  EXPECT_EQ(row(1), "                 Wendrillo Fanno Line Function Calculator");
  EXPECT_EQ(row(3), "M must be positive");
  EXPECT_EQ(cell(3, 1).fg, 14);
  EXPECT_EQ(cell(3, 1).bg, 4);
  EXPECT_FALSE(showsResults());

  runAgain("2", "0");
  EXPECT_EQ(row(1), "Wendrillo Fanno Line Function Calculator");
  EXPECT_EQ(cell(1, 1).fg, 8);  // the maker's name in the calculator's own pair
  EXPECT_EQ(row(3), "p/p* must be positive");
  EXPECT_FALSE(showsResults());

  runAgain("3", "0");
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "Wendrillo Fanno Line Function Calculator");
  EXPECT_EQ(row(4), "V/V* must be in the range of 0 to  2.44949");
  EXPECT_EQ(row(6).substr(0, 21), "V/V* or D*/D ------ =");

  runAgain("4", "1.2");
  EXPECT_EQ(row(3), "T/T* must be in the range of 0 to  1.2");
  EXPECT_FALSE(showsResults());
  runAgain("5", ".99");
  EXPECT_EQ(row(3), "Po/Po* must be greater than 1");
  EXPECT_FALSE(showsResults());
  runAgain("6", "0");
  EXPECT_EQ(row(3), "4fLmax/D must be positive");
  EXPECT_FALSE(showsResults());
}

// The limits as their hints show them are the limits: refused. Just inside they are solved.
TEST_F(FannoScreensTest, LimitsAsShownAreRefused) {
  runAgain("3", "2.44949");
  EXPECT_FALSE(showsResults());
  runAgain("3", "2.4494");
  EXPECT_TRUE(showsResults());
  EXPECT_GT(state.results.item(1).value, 50.0f);
  runAgain("4", "1.1999");
  EXPECT_TRUE(showsResults());
  EXPECT_LT(state.results.item(1).value, 0.03f);
}

// The working copy of k follows the gas; every formula of the screens uses it.
TEST_F(FannoScreensTest, ResultsFollowTheGas) {
  state.gas.k = 1.3f;
  state.workingK = 1.67f;
  runAgain("1", "2");
  EXPECT_EQ(state.workingK, 1.3f);
  EXPECT_FLOAT_EQ(state.results.item(5).value, 0.71875f);  // T/T* = 2.3/3.2
}

TEST_F(FannoScreensTest, NomenclatureAndTableAreReached) {
  keys.type("L");
  runCalculator();
  EXPECT_EQ(row(1), "           Wendrillo Fanno Line Function Calculator");
  EXPECT_EQ(row(3), "The Fanno Line function calculator models the 1-D, steady, adiabatic,");
  EXPECT_EQ(cell(3, 1).fg, 1);  // pair 1's foreground on the calculator's background
  EXPECT_EQ(cell(3, 1).bg, 0);
  EXPECT_EQ(row(9), "subscripts");
  EXPECT_EQ(row(17), " M = Mach Number         V = Velocity             p = Pressure");
  EXPECT_EQ(row(19), " L = frictional length   s = entropy              cv = specific heat @ v");
  EXPECT_EQ(row(21), "press any key to continue");

  keys = MemoryBackend{};
  keys.type("C");
  run([&] { runFannoCalculator(console, state); });
  EXPECT_EQ(row(1), std::string(29, ' ') + "Wendrillo Calculator");

  keys = MemoryBackend{};
  keys.type("F");
  runCalculator();
  EXPECT_EQ(row(1), "       Wendrillo Fanno Line Function Generation");
  // The explanation in pair 1's foreground on the kind's background.
  EXPECT_EQ(cell(3, 1).fg, 1);
  EXPECT_EQ(cell(3, 1).bg, 0);
}

// Extreme values typed into every option end (with results, a refusal or a failure line) and
// never put a non-finite number on the screen.
TEST_F(FannoScreensTest, ExtremeValuesShowOnlyFiniteNumbers) {
  for (const char* key : {"1", "2", "3", "4", "5", "6"}) {
    for (const char* value : {"1E-45", "1E-30", "1E-07", ".5", ".9999999", "1", "1.0000001", "2",
                              "1E+07", "1E+30", "3.4E+38"}) {
      SCOPED_TRACE(std::string(key) + " " + value);
      runAgain(key, value);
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
