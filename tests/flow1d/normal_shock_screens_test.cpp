#include "flow1d/normal_shock_screens.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "flow1d/normal_shock.hpp"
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

class NormalShockScreensTest : public ScreenTest {
 protected:
  void choose(const std::string& option, const std::string& value) {
    keys.type(option);
    keys.typeLine(value);
  }
  void runCalculator() {
    run([&] { runNormalShockCalculator(console, state); });
  }
  std::string resultRow(const std::string& start) const { return row(findRow(start)); }
  bool showsResults() const { return findRow("Press M for memory") != 0; }
};

TEST_F(NormalShockScreensTest, MenuRowsAndColours) {
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo        Normal Shock Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(5), "                   R has units of  (ft-lbf)/(lbm- R)");
  EXPECT_EQ(row(7), "│                     NORMAL SHOCK FUNCTIONS                    │");
  EXPECT_EQ(row(8), "│                                                               │");
  EXPECT_EQ(row(9), "│   1. Mx given find functions      C. Arithmetic Calculator    │");
  EXPECT_EQ(row(13), "│   5. Poy/Pox given                                            │");
  EXPECT_EQ(row(15), "│   7. Vy/Vx given                                              │");
  EXPECT_EQ(row(16), "│                                                               │");
  EXPECT_EQ(row(18), "Selection please!");
  struct Probe {
    int row, col, fg, bg;
  };
  for (const Probe& p :
       {Probe{1, 1, 7, 4}, Probe{1, 18, 6, 6}, Probe{7, 23, 15, 6}, Probe{9, 5, 6, 6},
        Probe{9, 37, 2, 2}, Probe{10, 37, 3, 3}, Probe{11, 37, 1, 1}, Probe{12, 37, 1, 1},
        Probe{12, 60, 6, 6}, Probe{18, 17, 6 + 16, 6}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

TEST_F(NormalShockScreensTest, MachTwoResultScreen) {
  choose("1", "2");
  runCalculator();
  EXPECT_EQ(row(1), "                  Wendrillo Normal Shock Function Calculator");
  EXPECT_EQ(row(3), "Air, English Engineering units (lbf, lbm)  k =  1.4");
  EXPECT_EQ(row(5), "│                       NORMAL SHOCK FUNCTIONS                          │");
  EXPECT_EQ(row(6), "├────────────────────────────────────┬──────────────────────────────────┤");
  EXPECT_EQ(row(7), "│                                    │     Isentropic Functions         │");
  EXPECT_EQ(row(8), "│ (1) Mx -------------- = 2          │      M ------------ = 2          │");
  EXPECT_EQ(row(9), "│ (2) My -------------- = .57735     │ (9)  A/A* --------- = 1.6875     │");
  EXPECT_EQ(row(11), "│ (4) py/px ----------- = 4.5        │ (11) T/To --------- = .55556     │");
  EXPECT_EQ(row(12), "│ (5) Poy/Pox = Ax*/Ay* = .72087     │ (12) rho/rhoo ----- = .23005     │");
  EXPECT_EQ(row(13), "│ (6) rhoy/rhox ------- = 2.6667     │ (13) w√(To)/APo --- = .31514     │");
  EXPECT_EQ(row(14), "│ (7) Vy/Vx ----------- = .375       │ (14) w√(To)/Ap ---- = 2.4658     │");
  EXPECT_EQ(row(15), "│ (8) (sy-sx)/cv ------ = .13092     │ (15) τ/τ* --------- = 1.1227     │");
  EXPECT_EQ(row(16), "└────────────────────────────────────┴──────────────────────────────────┘");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  // The isentropic heading in pair 4, the box title in bright white on pair 6's background.
  EXPECT_EQ(cell(7, 44).fg, 4);
  EXPECT_EQ(cell(7, 44).bg, 4);
  EXPECT_EQ(cell(5, 25).fg, 15);
  EXPECT_EQ(cell(5, 25).bg, 6);

  // Fifteen items: the unnumbered M of the isentropic column takes no number.
  EXPECT_EQ(state.results.length, 15);
  const char* labels[] = {"Mx", "My", "T/", "py/", "Po/",  "rhoy/", "V/",
                          "ds", "A/", "p/", "T/",  "rho/", "w/Po",  "w/p"};
  for (int item = 1; item <= 14; ++item)
    EXPECT_EQ(state.results.item(item).label, labels[item - 1]) << item;
  EXPECT_EQ(state.results.item(15).label, "\xE7/\xE7*");
  EXPECT_FLOAT_EQ(state.results.item(2).value, 0.57735f);
  EXPECT_FLOAT_EQ(state.results.item(4).value, 4.5f);
  EXPECT_FLOAT_EQ(state.results.item(8).value, 0.13092f);
  EXPECT_FLOAT_EQ(state.results.item(9).value, 1.6875f);
}

// Every option reaches Mx = 2 from its own ratio at k = 1.4, and the result screen shows the
// gas's k even when the working copy is stale (option 1 does not refresh it; the others do,
// or their solutions would be for k = 1.67).
TEST_F(NormalShockScreensTest, EveryOptionShowsTheGasK) {
  struct Case {
    const char* key;
    const char* value;
  };
  for (const Case& c : {Case{"1", "2"}, Case{"2", ".57735"}, Case{"3", "1.6875"}, Case{"4", "4.5"},
                        Case{"5", ".720874"}, Case{"6", "2.666667"}, Case{"7", ".375"}}) {
    SCOPED_TRACE(c.key);
    keys = MemoryBackend{};
    state.workingK = 1.67f;
    choose(c.key, c.value);
    runCalculator();
    EXPECT_EQ(row(3), "Air, English Engineering units (lbf, lbm)  k =  1.4");
    EXPECT_NEAR(state.normalShock.Mx, 2.0f, 2e-4f);
    EXPECT_EQ(state.results.item(1).value, 2.0f);
  }
}

TEST_F(NormalShockScreensTest, StagnationPressureRatioOneIsMachOneExactly) {
  choose("5", "1");
  runCalculator();
  EXPECT_EQ(state.normalShock.Mx, 1.0f);
  EXPECT_EQ(resultRow("(1) Mx"),
            "│ (1) Mx -------------- = 1          │      M ------------ = 1          │");
  EXPECT_EQ(resultRow("(8) (sy-sx)"),
            "│ (8) (sy-sx)/cv ------ = 0          │ (15) τ/τ* --------- = 1          │");
  for (int item = 2; item <= 7; ++item) EXPECT_EQ(state.results.item(item).value, 1.0f) << item;
}

// The infinite-Mx limits are refused (the screen is drawn again, no results); a value just
// inside is solved, with a large Mx.
TEST_F(NormalShockScreensTest, LimitsAreRefusedAndJustInsideAccepted) {
  const float k = 1.4f;
  struct Case {
    std::string key;
    std::string value;
    bool accepted;
    const char* hint;
  };
  const Case cases[] = {
      {"2", exactText(normalShockMinimumMy(k)), false,
       "My must be in the range of  .3779645  to 1"},
      {"2", ".378", true, ""},
      {"6", exactText(normalShockMaximumDensityRatio(k)), false,
       "rhoy/rhox must be in the range of 1 to  6"},
      {"6", "5.999", true, ""},
      {"7", exactText(normalShockMinimumVelocityRatio(k)), false,
       "Vy/Vx must be in the range of  .1666667  to 1"},
      {"7", ".16668", true, ""},
      {"5", "0", false, "Poy/Pox must be in the range of 0 to 1"},
      // Shocks whose temperature jump is past the largest single are refused; just below, the
      // jumps are computed without overflow.
      {"1", "3e19", false, "Mx must be greater than 1"},
      {"1", "1e19", true, ""},
      {"4", "1e38", true, ""},
      {"1", ".99", false, "Mx must be greater than 1"},
      {"3", ".5", false, "Ty/Tx must be greater than 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + c.value);
    keys = MemoryBackend{};
    state.normalShock = NormalShockState{};
    state.results.length = 0;
    choose(c.key, c.value);
    runCalculator();
    EXPECT_EQ(showsResults(), c.accepted);
    if (c.accepted) {
      EXPECT_GT(state.normalShock.Mx, 40.0f);
      EXPECT_EQ(state.results.length, 15);
    } else {
      EXPECT_EQ(row(3), c.hint);
      EXPECT_EQ(state.results.length, 0);
      EXPECT_EQ(state.normalShock.Mx, 1.0f);
    }
  }
}

// A given value of 1 is a shock of no strength for every option and gas: Mx = 1 exactly (not
// a hair below, which would show My above 1), and no entropy rise (not rounding noise).
TEST_F(NormalShockScreensTest, NoShockGivenFromAnySideIsMachOne) {
  for (float k : {1.4f, 1.1f, 1.3f, 1.67f, 1.05f}) {
    for (const char* key : {"1", "2", "3", "4", "5", "6", "7"}) {
      SCOPED_TRACE(std::string(key) + " k=" + std::to_string(k));
      keys = MemoryBackend{};
      state.gas.k = k;
      choose(key, "1");
      runCalculator();
      EXPECT_EQ(state.normalShock.Mx, 1.0f);
      EXPECT_EQ(resultRow("(2) My"),
                "│ (2) My -------------- = 1          │ (9)  A/A* --------- = 1          │");
      EXPECT_EQ(resultRow("(8) (sy-sx)").find("│ (8) (sy-sx)/cv ------ = 0          │"), 0u);
      EXPECT_EQ(state.results.item(8).value, 0.0f);
    }
  }
}

TEST_F(NormalShockScreensTest, MyEntryScreen) {
  choose("2", "2");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Normal Shock Function Calculator");
  // Asked again after the refused 2, without it.
  EXPECT_EQ(row(5), "My --------------- =(Input value or M1 thru M8) ?");
  // "Normal" belongs to the maker's colours on this screen only.
  EXPECT_EQ(cell(1, 12).fg, 7);
  EXPECT_EQ(cell(1, 12).bg, 4);
  EXPECT_EQ(cell(1, 18).fg, 6);
  EXPECT_EQ(cell(3, 1).fg, 14);
  EXPECT_EQ(cell(3, 1).bg, 4);
}

// Data number 16 does not exist (the unnumbered M row has none) and is asked again; 9 is A/A*.
TEST_F(NormalShockScreensTest, StoringItems) {
  choose("1", "2");
  keys.type("M");
  keys.typeLine("1");
  keys.typeLine("16");
  keys.typeLine("9");
  keys.type("M");
  keys.typeLine("2");
  keys.typeLine("2");
  runCalculator();
  EXPECT_EQ(state.memories[1].label, "A/");
  EXPECT_FLOAT_EQ(state.memories[1].value, 1.6875f);
  EXPECT_EQ(state.memories[2].label, "My");
  EXPECT_FLOAT_EQ(state.memories[2].value, 0.57735f);
  EXPECT_EQ(row(24).find("║A/ =  1.6875 "), 0u);
}

TEST_F(NormalShockScreensTest, RefusedDataNumberIsAskedAgain) {
  choose("1", "2");
  keys.type("M");
  keys.typeLine("1");
  keys.typeLine("16");
  runCalculator();
  EXPECT_EQ(row(21), "Which data number from the display above?");
  EXPECT_EQ(state.memories[1].label, "M1");
}

TEST_F(NormalShockScreensTest, Nomenclature) {
  // The introduction is in the main pair's foreground on this calculator's background.
  state.colours.pair(1) = ColourPair{9, 1};
  keys.type("L");
  runCalculator();
  EXPECT_EQ(row(1), "                 Wendrillo Normal Shock Function Calculator");
  EXPECT_EQ(row(3), "The normal shock function calculator models the 1-D, steady, discontinous,");
  EXPECT_EQ(row(8), " subscripts");
  EXPECT_EQ(row(13), " M = Mach Number                        V = Velocity");
  EXPECT_EQ(row(16), " cv = specific heat at constant volume");
  EXPECT_EQ(row(19), "press any key to continue");
  EXPECT_EQ(cell(3, 1).fg, 9);
  EXPECT_EQ(cell(3, 1).bg, 6);
  EXPECT_EQ(cell(6, 1).fg, 9);
  EXPECT_EQ(cell(8, 2).fg, 6);
}

TEST_F(NormalShockScreensTest, NomenclatureReturnsToTheMenu) {
  keys.type("Lx");
  runCalculator();
  EXPECT_EQ(row(7), "│                     NORMAL SHOCK FUNCTIONS                    │");
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

class ShownLimitTest : public testing::ScreenTest {};

// The density-ratio limit for air is shown as 6; typing that number is refused like the limit
// itself (it used to give Mx = 8192), and the next value is taken.
TEST_F(ShownLimitTest, DensityRatioAtTheShownLimitIsRefused) {
  keys.type("6");
  keys.typeLine("6");
  keys.typeLine("2");
  run([&] { runNormalShockCalculator(console, state); });
  ASSERT_EQ(state.results.length, 15);
  EXPECT_FLOAT_EQ(state.results.item(6).value, 2.0f);
}

}  // namespace
}  // namespace ventaro
