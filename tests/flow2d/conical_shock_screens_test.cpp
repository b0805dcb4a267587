#include "flow2d/conical_shock_screens.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/number_format.hpp"
#include "services/rounding.hpp"
#include "support/screen_test.hpp"
#include "support/temp_dir.hpp"

namespace ventaro {
namespace {

namespace fs = std::filesystem;
using testing::ScreenTest;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ConicalShockScreensTest : public ScreenTest {
 protected:
  void runCalculator() {
    run([&] { runConicalShockCalculator(console, state); });
  }
  // A second run in the same test: a fresh working state and an empty window (the keys of the
  // run before are all used up).
  void restart() {
    state = WorkingState{};
    state.colours = testing::distinctColours();
    console.setWindow(1, 22);
    console.clearWindow();
  }
  bool showsResults() const { return findRow("Press M for memory") != 0; }

  testing::UniqueTempDir temp;
  const fs::path& dir = temp.path();
};

TEST_F(ConicalShockScreensTest, MenuRowsAndColours) {
  runCalculator();
  EXPECT_EQ(row(1), "           Wendrillo Conical Shock Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(4), "        k = 1.4,   R = 53.34,   Gc = 32.174");
  EXPECT_EQ(row(6), "                       CONICAL SHOCK FUNCTIONS");
  EXPECT_EQ(row(9), "This routine numerically approximates the solution to the constitutive");
  EXPECT_EQ(row(11), "satisfy the boundary conditions at the cone surface and the shock.");
  EXPECT_EQ(row(13), "         1. Given M1 and δ calculate properties");
  EXPECT_EQ(row(14), "         2. Given M1 and σ calculate properties");
  EXPECT_EQ(row(15), "         F. Calculate Properties Display and Save in a File");
  EXPECT_EQ(row(16), "         L. List Nomenclature");
  EXPECT_EQ(row(17), "         E. Return to main menu");
  EXPECT_EQ(row(18), "Selection please!");
  // Pair 9 is foreground 9 on background 1 in the test scheme.
  struct Probe {
    int row, col, fg, bg;
  };
  for (const Probe& p :
       {Probe{1, 12, 7, 4}, Probe{1, 22, 9, 1}, Probe{3, 5, 9, 1}, Probe{6, 24, 15, 1},
        Probe{9, 1, 1, 1}, Probe{13, 10, 9, 1}, Probe{15, 10, 1, 1}, Probe{16, 10, 1, 1},
        Probe{17, 10, 3, 3}, Probe{18, 1, 9 + 16, 1}, Probe{18, 17, 9 + 16, 1}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

// The menu tells upper from lower case for its letters, and has no arithmetic calculator.
TEST_F(ConicalShockScreensTest, KeysInEitherCaseAndNoCalculator) {
  keys.type("cC9l");
  runCalculator();
  EXPECT_EQ(row(19), "NOTE: THE FIRST Θ LISTED IS AT THE SHOCK ANGLE");
  EXPECT_EQ(row(21), "press any key to continue");
  EXPECT_EQ(row(15), "P = Pressure                           T = Temperature");
  EXPECT_EQ(row(16), "M = Mach Number                        ß = Local flow direction");
  EXPECT_EQ(row(17), "δ = Cone half angle                    Θ = Angle from cone axis");
  EXPECT_EQ(cell(3, 1).fg, 1);  // the introduction in colour 1
  EXPECT_EQ(cell(11, 1).fg, 9);

  restart();
  keys.type(" e");
  state.significantFigures = 4;
  bool returned = false;
  run([&] {
    runConicalShockCalculator(console, state);
    returned = true;
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(state.significantFigures, 5);  // set back on leaving
}

// M1 = 2, delta = 10: the profile box, the cone surface as its last row, the result list and
// four significant figures from here on.
TEST_F(ConicalShockScreensTest, ConeGivenProfile) {
  keys.type("1");
  keys.typeLine("2");
  keys.typeLine("10");
  runCalculator();
  EXPECT_EQ(row(1), "             Wendrillo Conical Shock Properties");
  EXPECT_EQ(row(2), "  Freestream Mach No. =  2   Cone Half Angle, δ = 10   k =  1.4");
  EXPECT_EQ(row(3).substr(0, 3), "┌");
  EXPECT_EQ(cell(3, 74).ch, 0xBF);
  EXPECT_EQ(row(4), "│    Θ       Mach No.     ß        P/Po1     T/To1      Mr       Mt      │");
  EXPECT_EQ(row(5), "│   (1)         (2)       (3)       (4)       (5)                        │");
  EXPECT_EQ(row(6), "│   31.21      1.947     1.476     .1388     .5688     1.691    -.9654   │");
  // The stride of 7 left 13 rows above the cone's; the last of them gave way to it, so the
  // box ends on row 20 and the capture has row 21.
  EXPECT_EQ(row(17), "│   11.96      1.837     8.356     .1645     .5971     1.833    -.1153   │");
  EXPECT_EQ(row(18), "│   10         1.834     10        .1652     .5978     1.834     0       │");
  EXPECT_EQ(row(19), "│    (6)         (7)       (8)       (9)       (10)                      │");
  EXPECT_EQ(row(20).substr(0, 3), "└");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  EXPECT_EQ(state.significantFigures, 4);
  ASSERT_EQ(state.results.length, 10);
  const float values[] = {31.21f, 1.947f, 1.476f, .1388f, .5688f,
                          10.0f,  1.834f, 10.0f,  .1652f, .5978f};
  for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ(state.results.item(i).value, values[i - 1]) << i;
  EXPECT_EQ(state.results.item(1).label, "\xE9");
  EXPECT_EQ(state.results.item(3).label, "\xE1");
  EXPECT_EQ(state.results.item(7).label, "M");
  EXPECT_EQ(state.results.item(9).label, "p/Po");
  EXPECT_EQ(state.results.item(10).label, "T/To");
}

// Each pass of the shooting shows the working screen: the cone angle still missing and the
// shock angle of the pass, the last within the tolerance.
TEST_F(ConicalShockScreensTest, WorkingScreenAtEveryPass) {
  keys.recordFrames();
  keys.type("1");
  keys.typeLine("2");
  keys.typeLine("10");
  runCalculator();
  const ConicalSolution solution = solveConicalShockFromCone(2.0f, 1.4f, 10.0f);
  std::vector<std::string> working;
  for (const std::string& frame : keys.frames())
    if (frame.find("Working on the solution") != std::string::npos) working.push_back(frame);
  ASSERT_EQ(working.size(), static_cast<std::size_t>(solution.passCount));
  for (std::size_t i = 0; i < working.size(); ++i) {
    EXPECT_NE(working[i].find("Solution when deltheta = 0"), std::string::npos);
    EXPECT_NE(working[i].find(
                  "theta shock = " +
                  formatNumberInText(roundForDisplay(solution.passes[i].shockAngle, 5)) + "\n"),
              std::string::npos)
        << working[i];
  }
  EXPECT_NE(working.back().find("deltheta =  0\n"), std::string::npos) << working.back();
}

// The capture stores a surface value in a memory, then the menu returns.
TEST_F(ConicalShockScreensTest, CaptureStoresTheSurfaceMach) {
  keys.type("1");
  keys.typeLine("2");
  keys.typeLine("10");
  keys.type("M");
  keys.typeLine("3");
  keys.typeLine("7");
  keys.type(" ");
  runCalculator();
  EXPECT_FLOAT_EQ(state.memories[3].value, 1.834f);
  EXPECT_EQ(state.memories[3].label, "M");
  EXPECT_EQ(row(18), "Selection please!");
}

// Refusals of option 1: M1 not above 1 starts the option again; a cone at or above the
// attachment limit repeats the limit and the question; a cone of no angle is answered.
TEST_F(ConicalShockScreensTest, ConeGivenRefusals) {
  keys.type("1");
  keys.typeLine("1");
  runCalculator();
  EXPECT_EQ(row(3), "M1 --------------- =(Input value or M1 thru M8) ? 1");
  EXPECT_EQ(row(4), "M1 must be greater than 1.");
  EXPECT_EQ(row(6), "press any key to continue");

  restart();
  keys.type("1");
  keys.typeLine("1");
  keys.type(" ");
  keys.typeLine("2");
  keys.typeLine("40.69");
  keys.typeLine("0");
  runCalculator();
  EXPECT_EQ(row(3), "M1 --------------- =(Input value or M1 thru M8) ? 2");
  EXPECT_EQ(row(5), "The estimated maximum δ for an attached shock is  40.688");
  EXPECT_EQ(row(7), "Cone half angle, delta in degrees ----- =? 40.69");
  EXPECT_EQ(row(9), "The estimated maximum δ for an attached shock is  40.688");
  EXPECT_EQ(row(11), "Cone half angle, delta in degrees ----- =? 0");
  EXPECT_EQ(row(12), "The cone half angle must be at least .01 degrees");
  EXPECT_EQ(row(14), "The estimated maximum δ for an attached shock is  40.688");
  EXPECT_FALSE(showsResults());

  // A cone just below the true limit (40.6885) is attached and solved.
  restart();
  keys.type("1");
  keys.typeLine("2");
  keys.typeLine("40.688");
  runCalculator();
  EXPECT_TRUE(showsResults());
  EXPECT_EQ(row(2), "  Freestream Mach No. =  2   Cone Half Angle, δ = 40.69   k =  1.4");
}

// Option 2: the hint, the refusals of shock angles outside the solvable range, and the cone
// angle found.
TEST_F(ConicalShockScreensTest, ShockGiven) {
  keys.type("2");
  keys.typeLine("2");
  keys.typeLine("95");
  keys.type(" ");
  keys.typeLine("89.95");
  keys.type(" ");
  keys.typeLine("30.005");
  keys.type(" ");
  runCalculator();
  EXPECT_EQ(row(3), "M1 must be greater than 1");
  EXPECT_EQ(cell(3, 1).fg, 14);
  EXPECT_EQ(cell(3, 1).bg, 4);
  EXPECT_EQ(row(5), "M1 --------------- =(Input value or M1 thru M8) ? 2");
  EXPECT_EQ(row(6), "Shock Wave Angle, σ in degrees ----- =(Input value or M1 thru M8) ? 95");
  EXPECT_EQ(row(7), "σ must be less than 90 degrees");
  EXPECT_EQ(row(9), "σ must not exceed 89.9 degrees");
  EXPECT_EQ(row(11), "σ must be at least 30.01 degrees");

  restart();
  keys.type("2");
  keys.typeLine("2");
  keys.typeLine("31.2061");
  runCalculator();
  ASSERT_TRUE(showsResults());
  EXPECT_EQ(row(2), "  Freestream Mach No. =  2   Cone Half Angle, δ = 10   k =  1.4");
  EXPECT_EQ(row(6), "│   31.21      1.947     1.476     .1388     .5688     1.691    -.9654   │");
}

// "F": the file dialogue in colour 1, then option 1, and the file: the header with single-byte
// symbols, then every element of the profile unrounded, CR LF throughout.
TEST_F(ConicalShockScreensTest, ResultFile) {
  const fs::path file = dir / "cone.csv";
  keys.type("f");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Conical Shock Function Calculator");
  EXPECT_EQ(row(3), "You will be prompted for the complete pathname of a file into");
  EXPECT_EQ(cell(3, 1).fg, 1);
  EXPECT_EQ(row(10).substr(0, 45), "What is the name of the file you wish to use ");

  restart();
  keys.type("F");
  keys.typeLine(file.string());
  keys.typeLine("2");
  keys.typeLine("10");
  runCalculator();
  ASSERT_TRUE(showsResults());
  const std::string text = readFile(file);
  const ConicalSolution solution = solveConicalShockFromCone(2.0f, 1.4f, 10.0f);
  EXPECT_EQ(text, conicalResultFile(solution.profile, 1.4f));
  EXPECT_EQ(text.substr(0, 32), "\xE9,Mach No.,\xE1,P/Po1,T/To1,Mr,Mt\r\n");
  // One line per element; every line ends in CR LF.
  std::size_t lines = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    EXPECT_EQ(text[at - 1], '\r');
    ++lines;
  }
  EXPECT_EQ(lines, static_cast<std::size_t>(solution.profile.count) + 1);
  // The first element lies on the shock, the last on the cone surface (Mt = 0), unrounded.
  const ConicalProfilePoint shock = conicalProfilePoint(solution.profile, 1.4f, 0);
  const std::string first = text.substr(32, text.find("\r\n", 32) - 32);
  EXPECT_EQ(first, formatNumber(shock.rayAngle) + "," + formatNumber(shock.M) + "," +
                       formatNumber(shock.flowDirection) + "," + formatNumber(shock.pressureRatio) +
                       "," + formatNumber(shock.temperatureRatio) + "," + formatNumber(shock.Mr) +
                       "," + formatNumber(shock.Mt));
  EXPECT_EQ(text.substr(text.size() - 6), ", 0 \r\n");
}

// The bytes of the file for M1 = 2, delta = 10 in air: the header, the line of the shock and
// the line of the cone surface.
TEST(ConicalResultFile, BytesOfOneCase) {
  const ConicalSolution solution = solveConicalShockFromCone(2.0f, 1.4f, 10.0f);
  ASSERT_TRUE(isSolved(solution.status));
  const std::string text = conicalResultFile(solution.profile, 1.4f);
  const std::string header = "\xE9,Mach No.,\xE1,P/Po1,T/To1,Mr,Mt\r\n";
  const std::string shock =
      " 31.20609 , 1.946792 , 1.476294 , .1388062 , .5688282 , 1.690543 ,-.9654343 \r\n";
  const std::string cone =
      " 9.999998 , 1.834028 , 9.999998 , .1651897 , .5978245 , 1.834028 , 0 \r\n";
  EXPECT_EQ(text.substr(0, header.size() + shock.size()), header + shock);
  EXPECT_EQ(text.substr(text.size() - cone.size()), cone);
}

// A file that cannot be created is reported, and the menu returns.
TEST_F(ConicalShockScreensTest, FileThatCannotBeCreated) {
  keys.type("F");
  keys.typeLine((dir / "no such directory" / "cone.csv").string());
  keys.type(" ");
  runCalculator();
  EXPECT_EQ(row(18), "Selection please!");

  restart();
  keys.type("F");
  keys.typeLine((dir / "no such directory" / "cone.csv").string());
  runCalculator();
  EXPECT_NE(findRow("Could not write"), 0);
  EXPECT_NE(row(findRow("Could not write")).find("- press any key"), std::string::npos);
}

// The rows shown: every s-th element and the cone, never more than 13.
TEST(ConicalProfileRows, StrideAndCone) {
  struct Case {
    int count;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {2, {0, 1}},
      {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {13, {0, 2, 4, 6, 8, 10, 12}},
      {25, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
      {26, {0, 3, 6, 9, 12, 15, 18, 21, 24, 25}},
      // 13 stride rows and the cone would be 14: the last stride row gives way.
      {38, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 37}},
      {86, {0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 85}},
  };
  for (const Case& c : cases) EXPECT_EQ(conicalProfileRows(c.count), c.rows) << c.count;
  for (int count = 2; count <= 399; ++count) {
    const std::vector<int> rows = conicalProfileRows(count);
    EXPECT_LE(rows.size(), 13u) << count;
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), count - 1);
  }
}

// No value moves the box's edge: a small negative Mt in the last column keeps fewer figures.
TEST(ConicalProfileRowText, ValuesStayInTheirFields) {
  ConicalProfilePoint point;
  point.rayAngle = 12.34567f;
  point.M = 1.234567e17f;
  point.flowDirection = 89.99999f;
  point.pressureRatio = 1.234567e-30f;
  point.temperatureRatio = 0.9999999f;
  point.Mr = -1.234567e-5f;
  point.Mt = -1.234567e-5f;
  const std::string text = conicalProfileRowText(point, 4);
  ASSERT_EQ(text.size(), 72u);
  EXPECT_EQ(text, "   12.35      1.235E+17 90        1.235E-30 1        -1.23E-05 -1.23E-05");
}

}  // namespace
}  // namespace ventaro
