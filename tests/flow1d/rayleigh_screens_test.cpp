/*
 * Drives the Rayleigh calculator screens through scripted keys and checks the rendered rows, cell
 * colours and the results memory. Each test types a menu option and usually a value, runs
 * runRayleighCalculator on the fixture's console and state, then reads the screen back with row,
 * findRow and cell and inspects state.results. The shared state persists between runs within a
 * test: runAgain clears the keys and the results length but keeps the gas settings, so a test can
 * set k once and then run several entries. The tests cover the menu, the single- and two-column
 * result screens, range refusals, navigation to other screens, and finite output on extreme input.
 */
#include "flow1d/rayleigh_screens.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "console/number_format.hpp"
#include "flow1d/rayleigh.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

class RayleighScreensTest : public ScreenTest {
 protected:
  // Starts each run from a fresh key backend so that unread keys from an earlier run cannot leak
  // in. It also zeroes the results length so that length checks count only this run. The option
  // key is typed before the value line because the menu consumes it first.
  void runAgain(const std::string& option, const std::string& value) {
    keys = MemoryBackend{};
    state.results.length = 0;
    keys.type(option);
    keys.typeLine(value);
    run([&] { runRayleighCalculator(console, state); });
  }
  std::string resultRow(const std::string& start) const { return row(findRow(start)); }
  // Uses the memory prompt as the mark of a result screen; refusal screens lack it, and a found
  // row of 0 is read as absence.
  bool showsResults() const { return findRow("Press M for memory") != 0; }
};

// The menu has the two description lines and no units line, two empty rows under its title,
// and its table and nomenclature entries in pair 1's foreground on the calculator's background.
TEST_F(RayleighScreensTest, MenuRowsAndColours) {
  // No keys are typed, so the menu is what remains on the screen.
  run([&] { runRayleighCalculator(console, state); });
  EXPECT_EQ(row(1), "               Wendrillo Rayleigh Line Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(4), "        k = 1.4,   R = 53.34,   Gc = 32.174");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(7), "│                        RAYLEIGH FLOW FUNCTIONS                       │");
  EXPECT_EQ(row(8), "│                                                                      │");
  EXPECT_EQ(row(9), "│                                                                      │");
  EXPECT_EQ(row(10), "│        1. M given find functions     C. Arithmetic Calculator        │");
  EXPECT_EQ(row(15), "│        6. Po/Po* given                                               │");
  EXPECT_EQ(row(17), "Selection please!");
  // Each probe pairs a screen position with the colour indices expected there.
  struct Probe {
    int row, col, fg, bg;
  };
  for (const Probe& p :
       {Probe{1, 16, 7, 4}, Probe{1, 26, 10, 2}, Probe{7, 26, 15, 2}, Probe{10, 40, 2, 2},
        Probe{11, 40, 3, 3}, Probe{12, 40, 1, 2}, Probe{13, 40, 1, 2}, Probe{17, 17, 10 + 16, 2}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

TEST_F(RayleighScreensTest, MachTwoSingleScreen) {
  runAgain("1", "2");
  EXPECT_EQ(row(1), "   Wendrillo Rayleigh Line Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)  k =  1.4");
  EXPECT_EQ(row(5),
            "│            RAYLEIGH FUNCTIONS                                             │");
  EXPECT_EQ(row(7),
            "│                                         │   Isentropic Functions          │");
  EXPECT_EQ(row(8),
            "│ (1)   M ---------------- = 2            │      M ------------ = 2         │");
  EXPECT_EQ(row(9),
            "│ (2)   To/To* ----------- = .79339       │ (8)  A/A* --------- = 1.6875    │");
  EXPECT_EQ(row(10),
            "│ (3)   T/T* ------------- = .52893       │ (9)  p/Po --------- = .1278     │");
  EXPECT_EQ(row(11),
            "│ (4)   V/V* ------------- = 1.4545       │ (10) T/To --------- = .55556    │");
  EXPECT_EQ(row(12),
            "│ (5)   p/p* ------------- = .36364       │ (11) rho/rhoo ----- = .23005    │");
  EXPECT_EQ(row(13),
            "│ (6)   Po/Po* ----------- = 1.5031       │ (12) w√(To)/APo --- = .31514    │");
  EXPECT_EQ(row(14),
            "│ (7)   (s-s*)/cv -------- =-.48703       │ (13) w√(To)/Ap ---- = 2.4658    │");
  EXPECT_EQ(row(15),
            "│                                         │ (14) τ/τ* --------- = 1.1227    │");
  // Fourteen entries: seven Rayleigh functions in items 1 to 7 and seven isentropic ones in items
  // 8 to 14, in screen order.
  EXPECT_EQ(state.results.length, 14);
  const char* labels[] = {"M",    "To/",  "T/T*", "V/V*", "p/p*", "Po/", "ds/cv",
                          "A/A*", "p/Po", "T/",   "rho/", "w/Po", "w/p"};
  for (int item = 1; item <= 13; ++item)
    EXPECT_EQ(state.results.item(item).label, labels[item - 1]) << item;
  // The fourteenth label is compared as raw bytes, apart from the plain labels above.
  EXPECT_EQ(state.results.item(14).label, "\xE7/\xE7*");
}

// At rest the entropy shows the infinity marker, as the table writes it.
TEST_F(RayleighScreensTest, StagnantGas) {
  // At M = 0, p/p* equals k + 1 (2.4 for air), and Po/Po* sits at its low-Mach limit of about
  // 1.2679.
  runAgain("1", "0");
  EXPECT_EQ(resultRow("(5)   p/p*").find("│ (5)   p/p* ------------- = 2.4          │"), 0u);
  EXPECT_EQ(resultRow("(6)   Po/Po*").find("│ (6)   Po/Po* ----------- = 1.2679       │"), 0u);
  EXPECT_EQ(resultRow("(7)   (s-s*)").find("│ (7)   (s-s*)/cv -------- = 9.9E+37      │"), 0u);
  // The memory holds the marker value itself, which the screen prints as 9.9E+37.
  EXPECT_EQ(state.results.item(7).value, kInfiniteRatio);
}

TEST_F(RayleighScreensTest, StagnationTemperatureGivesOneOrTwoSolutions) {
  // Because 0.8 lies above (k^2-1)/k^2 (0.96/1.96 ≈ 0.4898 for air), two solutions exist. Items 1
  // to 7 hold the low-Mach column and items 8 to 14 the high-Mach column, with the same labels.
  runAgain("2", ".8");
  EXPECT_EQ(row(1), "            Wendrillo Rayleigh Line Function Calculator");
  EXPECT_EQ(row(5), "│                        RAYLEIGH FUNCTIONS                  │");
  EXPECT_EQ(row(6), "│                                                            │");
  EXPECT_EQ(row(7), "│                           low mach     high mach           │");
  EXPECT_EQ(row(8), "│ (1)    M ---------------- = .58305      1.9674      (8)    │");
  EXPECT_EQ(row(9), "│ (2)    To/To* ----------- = .8          .8          (9)    │");
  EXPECT_EQ(row(14), "│ (7)    (s-s*)/cv -------- =-.34371     -.46627      (14)   │");
  EXPECT_EQ(row(15), "└────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(cell(7, 29).fg, 1);  // pair 1's foreground on the calculator's background
  EXPECT_EQ(cell(7, 29).bg, 2);
  EXPECT_EQ(state.results.length, 14);
  const char* labels[] = {"M", "To/", "T/", "V/", "p/", "Po/", "ds/cv"};
  for (int item = 1; item <= 7; ++item) {
    EXPECT_EQ(state.results.item(item).label, labels[item - 1]) << item;
    EXPECT_EQ(state.results.item(item + 7).label, labels[item - 1]) << item;
  }

  // Below (k^2-1)/k^2 there is no high-Mach state: the single screen with the low one.
  runAgain("2", ".2");
  // A single-solution screen still fills all fourteen items, the isentropic ones included.
  EXPECT_EQ(state.results.length, 14);
  EXPECT_EQ(resultRow("(1)   M").find("│ (1)   M ---------------- = .21651"), 0u);
}

// Po/Po* at or above its limit at M = 0 has the high-Mach solution only.
TEST_F(RayleighScreensTest, StagnationPressureAboveTheLimitShowsTheHighMach) {
  // A value of 1.5 exceeds the M = 0 limit of 1.26788, so only the supersonic solution exists.
  // Item 1 therefore holds a Mach number above 1.
  runAgain("6", "1.5");
  EXPECT_EQ(row(1), "   Wendrillo Rayleigh Line Function Calculator");
  EXPECT_EQ(resultRow("(6)   Po/Po*").find("│ (6)   Po/Po* ----------- = 1.5 "), 0u);
  EXPECT_GT(state.results.item(1).value, 1.0f);
  // At P = 1 both branches meet at the sonic state, so the two columns read 1.
  runAgain("6", "1");
  EXPECT_EQ(resultRow("(1)    M"),
            "│ (1)    M ---------------- = 1           1           (8)    │");
}

// The largest T/T* as its hint shows it was refused where the hint rounds up (k = 1.1, 1.3,
// 1.33, 1.67); it is the limit, and gives 1/sqrt(k) in both columns.
TEST_F(RayleighScreensTest, LargestTemperatureAsShownIsTheLimit) {
  for (float k : {1.1f, 1.3f, 1.33f, 1.4f, 1.67f}) {
    SCOPED_TRACE(k);
    // The value of k is set on the shared state before runAgain, which leaves gas settings
    // untouched. The entry is then checked against that gas's limit.
    state.gas.k = k;
    // This is the limit as the refusal hint prints it, rounded. Typing exactly this text must be
    // accepted even where the rounding lands above the true limit.
    const std::string shown = formatNumberInText(rayleighTemperatureLimit(k));
    runAgain("3", shown);
    ASSERT_TRUE(showsResults());
    EXPECT_EQ(state.results.length, 14);
    const float expected = 1.0f / std::sqrt(k);
    EXPECT_NEAR(state.results.item(1).value, expected, 0.00001f);
    // At the limit both roots coincide, so item 1 and item 8 hold the same value.
    EXPECT_EQ(state.results.item(1).value, state.results.item(8).value);
  }
}

TEST_F(RayleighScreensTest, EntryScreensAndRefusals) {
  // For air the T/T* limit is (k+1)^2/(4k) = 5.76/5.6 = 1.028571, so 1.03 is refused.
  runAgain("3", "1.03");
  EXPECT_EQ(row(1), "Wendrillo Rayleigh Line Function Calculator");
  EXPECT_EQ(row(3), "T/T* must be in the range of 0 to  1.028571");
  EXPECT_FALSE(showsResults());
  // The V/V* limit (k+1)/k = 2.4/1.4 = 1.714286 is itself refused, so this range is open at the
  // top.
  runAgain("4", formatNumberInText(rayleighVelocityLimit(1.4f)));
  EXPECT_EQ(row(3), "V/V* must be in the range of 0 to  1.714286");
  EXPECT_FALSE(showsResults());
  runAgain("4", "0");
  EXPECT_TRUE(showsResults());
  EXPECT_EQ(state.results.item(1).value, 0.0f);
  // By contrast, p/p* = k + 1 = 2.4 is accepted and gives M = 0, while 2.41 is refused.
  runAgain("5", "2.4");
  EXPECT_TRUE(showsResults());
  EXPECT_EQ(state.results.item(1).value, 0.0f);
  runAgain("5", "2.41");
  EXPECT_EQ(row(3), "p/p* must be in the range of 0 to  2.4");
  EXPECT_FALSE(showsResults());
  runAgain("1", "-1");
  EXPECT_EQ(row(3), "Mach number must be positive");
  EXPECT_FALSE(showsResults());
}

TEST_F(RayleighScreensTest, NomenclatureAndTableAreReached) {
  // Only a menu key is typed, with no value line, because these entries open other screens rather
  // than prompting for a number.
  keys.type("L");
  run([&] { runRayleighCalculator(console, state); });
  EXPECT_EQ(row(1), "               Wendrillo Rayleigh Line Function Calculator");
  EXPECT_EQ(row(3), "Rayleigh Line flow models 1-D, frictionless, constant area, non-adiabatic,");
  EXPECT_EQ(row(9), "subscripts");
  EXPECT_EQ(row(16), " M = V/a = Mach Number                  V = Velocity");
  EXPECT_EQ(row(20), "press any key to continue");

  // The keys are reset by hand here; the results are not touched, since these screens produce
  // none.
  keys = MemoryBackend{};
  keys.type("C");
  run([&] { runRayleighCalculator(console, state); });
  EXPECT_EQ(row(1), std::string(29, ' ') + "Wendrillo Calculator");

  keys = MemoryBackend{};
  keys.type("F");
  run([&] { runRayleighCalculator(console, state); });
  EXPECT_EQ(row(1), "       Wendrillo Rayleigh Line Function Generation");
}

// Extreme values typed into every option end (with results, a refusal or a failure line) and
// never put a non-finite number on the screen.
TEST_F(RayleighScreensTest, ExtremeValuesShowOnlyFiniteNumbers) {
  // The loop covers every option against eleven values. These include the smallest subnormal,
  // values next to 1 on either side, and values near the largest float.
  for (const char* key : {"1", "2", "3", "4", "5", "6"}) {
    for (const char* value : {"1E-45", "1E-30", "1E-07", ".5", ".9999999", "1", "1.0000001", "2",
                              "1E+07", "1E+30", "3.4E+38"}) {
      SCOPED_TRACE(std::string(key) + " " + value);
      runAgain(key, value);
      for (int r = 1; r <= 22; ++r) {
        std::string text = row(r);
        // Rows are lowercased so that "NaN", "INF" and other casings are all caught by the
        // lowercase searches.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_EQ(text.find("nan"), std::string::npos) << row(r);
        ASSERT_EQ(text.find("inf"), std::string::npos) << row(r);
      }
    }
  }
}

}  // namespace
}  // namespace ventaro
