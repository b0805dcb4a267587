#include "simulator/flow_simulator_screens.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "support/screen_invariants.hpp"
#include "support/screen_test.hpp"
#include "support/temp_dir.hpp"

namespace ventaro {
namespace {

namespace fs = std::filesystem;
using testing::ScreenTest;

constexpr int kPair = 13;  // pair n of the test colours is foreground n on background n mod 8

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SimulatorScreensTest : public ScreenTest {
 protected:
  SimulatorScreensTest() { keys.recordFrames(); }

  // Runs the simulator through the whole script; the screen is then the one that waited for
  // the key after the last.
  void runSimulator() {
    run([&] {
      runFlowSimulator(console, state);
      returned = true;
    });
  }
  // Answers the first screen of a run: the Mach number and the number of increments.
  void start(const std::string& key, const std::string& M, const std::string& n) {
    keys.type(key);
    keys.typeLine(M);
    keys.typeLine(n);
  }
  // Area and To "N", the friction entry, injection "N".
  void frictionOnly(const std::string& fLD) {
    keys.type("NN");
    keys.typeLine(fLD);
    keys.type("N");
  }
  // A fresh script for another run from the menu.
  void restart() {
    keys = MemoryBackend{};
    keys.recordFrames();
  }
  // The text on the final screen.
  bool shows(const std::string& text) const { return findRow(text) != 0; }
  // A whole line of some screen shown on the way (trailing blanks are not kept).
  bool wasShown(const std::string& line) const {
    for (const std::string& frame : keys.frames()) {
      std::size_t start = 0;
      while (start <= frame.size()) {
        const std::size_t end = std::min(frame.find('\n', start), frame.size());
        if (frame.compare(start, end - start, line) == 0 && end - start == line.size()) return true;
        start = end + 1;
      }
    }
    return false;
  }

  testing::UniqueTempDir dir;
  bool returned = false;
};

TEST_F(SimulatorScreensTest, MenuRowsAndColours) {
  runSimulator();
  EXPECT_EQ(row(1), "       Wendrillo Compressible Flow Simulator");
  EXPECT_EQ(row(4), "    1)  Calculate Properties in Downstream Direction");
  EXPECT_EQ(row(6), "    2)  Calculate Properties in Upstream Direction");
  EXPECT_EQ(row(8), "    L)  List Nomenclature");
  EXPECT_EQ(row(10), "    F)  Calculate, Display, and Save Properties in a File");
  EXPECT_EQ(row(12), "    C)  Arithmetic Calculator");
  EXPECT_EQ(row(13), "");
  EXPECT_EQ(row(14), "");
  EXPECT_EQ(row(15), "    E)  Return to the Main Menu.");
  EXPECT_EQ(row(17), "SELECTION, PLEASE!");
  struct Probe {
    int row, col, fg, bg;
  };
  for (const Probe& p :
       {Probe{1, 8, 7, 4}, Probe{1, 20, kPair, 5}, Probe{4, 5, kPair, 5}, Probe{8, 5, 1, 5},
        Probe{10, 5, 1, 5}, Probe{12, 5, 2, 5}, Probe{15, 5, 3, 5}, Probe{17, 1, kPair, 5},
        Probe{17, 18, kPair + 16, 5}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

TEST_F(SimulatorScreensTest, MenuKeysInEitherCaseAndExit) {
  keys.type("x");  // unknown: the menu again
  keys.type("l");
  keys.type(" ");  // past the nomenclature
  keys.type("e");
  runSimulator();
  EXPECT_TRUE(returned);
}

TEST_F(SimulatorScreensTest, Nomenclature) {
  keys.type("L");
  runSimulator();
  EXPECT_EQ(row(1), "       Wendrillo Compressible Flow Simulator");
  EXPECT_EQ(row(3), "This program simulates the combined effects of area change, heat transfer,");
  EXPECT_EQ(row(6), "independent variables mentioned previously.");
  EXPECT_EQ(row(8), "subscripts");
  EXPECT_EQ(row(9), "1 - at the initial upstream state         2 - at the final downstream state");
  EXPECT_EQ(row(12), "L = Length from section 1 to 2         x = length from section 1");
  EXPECT_EQ(row(17), "f = friction factor                        velocity to flow velocity");
  EXPECT_EQ(row(19), "NOTE: Program cannot pass through M = 1, calculate properties upstream &");
  EXPECT_EQ(row(20), "      downstream of M = 1 point");
  EXPECT_EQ(row(21), "press any key to continue");
  // The introduction in pair 1, the rest in the simulator's pair.
  EXPECT_EQ(cell(3, 1).fg, 1);
  EXPECT_EQ(cell(3, 1).bg, 1);
  EXPECT_EQ(cell(8, 1).fg, kPair);
  EXPECT_EQ(cell(8, 1).bg, 5);
}

// A = .8 A1 by the constant-ratio model, n = 10, M1 = .5: the run screen, its last row, the
// numbers under it and the capture of seven results.
TEST_F(SimulatorScreensTest, DownstreamRunScreenAndCapture) {
  start("1", ".5", "10");
  keys.type("C");
  keys.typeLine(".8");
  keys.type("N");
  keys.typeLine("0");
  keys.type("N");
  keys.type("M");
  keys.typeLine("2");
  keys.typeLine("1");
  runSimulator();
  EXPECT_EQ(row(1), "                Wendrillo Compressible Flow Simulator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm) 4fL/D1 =  0  Injected y =  0");
  EXPECT_EQ(
      row(4), "┌" + std::string() + [] {
        std::string edge;
        for (int i = 0; i < 77; ++i) edge += "─";
        return edge;
      }() + "┐");
  EXPECT_EQ(row(5),
            "│  x/L        M     T/T1    p/p1   Po/Po1    A/A1    To/To1  w/w1   100fdx/D  │");
  EXPECT_EQ(row(6),
            "│ 0        .5      1       1       1        1        1       1       0        │");
  EXPECT_EQ(row(16),
            "│ 1        .73386  .9479   .82922  1        .8       1       1       0        │");
  EXPECT_EQ(row(17),
            "│         (1)      (2)     (3)     (4)      (5)      (6)      (7)             │");
  EXPECT_EQ(row(18).substr(0, 3), "└");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  ASSERT_EQ(state.results.length, 7);
  const char* labels[] = {"M", "T/T1", "P/", "Po/", "A/", "To/", "w/"};
  const float values[] = {0.73386f, 0.9479f, 0.82922f, 1.0f, 0.8f, 1.0f, 1.0f};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(state.results.item(i).label, labels[i - 1]);
    EXPECT_FLOAT_EQ(state.results.item(i).value, values[i - 1]);
  }
  // Memory 2 took M of the last row.
  EXPECT_EQ(state.memories[2].label, "M");
  EXPECT_FLOAT_EQ(state.memories[2].value, 0.73386f);
}

// Upstream runs start from section 2: their header, their friction prompt and the table name
// D2, and the first row is x/L = 1.
TEST_F(SimulatorScreensTest, UpstreamRunNamesSectionTwo) {
  start("2", ".56087", "10");
  keys.type("NN");
  keys.typeLine("-1");
  keys.type(" ");
  keys.typeLine(".1");
  keys.type("N");
  runSimulator();
  EXPECT_TRUE(wasShown("fL/D2 for the process between sections 1 and 2"));
  EXPECT_TRUE(wasShown(" 0 < fL/D2"));
  EXPECT_FALSE(wasShown("fL/D1 for the process between sections 1 and 2"));
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm) 4fL/D2 =  .4  Injected y =  0");
  EXPECT_EQ(row(5),
            "│  x/L        M     T/T2    p/p2   Po/Po2    A/A2    To/To2  w/w2   100fdx/D  │");
  EXPECT_EQ(row(6),
            "│ 1        .56087  1       1       1        1        1       1       1        │");
  EXPECT_EQ(row(16).substr(0, 16), "│ 0        .5 ");
}

TEST_F(SimulatorScreensTest, RowsScrollUnderAFixedHeader) {
  start("1", ".5", "100");
  frictionOnly(".1");
  runSimulator();
  EXPECT_EQ(row(1), "                Wendrillo Compressible Flow Simulator");
  EXPECT_EQ(row(5).substr(0, 9), "│  x/L ");
  // The last sixteen lines of the table: rows from x/L = .88, the numbers and the border.
  EXPECT_EQ(row(6).substr(0, 8), "│ .88 ");
  EXPECT_EQ(row(17).substr(0, 8), "│ .99 ");
  EXPECT_EQ(row(18).substr(0, 20), "│ 1        .56086 ");
  EXPECT_EQ(row(19).substr(0, 15), "│         (1)");
  EXPECT_EQ(row(20).substr(0, 3), "└");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  EXPECT_EQ(console.windowTop(), 1);
  EXPECT_EQ(console.windowBottom(), 22);
}

TEST_F(SimulatorScreensTest, MachOneAndZeroAreAnswered) {
  struct Case {
    const char* typed;
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"1", "This program cannot start at M=1, start at M=1.001 or .99",
                             "depending on whether the flow expands or compresses."},
                        Case{"e", "This program cannot start at M=0, start at M=0.001",
                             "so that changes can occur in the flow."},
                        Case{"-.5", "This program cannot start at M<0, start at M=0.001",
                             "so that changes can occur in the flow."}}) {
    restart();
    keys.type("1");
    keys.typeLine(c.typed);
    runSimulator();
    EXPECT_EQ(row(4), "Input intial Mach No., M1") << c.typed;
    EXPECT_EQ(row(7), c.first) << c.typed;
    EXPECT_EQ(row(8), c.second) << c.typed;
    EXPECT_EQ(row(10), "press any key to continue") << c.typed;
  }
  // After a key the screen starts again; 1.001 and .99 are taken.
  for (const char* typed : {"1.001", ".99"}) {
    restart();
    keys.type("1");
    keys.typeLine("1");
    keys.type(" ");
    keys.typeLine(typed);
    runSimulator();
    EXPECT_EQ(row(4), "Input intial Mach No., M1") << typed;
    EXPECT_EQ(row(7), "How many increments of x/L from 1 to 2") << typed;
  }
}

TEST_F(SimulatorScreensTest, UpstreamMachMessages) {
  keys.type("2");
  keys.typeLine("0");
  runSimulator();
  EXPECT_EQ(row(4), "Input Final Mach No., M2");
  EXPECT_EQ(row(7), "This program cannot end at M=0, end at M=0.001");
}

TEST_F(SimulatorScreensTest, IncrementsAreBounded) {
  start("1", ".5", ".5");
  keys.typeLine("2000000");
  runSimulator();
  EXPECT_EQ(row(9), "No. of increments must be >1");
  EXPECT_EQ(row(12), "No. of increments must be <= 1000000");
  restart();
  start("1", ".5", "1");
  runSimulator();
  // n = 1 is accepted: the area screen follows.
  EXPECT_EQ(row(4), "            Area change model");
}

// The model screens show the line the program follows: A = A1 + (A2 - A1)/L *x. Model keys are
// taken in either case; any other key draws the screen again.
TEST_F(SimulatorScreensTest, ModelScreensShowTheFormulasUsed) {
  start("1", ".5", "10");
  keys.type("Q");
  runSimulator();
  EXPECT_EQ(row(4), "            Area change model");
  EXPECT_EQ(row(6), "         Change Model                    Input");
  EXPECT_EQ(row(8), "Constant ratio,   LN[A(n+1)/An]  = Const  -{C}");
  EXPECT_EQ(row(10), "Linear,          A = A1 + (A2 - A1)/L *x  -{L}");
  EXPECT_EQ(row(12), "Parabolic,      A = A1 +b*x/L +c*(x/L)^2  -{P}");
  EXPECT_EQ(row(14), "No Change                                 -{N}");
  EXPECT_EQ(row(16), "Your Area Change Model");

  restart();
  start("1", ".5", "10");
  keys.type("n");
  runSimulator();
  EXPECT_EQ(row(4), "        Heat Addition or To change model");
  EXPECT_EQ(row(8), "Constant ratio,   LN[To(n+1)/Ton]  = Const  -{C}");
  EXPECT_EQ(row(10), "Linear,        To = To1 + (To2 - To1)/L *x  -{L}");
  EXPECT_EQ(row(12), "Parabolic,      To = To1 +b*x/L +c*(x/L)^2  -{P}");
  EXPECT_EQ(row(14), "No Change                                   -{N}");
  EXPECT_EQ(row(16), "Your To Change Model");

  restart();
  start("1", ".5", "10");
  keys.type("nn");
  keys.typeLine("0");
  runSimulator();
  EXPECT_EQ(row(4), "       Mass Flow Injection Model");
  EXPECT_EQ(row(7), "         Change Model                    Input");
  EXPECT_EQ(row(9), "Constant ratio,   LN[w(n+1)/wn]  = Const  -{C}");
  EXPECT_EQ(row(11), "Linear,          w = w1 + (w2 - w1)/L *x  -{L}");
  EXPECT_EQ(row(13), "Parabolic,      w = w1 +b*x/L +c*(x/L)^2  -{P}");
  EXPECT_EQ(row(15), "No Change                                 -{N}");
  EXPECT_EQ(row(17), "Your Injection Change Model");
}

// A ratio that is not positive would make the duct vanish: refused and asked again. The
// parabola's x/L must lie strictly inside the duct. Refusals never scroll the model table
// away: below the screen's fixed text the questions start again at the top when the rows run
// out.
TEST_F(SimulatorScreensTest, AreaAndTemperatureRatiosAreRefused) {
  start("1", ".5", "10");
  keys.type("P");
  keys.typeLine("0");    // A2/A1
  keys.typeLine("1.2");  // A2/A1
  keys.typeLine("-1");   // Ax/A1
  keys.typeLine("1.1");  // Ax/A1
  keys.typeLine("1");    // x/L
  runSimulator();
  EXPECT_TRUE(wasShown("0 < A ratio"));
  EXPECT_EQ(row(1), "       Wendrillo Compressible Flow Simulator");
  EXPECT_EQ(row(16), "Your Area Change Model");
  EXPECT_EQ(row(17), "0 < x/L < 1");
  EXPECT_EQ(row(18), "");
  EXPECT_EQ(row(19), "x/L of that area ratio");
  EXPECT_EQ(row(20), "(Input value or M1 thru M8) ?");

  restart();
  start("1", ".5", "10");
  keys.type("N");
  keys.type("C");
  keys.typeLine("-2");
  runSimulator();
  EXPECT_EQ(row(4), "        Heat Addition or To change model");
  EXPECT_EQ(row(17), "0 < To ratio");
  EXPECT_EQ(row(19), "Final to Initial To ratio, To2/To1");
  EXPECT_EQ(row(20), "(Input value or M1 thru M8) ?");
}

TEST_F(SimulatorScreensTest, ManyRefusalsNeverScrollTheScreen) {
  start("1", ".5", "0");
  for (int i = 0; i < 30; ++i) keys.typeLine(i % 2 == 0 ? "5e6" : "-3");
  runSimulator();
  EXPECT_EQ(row(1), "       Wendrillo Compressible Flow Simulator");
  EXPECT_EQ(row(4), "Input intial Mach No., M1");
  // The latest refusal stands above the question asked again.
  int question = 22;
  while (question > 0 && row(question) != "How many increments of x/L from 1 to 2") --question;
  ASSERT_GT(question, 7);
  EXPECT_EQ(row(question - 1), "No. of increments must be >1");
  EXPECT_EQ(row(question + 1), "(Input value or M1 thru M8) ?");
}

TEST_F(SimulatorScreensTest, FrictionMustNotBeNegative) {
  start("1", ".5", "10");
  keys.type("NN");
  keys.typeLine("-.1");
  runSimulator();
  EXPECT_EQ(row(3), "                Friction Model");
  EXPECT_EQ(row(5), "fL/D1 for the process between sections 1 and 2");
  EXPECT_EQ(row(7), " 0 < fL/D1");
  restart();
  start("1", ".5", "10");
  keys.type("NN");
  keys.typeLine("-.1");
  keys.type(" ");
  runSimulator();
  EXPECT_EQ(row(5), "fL/D1 for the process between sections 1 and 2");
  EXPECT_EQ(row(7), "");
}

// Downstream: every refusal asks again at once and y is not checked.
TEST_F(SimulatorScreensTest, InjectionRefusalsDownstream) {
  start("1", ".3", "10");
  keys.type("NN");
  keys.typeLine("0");
  keys.type("P");
  keys.typeLine("0");     // w2/w1
  keys.typeLine("1.1");   // w2/w1
  keys.typeLine("-1");    // wx/w1
  keys.typeLine("1.05");  // wx/w1
  keys.typeLine("2");     // x/L: back to wx/w1
  keys.typeLine("1.05");
  keys.typeLine(".5");
  keys.typeLine("3");  // y, not checked
  runSimulator();
  EXPECT_TRUE(wasShown(" 0 < w ratio"));
  EXPECT_TRUE(wasShown("0 < x/L < 1"));
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm) 4fL/D1 =  0  Injected y =  3");
}

// Upstream: every message waits for a key; y must lie in 0 to 1, with its own message for the
// parabolic model.
TEST_F(SimulatorScreensTest, InjectionRefusalsUpstream) {
  struct Case {
    char model;
    const char* ratioMessage;
    const char* yMessage;
  };
  for (const Case& c :
       {Case{'C', "0 < w ratio", " 0 < Vx < 1"}, Case{'L', " 0 < w ratio", " 0 < Vx < 1"},
        Case{'P', " 0 < w ratio", "Vx ratio must be 0 < Vx <1"}}) {
    // Up to the refused w2/w1.
    const auto refusedRatio = [&] {
      restart();
      start("2", ".3", "10");
      keys.type("NN");
      keys.typeLine("0");
      keys.type(std::string(1, c.model));
      keys.typeLine("-1");
    };
    refusedRatio();
    runSimulator();
    // The message waits for its key.
    const int message = findRow(c.ratioMessage);
    ASSERT_NE(message, 0) << c.model;
    EXPECT_EQ(row(message), c.ratioMessage) << c.model;
    EXPECT_EQ(row(message + 1), "") << c.model;

    refusedRatio();
    keys.type(" ");
    keys.typeLine("1.2");
    if (c.model == 'P') {
      keys.typeLine("1.1");
      keys.typeLine(".5");
    }
    keys.typeLine("1.5");  // y
    keys.type(" ");
    keys.typeLine(".5");
    runSimulator();
    EXPECT_TRUE(wasShown(c.yMessage)) << c.model;
    EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm) 4fL/D2 =  0  Injected y =  .5")
        << c.model;
  }
}

// With "N" y is not asked and keeps its value from the run before, in the same visit.
TEST_F(SimulatorScreensTest, YIsKeptBetweenRunsOfAVisit) {
  start("1", ".3", "10");
  keys.type("NN");
  keys.typeLine("0");
  keys.type("C");
  keys.typeLine("1.1");
  keys.typeLine(".25");
  keys.type("X");  // leave the capture
  start("1", ".3", "10");
  frictionOnly("0");
  runSimulator();
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm) 4fL/D1 =  0  Injected y =  .25");
}

// Subsonic flow with too much friction chokes: the message under the rows, no capture, and
// the result list left as it was.
TEST_F(SimulatorScreensTest, ARunThatChokesDoesNotConverge) {
  state.results.length = 3;
  start("1", ".5", "10");
  frictionOnly(".3");
  runSimulator();
  const int message = findRow("Did not Converge, press any key to continue");
  ASSERT_NE(message, 0);
  EXPECT_GT(message, 6);
  EXPECT_FALSE(shows("Press M for memory"));
  EXPECT_FALSE(shows("(1)"));

  restart();
  start("1", ".5", "10");
  frictionOnly(".3");
  keys.type(" ");
  runSimulator();
  EXPECT_EQ(row(17), "SELECTION, PLEASE!");
  EXPECT_EQ(state.results.length, 3);
  EXPECT_EQ(console.windowTop(), 1);
}

// A ratio too long for five figures in its cell keeps fewer: the digits shown are right (p/p1
// is 4.67E-05 here) and the bars stay at columns 1 and 79.
TEST_F(SimulatorScreensTest, LongValuesFitTheirCells) {
  start("1", "3", "10");
  keys.type("C");
  keys.typeLine("1000");
  keys.type("N");
  keys.typeLine("0");
  keys.type("N");
  runSimulator();
  EXPECT_EQ(row(16),
            "│ 1        15.387  .058061 4.7E-05 1        1000     1       1       0        │");
  for (int r = 5; r <= 17; ++r) {
    EXPECT_EQ(cell(r, 1).ch, static_cast<unsigned char>(cp437::kVertical)) << r;
    EXPECT_EQ(cell(r, 79).ch, static_cast<unsigned char>(cp437::kVertical)) << r;
  }
}

// A friction parameter below the smallest normal single: the header and the 100fdx/D cells
// show its rounded digits (not the seven of the nearest subnormal) and keep to their columns.
TEST_F(SimulatorScreensTest, SubnormalFrictionKeepsItsCells) {
  start("1", "2", "10");
  frictionOnly("1e-42");
  runSimulator();
  EXPECT_NE(row(3).find(" 4fL/D1 =  4E-42  Injected y =  0"), std::string::npos) << row(3);
  for (int r = 5; r <= 17; ++r) {
    EXPECT_EQ(cell(r, 1).ch, static_cast<unsigned char>(cp437::kVertical)) << r;
    EXPECT_EQ(cell(r, 79).ch, static_cast<unsigned char>(cp437::kVertical)) << r;
  }
  // 100 f dx/D = 100 x 1E-42 / 10, from the single nearest 1E-42 (1.0005E-42).
  EXPECT_EQ(row(16).substr(row(16).size() - 13), " 1E-41    │") << row(16);
}

// A long gas description gives way to the numbers of the run header, which never wrap.
TEST_F(SimulatorScreensTest, TheRunHeaderNeverWraps) {
  state.gas.description1 = std::string(70, 'G');
  start("1", ".5", "1");
  keys.type("NN");
  keys.typeLine(".0123456");
  keys.type("C");
  keys.typeLine("1.01");
  keys.typeLine(".1234567");
  runSimulator();
  // Up to column 80 (its last character, the blank behind y, is not kept by the test's text).
  EXPECT_EQ(row(3).size(), 79u);
  EXPECT_EQ(row(3).substr(row(3).size() - 41), "4fL/D1 =  .049382  Injected y =  .1234567");
  EXPECT_EQ(row(4).substr(0, 3), "┌");
}

// "F": the file dialogue, a downstream run, and the file: the header, then one line per row
// with the values unrounded, CR LF line ends.
TEST_F(SimulatorScreensTest, ResultFileBytes) {
  const std::string path = (dir / "run.dat").string();
  keys.type("F");
  keys.typeLine(path);
  start("", ".5", "2");
  frictionOnly(".1");
  keys.type("X");
  runSimulator();
  EXPECT_TRUE(wasShown("You will be prompted for the complete pathname of a file into"));
  EXPECT_TRUE(wasShown("wordprocessors and spreadsheets."));
  EXPECT_EQ(row(17), "SELECTION, PLEASE!");
  const std::string expected =
      "x/L,M,T/T1,p/p1,Po/Po1,A/A1,To/To1,w/w1,100fdx/D\r\n"
      " 0 , .5 , 1 , 1 , 1 , 1 , 1 , 1 , 5 \r\n"
      " .5 , .5271128 , .9947234 , .9460687 , .9637501 , 1 , 1 , 1 , 5 \r\n"
      " 1 , .5610378 , .9878139 , .8857869 , .9246263 , 1 , 1 , 1 , 5 \r\n";
  EXPECT_EQ(readFile(path), expected);
}

TEST_F(SimulatorScreensTest, AnUpstreamRunWritesNoFile) {
  start("2", ".5", "2");
  frictionOnly(".1");
  keys.type("X");
  runSimulator();
  EXPECT_FALSE(wasShown("You will be prompted for the complete pathname of a file into"));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A file that cannot be created is reported like the table writer's, and no run follows.
TEST_F(SimulatorScreensTest, AFileThatCannotBeOpened) {
  const std::string path = "no-such-folder/run.dat";
  keys.type("F");
  keys.typeLine(path);
  runSimulator();
  const int message = findRow("Could not write " + path + " - press any key");
  ASSERT_NE(message, 0);
  EXPECT_EQ(cell(message, 1).fg, 14);
  EXPECT_EQ(cell(message, 1).bg, 4);
  restart();
  keys.type("F");
  keys.typeLine(path);
  keys.type(" ");
  runSimulator();
  EXPECT_EQ(row(17), "SELECTION, PLEASE!");
}

// A file that fails while it is written (a full disk) is reported after the run, which still
// shows its rows and its results.
TEST_F(SimulatorScreensTest, AFailedWriteIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  keys.type("F");
  keys.typeLine("/dev/full");
  start("", ".5", "2000");
  frictionOnly(".1");
  runSimulator();
  const int message = findRow("Could not write /dev/full - press any key");
  ASSERT_NE(message, 0);
  EXPECT_EQ(cell(message, 1).fg, 14);
  EXPECT_EQ(row(message - 1).substr(0, 3), "└");

  restart();
  keys.type("F");
  keys.typeLine("/dev/full");
  start("", ".5", "2000");
  frictionOnly(".1");
  keys.type(" ");
  runSimulator();
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  EXPECT_EQ(state.results.length, 7);
}

// Extreme entries in every slot of the dialogue: whatever was typed, the screen shows numbers
// only, the table keeps its bars at columns 1 and 79, and nothing non-finite is kept.
TEST_F(SimulatorScreensTest, ExtremeEntriesKeepTheScreenWhole) {
  const std::vector<std::string> extremes = {"0",         "1",       "1e-45", "1e-38",   "1e-30",
                                             "0.9999999", "1.00001", "2",     "100",     "1e15",
                                             "1e20",      "3.4e38",  "-1",    "-3.4e38", ".5"};
  // The slots of a downstream run, as keys with "#" for the value typed there.
  const std::vector<std::string> routes = {
      "1#\n10\nNN0\nN",
      "1.5\n#\nNN0\nN",
      "1.5\n10\nC#\nN0\nN",
      "1.5\n10\nL#\nN0\nN",
      "1.5\n10\nP#\n1.1\n.5\nN0\nN",
      "1.5\n10\nP1.1\n#\n.5\nN0\nN",
      "1.5\n10\nP1.1\n1.2\n#\nN0\nN",
      "1.5\n10\nNC#\n0\nN",
      "1.5\n10\nNP1.1\n#\n.5\n0\nN",
      "1.5\n10\nNN#\nN",
      "1.5\n10\nNN0\nC#\n.5\n",
      "1.5\n10\nNN0\nL1.1\n#\n",
      "1.5\n10\nNN0\nP1.1\n#\n.5\n.5\n",
      "2.5\n10\nNN0\nC#\n.5\n",
      "2.5\n10\nNN0\nC1.1\n#\n",
  };
  int completed = 0;
  int stopped = 0;
  for (const std::string& route : routes) {
    for (const std::string& value : extremes) {
      std::string script = route;
      script.replace(script.find('#'), 1, value);
      restart();
      WorkingState fresh;
      fresh.colours = state.colours;
      keys.type(script);
      run([&] { runFlowSimulator(console, fresh); });
      const std::string where = script + "\n" + console.screen().text();
      EXPECT_EQ(testing::nonFiniteText(console.screen()), "") << where;
      for (int r = 5; r <= 21; ++r) {
        if (cell(r, 1).ch != static_cast<unsigned char>(cp437::kVertical)) continue;
        EXPECT_EQ(cell(r, 79).ch, static_cast<unsigned char>(cp437::kVertical)) << r << where;
      }
      EXPECT_LE(console.col(), 81) << where;
      for (int i = 1; i <= fresh.results.length; ++i)
        EXPECT_TRUE(std::isfinite(fresh.results.item(i).value)) << where;
      completed += fresh.results.length == 7 ? 1 : 0;
      stopped += findRow("Did not Converge") != 0 ? 1 : 0;
    }
  }
  // The sweep reaches the run screen both ways.
  EXPECT_GT(completed, 20);
  EXPECT_GT(stopped, 20);
}

}  // namespace
}  // namespace ventaro
