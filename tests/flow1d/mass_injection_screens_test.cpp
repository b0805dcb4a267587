#include "flow1d/mass_injection_screens.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/number_format.hpp"
#include "flow1d/mass_injection.hpp"
#include "shell/screen.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

class MassInjectionScreensTest : public ScreenTest {
 protected:
  void choose(const std::string& option, const std::string& value) {
    keys.type(option);
    keys.typeLine(value);
  }
  void runCalculator() {
    run([&] { runMassInjectionCalculator(console, state); });
  }
  std::string resultRow(const std::string& start) const { return row(findRow(start)); }
  bool showsResults() const { return findRow("Press M for memory") != 0; }
  bool showsNonFinite() const {
    for (int r = 1; r <= Console::kRows; ++r) {
      const std::string text = row(r);
      if (text.find("NaN") != std::string::npos || text.find("inf") != std::string::npos)
        return true;
    }
    return false;
  }
};

TEST_F(MassInjectionScreensTest, MenuRowsAndColours) {
  runCalculator();
  EXPECT_EQ(row(1), "               Wendrillo Injection Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(4), "        k = 1.4,   R = 53.34,   Gc = 32.174");
  EXPECT_EQ(row(6), "         y =  0   injected flow perpendicular to main flow");
  EXPECT_EQ(row(8), "│                     INJECTION FUNCTIONS                              │");
  EXPECT_EQ(row(9), "│                                                                      │");
  EXPECT_EQ(row(10), "│        1. M given find functions     C. Arithmetic Calculator        │");
  EXPECT_EQ(row(14), "│        5. p/p* given                 Y. Change y                     │");
  EXPECT_EQ(row(15), "│        6. Po/Po* given                                               │");
  EXPECT_EQ(row(18), "Selection please!");
  struct Probe {
    int row, col, fg, bg;
  };
  // The maker in 7 on 4; the title in 15 on pair 12's background; C and E in pairs 2 and 3;
  // F and L in pair 1's foreground on pair 12's background; Y in pair 12; a blinking "!".
  for (const Probe& p :
       {Probe{1, 16, 7, 4}, Probe{1, 30, 12, 4}, Probe{8, 23, 15, 4}, Probe{10, 10, 12, 4},
        Probe{10, 40, 2, 2}, Probe{11, 40, 3, 3}, Probe{12, 40, 1, 4}, Probe{13, 40, 1, 4},
        Probe{14, 40, 12, 4}, Probe{18, 17, 12 + 16, 4}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

// "Y" switches the model and switches it back; every entry starts again from y = 0.
TEST_F(MassInjectionScreensTest, YSwitchesAndResetsOnEntry) {
  keys.type("Y");
  runCalculator();
  EXPECT_EQ(row(6), "         y =  1   Vx of injected flow equal to V of main flow");
  keys.type("YYE");
  runCalculator();
  EXPECT_EQ(row(6), "         y =  0   injected flow perpendicular to main flow");
  keys.type("YE");
  runCalculator();
  runCalculator();
  EXPECT_EQ(row(6), "         y =  0   injected flow perpendicular to main flow");
}

TEST_F(MassInjectionScreensTest, TwoSolutionScreen) {
  choose("2", ".9");
  runCalculator();
  EXPECT_EQ(row(1), "            Wendrillo Injection Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)  k =  1.4");
  EXPECT_EQ(row(5), "│                             INJECTION FUNCTIONS             │");
  EXPECT_EQ(row(7), "│   y =  0   injected flow V perpendicular to main flow       │");
  EXPECT_EQ(row(8), "├─────────────────────────────────────────┬───────────────────┤");
  EXPECT_EQ(row(9), "│                           subsonic      │supersonic         │");
  EXPECT_EQ(row(10), "│ (1)    M ---------------- = .59188      │  1.9194     (8)   │");
  EXPECT_EQ(row(16), "│ (7)    (s-s*)/cv -------- =-.030112     │ -.14073     (14)  │");
  EXPECT_EQ(row(17), "└─────────────────────────────────────────┴───────────────────┘");
  EXPECT_EQ(state.results.length, 14);
  EXPECT_EQ(state.results.item(2).label, "w/w*");
  EXPECT_EQ(state.results.item(7).label, "ds/cv");
  EXPECT_EQ(state.results.item(8).label, "M");
  EXPECT_FLOAT_EQ(state.results.item(8).value, 1.9194f);
  EXPECT_EQ(state.results.item(13).label, "Po/");
  // Headings in pair 1's foreground on pair 12's background.
  EXPECT_EQ(cell(9, 30).fg, 1);
  EXPECT_EQ(cell(9, 30).bg, 4);
}

// Without a supersonic root (w/w* at or below sqrt(k^2-1)/k) the single-solution screen shows
// the subsonic state beside its isentropic functions.
TEST_F(MassInjectionScreensTest, SingleSolutionScreen) {
  choose("2", ".5");
  runCalculator();
  EXPECT_EQ(row(1), "   Wendrillo Injection Function Calculator");
  EXPECT_EQ(row(5),
            "│       INJECTION FUNCTIONS                                                 │");
  EXPECT_EQ(row(6),
            "│ y =  0  inj flow perp to main V                                           │");
  EXPECT_EQ(row(7),
            "├─────────────────────────────────────────┬─────────────────────────────────┤");
  EXPECT_EQ(row(8),
            "│                                         │   Isentropic Functions          │");
  EXPECT_EQ(row(9),
            "│ (1)    M ---------------- = .24608      │      M ------------ = .24608    │");
  EXPECT_EQ(row(10),
            "│ (2)    w/w* ------------- = .5          │ (8)  A/A* --------- = 2.4382    │");
  EXPECT_EQ(row(16),
            "│                                         │ (14) τ/τ* --------- = 2         │");
  EXPECT_EQ(state.results.length, 14);
  EXPECT_EQ(state.results.item(8).label, "A/A*");
  EXPECT_EQ(state.results.item(9).label, "p/Po");
  EXPECT_EQ(state.results.item(10).label, "T/To");
  EXPECT_EQ(state.results.item(11).label, "rho/");
  EXPECT_EQ(state.results.item(14).label, kImpulseText);
  // "Isentropic Functions" in pair 4's foreground on pair 12's background.
  EXPECT_EQ(cell(8, 50).fg, 4);
  EXPECT_EQ(cell(8, 50).bg, 4);
}

// Po/Po* given, y = 0: above its value at rest only the supersonic root, alone.
TEST_F(MassInjectionScreensTest, StagnationPressureFigures) {
  choose("6", "1.3");
  runCalculator();
  EXPECT_EQ(resultRow("(1)    M"),
            "│ (1)    M ---------------- = 1.7802      │      M ------------ = 1.7802    │");
  choose("6", "1.05");
  runCalculator();
  EXPECT_EQ(resultRow("(1)    M"),
            "│ (1)    M ---------------- = .67634      │  1.321      (8)   │");
}

// With y = 1 Po is constant: a message, a key, and nothing computed.
TEST_F(MassInjectionScreensTest, StagnationPressureWithEqualVelocity) {
  state.results.length = 3;
  keys.type("Y6");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Injection Function Calculator");
  EXPECT_EQ(row(3), "Po is constant for y=1");
  EXPECT_EQ(row(5), "press any key");
  EXPECT_EQ(state.results.length, 3);
}

// Ranges: a refused value draws the screen again; the bounds that are values at M = 0 are
// accepted as they are shown in the hint; the V/V* limit is refused.
TEST_F(MassInjectionScreensTest, EntryBounds) {
  const float k = state.gas.k;
  choose("4", formatNumberInText(injectionVelocityRatioLimit(k)));
  runCalculator();
  EXPECT_FALSE(showsResults());
  EXPECT_EQ(row(3), "V/V* must be in the range of 0 to  2.44949");
  EXPECT_EQ(cell(3, 1).fg, 14);
  EXPECT_EQ(cell(3, 1).bg, 4);

  choose("3", formatNumberInText(injectionTemperatureRatioLimit(k)));
  runCalculator();
  EXPECT_EQ(resultRow("(1)    M"),
            "│ (1)    M ---------------- = 0           │      M ------------ = 0         │");

  // The isentropic-injection p/p* bound, typed as the hint shows it, is M = 0.
  keys.type("Y");
  const std::string shown = formatNumberInText(injectionPressureRatioLimit(k, 1.0f));
  choose("5", shown);
  runCalculator();
  EXPECT_EQ(resultRow("(1)    M"),
            "│ (1)    M ---------------- = 0           │      M ------------ = 0         │");
}

// "E" in value entry is 0: M = 0 and V/V* = 0 are states at rest, w/w* = 0 is refused.
TEST_F(MassInjectionScreensTest, ZeroEntries) {
  choose("1", "E");
  runCalculator();
  EXPECT_TRUE(showsResults());
  EXPECT_EQ(resultRow("(3)    T/T*"),
            "│ (3)    T/T* ------------- = 1.2         │ (9)  p/Po --------- = 1         │");
  choose("2", "E");
  runCalculator();
  EXPECT_FALSE(showsResults());
  EXPECT_EQ(row(3), "w/w* must be in the range of 0 to 1");
}

// Extreme Mach numbers show finite values and keep the box whole.
TEST_F(MassInjectionScreensTest, ExtremeMachNumbersStayFinite) {
  for (const char* M : {"1e30", "3e38", "1e-30"}) {
    choose("1", M);
    runCalculator();
    EXPECT_TRUE(showsResults()) << M;
    EXPECT_FALSE(showsNonFinite()) << M;
    EXPECT_EQ(row(17).substr(0, 3), "└") << M;
  }
}

TEST_F(MassInjectionScreensTest, Nomenclature) {
  keys.type("L");
  runCalculator();
  EXPECT_EQ(row(1), "               Wendrillo Injection Function Calculator");
  EXPECT_EQ(row(3), "Injection flow models 1-D, mass change, frictionless, constant area,");
  EXPECT_EQ(row(8), "generalized flow for variable y.");
  EXPECT_EQ(row(14), "* - the M = 1 state reached by mass flow change along the Injection Line");
  EXPECT_EQ(row(18),
            " w = mass flowrate                      y = ratio of Vx of injected to V of flow");
  EXPECT_EQ(row(21), "press any key to continue");
}

}  // namespace
}  // namespace ventaro
