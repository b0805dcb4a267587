#include "flow2d/oblique_shock_screens.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/normal_shock.hpp"
#include "flow2d/oblique_shock.hpp"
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

class WedgeScreensTest : public ScreenTest {
 protected:
  // An option key and its two values.
  void choose(const std::string& option, const std::string& first, const std::string& second) {
    keys.type(option);
    keys.typeLine(first);
    keys.typeLine(second);
  }
  void runCalculator() {
    run([&] { runWedgeObliqueCalculator(console, state); });
  }
  std::string resultRow(const std::string& start) const { return row(findRow(start)); }
  bool showsResults() const { return findRow("Press M for memory") != 0; }
  // The column where a text starts on a row (rows read as UTF-8), or 0.
  int columnOf(int r, const std::string& text) const {
    const std::string line = row(r);
    const std::size_t at = line.find(text);
    if (at == std::string::npos) return 0;
    int column = 1;
    for (std::size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column;
  }
};

TEST_F(WedgeScreensTest, MenuRowsAndColours) {
  runCalculator();
  EXPECT_EQ(row(1), "           Wendrillo Wedge Oblique Shock Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(4), "        k = 1.4,   R = 53.34,   Gc = 32.174");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "┌──────────────────────────────────────────────────────────────────────┐");
  EXPECT_EQ(row(7), "│                       OBLIQUE SHOCK FUNCTIONS                        │");
  EXPECT_EQ(row(8), "│                                                                      │");
  EXPECT_EQ(row(9), "│        1. M1, σ given                T. σ, δ given                   │");
  EXPECT_EQ(row(10), "│        2. M1, δ given                U. σ, p2/p1 given               │");
  EXPECT_EQ(row(14), "│        6. M1, rho2/rho1 given        Y. Po2/Po1, δ given             │");
  EXPECT_EQ(row(17), "│        9. M2, T2/T1 given            E. Exit to Main Menu            │");
  EXPECT_EQ(row(18), "│                                      L. List Nomenclature            │");
  EXPECT_EQ(row(19), "└──────────────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(row(20), "Selection please!");
  struct Probe {
    int row, col, fg, bg;
  };
  for (const Probe& p : {Probe{1, 12, 7, 4}, Probe{1, 22, 7, 7}, Probe{7, 25, 15, 7},
                         Probe{9, 10, 7, 7}, Probe{9, 40, 7, 7}, Probe{16, 40, 2, 2},
                         Probe{17, 40, 3, 3}, Probe{18, 40, 1, 1}, Probe{20, 17, 7 + 16, 7}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

// Option 2 at M1 = 2, delta = 10: weak shock on the left, strong on the right, 18 items.
TEST_F(WedgeScreensTest, TwoSolutionScreen) {
  choose("2", "2", "10");
  runCalculator();
  EXPECT_EQ(row(1), "           Wendrillo Wedge Oblique Shock Function Calculator");
  EXPECT_EQ(row(3), "Air, English Engineering units (lbf, lbm)  k =  1.4");
  EXPECT_EQ(row(4), "                       δ and σ are in degrees");
  EXPECT_EQ(row(6), "┌──────────────────────────────────────────────────────────────────────────┐");
  EXPECT_EQ(row(7), "│                     OBLIQUE SHOCK FUNCTIONS                              │");
  EXPECT_EQ(row(8), "├────────────────────────────────────┬─────────────────────────────────────┤");
  EXPECT_EQ(row(9), "│         Weak Oblique               │        Strong Oblique               │");
  EXPECT_EQ(row(10),
            "│ (1) M1 -------------- = 2          │(10)  M1 -------------- = 2          │");
  EXPECT_EQ(row(11),
            "│ (2) M2 -------------- = 1.6405     │(11)  M2 -------------- = .6037      │");
  EXPECT_EQ(row(13),
            "│ (4) p2/p1 ----------- = 1.7066     │(13)  p2/p1 ----------- = 4.4438     │");
  EXPECT_EQ(row(14),
            "│ (5) Po2/Po1 --------- = .98464     │(14)  Po2/Po1 --------- = .72652     │");
  EXPECT_EQ(row(16),
            "│ (7) δ --------------- = 10         │(16)  δ --------------- = 10         │");
  EXPECT_EQ(row(17),
            "│ (8) σ --------------- = 39.314     │(17)  σ --------------- = 83.7       │");
  EXPECT_EQ(row(18),
            "│ (9) (s2-s1)/cv ------ = .00619     │(18)  (s2-s1)/cv ------ = .1278      │");
  EXPECT_EQ(row(19),
            "└────────────────────────────────────┴─────────────────────────────────────┘");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  // Both headings in the main pair's foreground on the calculator's background.
  EXPECT_EQ(cell(9, 12).fg, 1);
  EXPECT_EQ(cell(9, 12).bg, 7);
  EXPECT_EQ(cell(9, 50).fg, 1);
  EXPECT_EQ(cell(9, 50).bg, 7);
  EXPECT_EQ(cell(7, 23).fg, 15);

  EXPECT_EQ(state.results.length, 18);
  const std::vector<std::string> labels = {"M1",    "M2",   "T2/",  "p2/", "Po2/",
                                           "rho2/", "\xEB", "\xE5", "ds"};
  for (int item = 1; item <= 9; ++item) {
    EXPECT_EQ(state.results.item(item).label, labels[static_cast<std::size_t>(item - 1)]);
    EXPECT_EQ(state.results.item(item + 9).label, labels[static_cast<std::size_t>(item - 1)]);
  }
  EXPECT_FLOAT_EQ(state.results.item(8).value, 39.314f);
  EXPECT_FLOAT_EQ(state.results.item(17).value, 83.7f);
  // The shared shock record holds the normal components of the strong shock, solved last.
  EXPECT_NEAR(state.normalShock.Mx, 2.0f * std::sin(83.70008f * 3.14159265f / 180.0f), 1e-5f);
  EXPECT_NEAR(state.normalShock.pressureRatio, 4.4438f, 1e-4f);
}

// Option 1 at M1 = 2, sigma = 40: one weak shock of 10.623 degrees.
TEST_F(WedgeScreensTest, SingleSolutionScreen) {
  choose("1", "2", "40");
  runCalculator();
  EXPECT_EQ(row(1), "            Wendrillo Wedge Oblique Shock Function Calculator");
  EXPECT_EQ(row(3), "Air, English Engineering units (lbf, lbm)  k =  1.4");
  EXPECT_EQ(row(4), "                       δ and σ are in degrees");
  EXPECT_EQ(row(5), "┌─────────────────────────────────────────────────────────────────────────┐");
  EXPECT_EQ(row(6), "│                     OBLIQUE SHOCK FUNCTIONS                             │");
  EXPECT_EQ(row(7), "│                                                                         │");
  EXPECT_EQ(row(8), "│                          Weak Oblique                                   │");
  EXPECT_EQ(row(9), "│                                                                         │");
  EXPECT_EQ(row(10), "│  (1)  M1 -------------- = 2       (5)  Po2/Po1 ----------- = .98179     │");
  EXPECT_EQ(row(11), "│  (2)  M2 -------------- = 1.6173  (6)  rho2/rho1 --------- = 1.4906     │");
  EXPECT_EQ(row(12), "│  (3)  T2/T1 ----------- = 1.1818  (7)  δ ----------------- = 10.623     │");
  EXPECT_EQ(row(13), "│  (4)  p2/p1 ----------- = 1.7615  (8)  σ ----------------- = 40         │");
  EXPECT_EQ(row(14), "│                                   (9)  (s2-s1)/cv -------- = .0073506   │");
  EXPECT_EQ(row(15), "└─────────────────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(cell(8, 28).fg, 1);
  EXPECT_EQ(cell(8, 28).bg, 7);
  EXPECT_EQ(state.results.length, 9);
  EXPECT_EQ(state.results.item(7).label, "\xEB");
  EXPECT_FLOAT_EQ(state.results.item(7).value, 10.623f);
  EXPECT_NEAR(state.normalShock.Mx, 1.2855752f, 1e-6f);
}

// The label is "Strong Oblique" exactly when sigma lies above sigma_m (64.669 at M1 = 2). The
// re-solved cubic it came from had mislabelled the shocks below, or found "no two solutions"
// and sent the user to option 2.
TEST_F(WedgeScreensTest, LabelByShockAngle) {
  struct Case {
    const char* M1;
    const char* sigma;
    const char* label;
  };
  for (const Case& c :
       {Case{"2", "83.7", "Strong Oblique"}, Case{"2", "64.62", "Weak Oblique"},
        Case{"2", "64.66", "Weak Oblique"}, Case{"2", "64.68", "Strong Oblique"},
        Case{"2", "30.01", "Weak Oblique"}, Case{"2", "89.99", "Strong Oblique"},
        Case{"3", "19.47122", "Weak Oblique"}, Case{"10", "5.745", "Weak Oblique"}}) {
    SCOPED_TRACE(std::string(c.M1) + " " + c.sigma);
    keys = MemoryBackend{};
    choose("1", c.M1, c.sigma);
    runCalculator();
    ASSERT_TRUE(showsResults());
    EXPECT_EQ(columnOf(8, c.label), 28);
    EXPECT_EQ(findRow("Two solutions do not exist"), 0);
  }
}

// No deflection: the Mach wave (sigma = mu) and the normal shock (sigma = 90); the cubic's
// double root had been shown in both columns, or, at small angles, the dialogue had looped
// into option 2.
TEST_F(WedgeScreensTest, NoAndSmallDeflection) {
  choose("2", "2", "0");
  runCalculator();
  EXPECT_EQ(resultRow(" (2) M2"),
            "│ (2) M2 -------------- = 2          │(11)  M2 -------------- = .57735     │");
  EXPECT_EQ(resultRow(" (4) p2/p1"),
            "│ (4) p2/p1 ----------- = 1          │(13)  p2/p1 ----------- = 4.5        │");
  EXPECT_EQ(resultRow(" (8) σ"),
            "│ (8) σ --------------- = 30         │(17)  σ --------------- = 90         │");
  for (const char* M1 : {"1.2", "5", "50"}) {
    keys = MemoryBackend{};
    choose("2", M1, ".01");
    runCalculator();
    EXPECT_TRUE(showsResults()) << M1;
    EXPECT_EQ(findRow("Two solutions do not exist"), 0) << M1;
  }
}

// The top of the ratio ranges is the normal shock of M1 (sigma = 90, no deflection, M2 = My),
// labelled strong; it had shown delta = 180 and M2 = -.4152, or values that were not numbers.
TEST_F(WedgeScreensTest, NormalShockAtTheTopOfTheRange) {
  choose("3", "2", "4.5");
  runCalculator();
  ASSERT_TRUE(showsResults());
  EXPECT_EQ(columnOf(findRow("  (2)  M2"), "(2)  M2 -------------- = .57735 "), 4);
  EXPECT_EQ(columnOf(findRow("  (3)  T2/T1"), "(7)  δ ----------------- = 0 "), 37);
  EXPECT_EQ(columnOf(findRow("  (4)  p2/p1"), "(8)  σ ----------------- = 90 "), 37);
  EXPECT_EQ(columnOf(8, "Strong Oblique"), 28);
  // The largest density ratio as typed from its range text, and one float above the smallest
  // Po2/Po1: a shock a rounding away from normal (the Newton root had come out above M1, NaN).
  const std::vector<std::pair<std::string, std::string>> edges = {
      {"6", exactText(normalShockRelations(1.4f, 2.0f).densityRatio)},
      {"4",
       exactText(std::nextafter(normalShockRelations(1.4f, 2.0f).stagnationPressureRatio, 1.0f))}};
  for (const auto& [option, value] : edges) {
    SCOPED_TRACE(option);
    keys = MemoryBackend{};
    choose(option, "2", value);
    runCalculator();
    ASSERT_TRUE(showsResults());
    EXPECT_EQ(findRow("NaN"), 0);
    EXPECT_EQ(columnOf(8, "Strong Oblique"), 28);
    EXPECT_EQ(state.results.item(2).value, 0.57735f);
    EXPECT_GT(state.results.item(8).value, 89.9f);
    EXPECT_GE(state.results.item(7).value, 0.0f);
    EXPECT_LT(state.results.item(7).value, 0.1f);
  }
}

// Po2/Po1 = 1 is no shock: the Mach wave of M1 (options 4 and V); the Newton solver had cycled
// or returned Mx below 1 near it.
TEST_F(WedgeScreensTest, NoLossOfStagnationPressureIsTheMachWave) {
  choose("4", "2", "1");
  runCalculator();
  EXPECT_EQ(columnOf(findRow("  (2)  M2"), "(2)  M2 -------------- = 2 "), 4);
  EXPECT_EQ(columnOf(findRow("  (4)  p2/p1"), "(8)  σ ----------------- = 30 "), 37);
  EXPECT_EQ(columnOf(8, "Weak Oblique"), 28);
  keys = MemoryBackend{};
  state.gas.k = 1.67f;
  choose("V", "40", ".99999");
  runCalculator();
  EXPECT_TRUE(showsResults());
  EXPECT_EQ(row(3), "Air, English Engineering units (lbf, lbm)  k =  1.67");
}

// The refusals of the option table: the message (if any) and the prompt asked again on the
// same screen, after the range text again where the table says so.
TEST_F(WedgeScreensTest, SecondEntryRefusals) {
  struct Case {
    const char* option;
    const char* first;
    const char* refused;
    const char* hint;     // the start of the second range text ("" : none)
    const char* message;  // "" : none
    int hints;            // how often the range text stands on the screen
  };
  const Case cases[] = {
      {"1", "2", "20", "σ must be greater than  30  and less than 90 degrees", "", 2},
      {"2", "2", "-1", "The maximum δ for an attached oblique is  22.97353",
       "δs less than 0 have no meaning", 1},
      {"2", "2", "23", "The maximum δ for an attached oblique is  22.97353", "", 1},
      {"3", "2", "4.6", "p2/p1 must be in the range of 1 to  4.5", "", 1},
      {"4", "2", "1.1", "Po2/Po1 must be greater than  .7208738  and less than 1",
       "Po2/Po1 must be less than 1", 1},
      {"5", "2", ".5", "T2/T1 must be greater than 1 and less than  1.6875",
       "T2/T1 must be greater than 1.", 1},
      {"6", "2", "3", "The maximum rho2/rho1 is  2.666667",
       "INVALID INPUT; PLEASE REENTER ( 1 <= roy/rox <=  2.666667  )", 1},
      {"7", "2", "1", "p2/p1 must be greater than  1", "p2/p1 must be greater than  1", 2},
      {"8", "2", "1", "Po2/Po1 must be greater than 0 and less than  1",
       "Po2/Po1 must be less than  1", 1},
      {"9", ".5", "1", "T2/T1 must be less than infinity and greater than  2.",
       "T2/T1 must be greater than  2.", 1},
      {"T", "40", "50", "", "0 < δ < σ", 0},
      {"U", "40", ".5", "p2/p1 must be greater than 1", "p2/p1 must be greater than 1.", 3},
      {"V", "40", "2", "Po2/Po1 must be greater than 0 and less than 1",
       "Po2/Po1 must be less than 1.", 2},
      {"W", "40", ".5", "T2/T1 must be greater than 1", "T2/T1 must be greater than 1", 3},
      {"X", "3", "21", "The maximum value of δ is  20.92", "", 2},
      {"X", "3", "0", "The maximum value of δ is  20.92", "δ must be greater than 0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.refused);
    keys = MemoryBackend{};
    choose(c.option, c.first, c.refused);
    keys.type(" ");  // the key the refusals that wait for one take
    runCalculator();
    EXPECT_FALSE(showsResults());
    // Still on the option's screen, asking for the second value again.
    EXPECT_EQ(row(1), "Wendrillo Wedge Oblique Shock Function Calculator");
    const std::string last = row(console.row());
    EXPECT_NE(last.find("(Input value or M1 thru M8) ?"), std::string::npos) << last;
    int hints = 0;
    int messages = 0;
    for (int r = 4; r <= 22; ++r) {
      const std::string text = row(r);
      if (text.empty() || text.find('?') != std::string::npos) continue;
      if (*c.hint && text.find(c.hint) == 0) ++hints;
      if (text == c.message || (*c.message && text.find(c.message) == 0)) {
        ++messages;
      } else if (!(*c.hint && text.find(c.hint) == 0)) {
        ADD_FAILURE() << "unexpected line " << r << ": " << text;
      }
    }
    EXPECT_EQ(hints, c.hints);
    if (*c.message) {
      EXPECT_GE(messages, 1);
    }
  }
}

// A refused sigma in option V starts option V again (its first screen), and so does a refused
// M2 in option 9: after the message and a key the screen is cleared.
TEST_F(WedgeScreensTest, RefusedFirstValuesStartTheOptionAgain) {
  keys.type("V");
  keys.typeLine("10");
  keys.type(" ");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Wedge Oblique Shock Function Calculator");
  EXPECT_EQ(row(3), "σ must be in the range of 15 to 90 degrees for reasonable results");
  EXPECT_EQ(findRow("greater than 15 degrees"), 0);
  EXPECT_EQ(row(4).find("σ in degrees -------------- ="), 0u);
  keys = MemoryBackend{};
  keys.type("9");
  keys.typeLine(".3");
  runCalculator();
  EXPECT_EQ(row(5), "M2 must be greater than  .3779645");
  keys = MemoryBackend{};
  keys.type("9");
  keys.typeLine(".3");
  keys.type(" ");
  runCalculator();
  EXPECT_EQ(row(3), "M2 must be greater than  .3779645  but may be greater than 1");
  EXPECT_EQ(findRow("M2 must be greater than  .3779645"), 3);
  EXPECT_EQ(findRow("M2 --------------- ="), 4);
  // A refused M1 in option 1 draws the option again without a message.
  keys = MemoryBackend{};
  keys.type("1");
  keys.typeLine("1");
  runCalculator();
  EXPECT_EQ(row(3), "M1 must be greater than 1");
  EXPECT_EQ(findRow("M1 --------------- ="), 4);
  EXPECT_EQ(row(5), "");
}

// A ratio of exactly 1 in options X to Z has a largest deflection of 0, which no wedge angle
// could meet: it is refused on its first entry.
TEST_F(WedgeScreensTest, RatioOfOneIsRefusedInRatioAndDeflectionOptions) {
  for (const char* option : {"X", "Y", "Z"}) {
    SCOPED_TRACE(option);
    keys = MemoryBackend{};
    keys.type(option);
    keys.typeLine("1");
    runCalculator();
    EXPECT_EQ(findRow("The maximum value of"), 0);
    const int refusal = findRow("must be");
    EXPECT_NE(refusal, 0);
  }
}

TEST_F(WedgeScreensTest, RatioAndDeflection) {
  choose("X", "3", "10");
  runCalculator();
  EXPECT_EQ(resultRow(" (1) M1"),
            "│ (1) M1 -------------- = 4.9243     │(10)  M1 -------------- = 1.6706     │");
  EXPECT_EQ(resultRow(" (8) σ"),
            "│ (8) σ --------------- = 19.546     │(17)  σ --------------- = 80.454     │");
  EXPECT_EQ(resultRow(" (4) p2/p1"),
            "│ (4) p2/p1 ----------- = 3          │(13)  p2/p1 ----------- = 3          │");
}

TEST_F(WedgeScreensTest, AnglesGiven) {
  choose("T", "40", "10");
  runCalculator();
  EXPECT_EQ(columnOf(findRow("  (1)  M1"), "(1)  M1 -------------- = 1.9668 "), 4);
  // Beyond the largest deflection at sigma = 20 there is no upstream Mach number: said, and
  // the wedge angle asked again.
  keys = MemoryBackend{};
  choose("T", "20", "17");
  keys.type(" ");
  runCalculator();
  EXPECT_FALSE(showsResults());
  EXPECT_NE(findRow("No upstream Mach number gives these angles"), 0);
  EXPECT_NE(findRow("δ in degrees"), findRow("No upstream Mach number gives these angles"));
}

// Every option reaches a result from a consistent pair of values (the state of M1 = 2,
// sigma = 40), at the gas's k.
TEST_F(WedgeScreensTest, EveryOptionShowsAResult) {
  const ObliqueSolution s = obliqueFromMachAndShockAngle(1.4f, 2.0f, 40.0f).weak.solution;
  struct Case {
    std::string option, first, second;
  };
  const std::vector<Case> cases = {
      {"1", "2", "40"},
      {"2", "2", exactText(s.delta)},
      {"3", "2", exactText(s.pressureRatio)},
      {"4", "2", exactText(s.stagnationPressureRatio)},
      {"5", "2", exactText(s.temperatureRatio)},
      {"6", "2", exactText(s.densityRatio)},
      {"7", exactText(s.M2), exactText(s.pressureRatio)},
      {"8", exactText(s.M2), exactText(s.stagnationPressureRatio)},
      {"9", exactText(s.M2), exactText(s.temperatureRatio)},
      {"t", "40", exactText(s.delta)},
      {"u", "40", exactText(s.pressureRatio)},
      {"v", "40", exactText(s.stagnationPressureRatio)},
      {"w", "40", exactText(s.temperatureRatio)},
      {"x", exactText(s.pressureRatio), exactText(s.delta)},
      {"y", exactText(s.stagnationPressureRatio), exactText(s.delta)},
      {"z", exactText(s.temperatureRatio), exactText(s.delta)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    keys = MemoryBackend{};
    choose(c.option, c.first, c.second);
    runCalculator();
    ASSERT_TRUE(showsResults());
    EXPECT_EQ(findRow("NaN"), 0);
    // sigma = 40 (the weak shock, item 8 on either screen), to what the data given as singles
    // decide (a Po2/Po1 rounded to single precision moves Mx by some 1e-6, sigma by 1e-3).
    EXPECT_NEAR(state.results.item(8).value, 40.0f, 0.0015f);
  }
}

// An M1 whose normal shock leaves single precision is refused with a message.
TEST_F(WedgeScreensTest, HugeMachNumberIsRefused) {
  keys.type("1");
  keys.typeLine("1e30");
  runCalculator();
  EXPECT_EQ(row(5), "M1 is too large for single precision");
  keys = MemoryBackend{};
  keys.type("1");
  keys.typeLine("1e30");
  keys.type(" ");
  keys.typeLine("1e15");
  keys.typeLine("45");
  runCalculator();
  EXPECT_TRUE(showsResults());
  EXPECT_EQ(findRow("NaN"), 0);
  EXPECT_EQ(findRow("inf"), 0);
}

TEST_F(WedgeScreensTest, Nomenclature) {
  state.colours.pair(1) = ColourPair{9, 1};
  keys.type("l");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Wedge Oblique Shock Function Calculator");
  EXPECT_EQ(row(3), "The wedge oblique shock function calculator models 2-D, adiabatic,");
  EXPECT_EQ(row(6), "has an Mx equal to the component of M1 normal to the oblique shock.");
  EXPECT_EQ(row(8), "sub scripts");
  EXPECT_EQ(row(13), "M = V/a = Mach Number                  rho = density");
  EXPECT_EQ(row(15), "σ = oblique shock angle                δ = wedge angle");
  EXPECT_EQ(row(16), "s = entropy                            cv = specific heat at const. V");
  EXPECT_EQ(row(18), "press any key to continue");
  EXPECT_EQ(cell(3, 1).fg, 9);
  EXPECT_EQ(cell(3, 1).bg, 7);
  EXPECT_EQ(cell(8, 1).fg, 7);
}

TEST_F(WedgeScreensTest, StoringAnAngle) {
  choose("2", "2", "10");
  keys.type("M");
  keys.typeLine("3");
  keys.typeLine("17");
  runCalculator();
  EXPECT_EQ(state.memories[3].label, "\xE5");
  EXPECT_FLOAT_EQ(state.memories[3].value, 83.7f);
}

}  // namespace
}  // namespace ventaro
