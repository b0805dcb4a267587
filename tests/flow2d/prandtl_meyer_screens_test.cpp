/*
 * Tests the Prandtl-Meyer calculator screens and the table writer through the ScreenTest harness.
 * Each test queues keystrokes in `keys`, then `run` executes a screen function on `console` and
 * `state`, and the test checks screen rows, cell colours, `state.results` or the bytes of a
 * written file. Before each further run in the same test, `keys` is replaced with a fresh
 * MemoryBackend so that input left over from the earlier run is not read. Table tests write into a
 * temporary directory named after the test, which the fixture creates and removes.
 */
#include "flow2d/prandtl_meyer_screens.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flow2d/prandtl_meyer.hpp"
#include "flow2d/prandtl_meyer_table.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;
namespace fs = std::filesystem;

// Nine significant digits are enough to round-trip a float, so typing this text gives back exactly
// the same value.
std::string exactText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

class PrandtlMeyerScreensTest : public ScreenTest {
 protected:
  // The option is typed as a single key with no line end, and the value is typed as a line that
  // the entry prompt reads.
  void choose(const std::string& option, const std::string& value) {
    keys.type(option);
    keys.typeLine(value);
  }
  void runCalculator() {
    run([&] { runPrandtlMeyerCalculator(console, state); });
  }
  // Only the results screen carries the memory prompt. findRow returns 0 when no row matches, so a
  // nonzero result means results were shown.
  bool showsResults() const { return findRow("Press M for memory") != 0; }
};

TEST_F(PrandtlMeyerScreensTest, MenuRowsAndColours) {
  runCalculator();
  EXPECT_EQ(row(1), "              Wendrillo Prandtl-Meyer Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(4), "        k = 1.4,   R = 53.34,   Gc = 32.174");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(7), "│                         PRANDTL-MEYER FUNCTIONS                      │");
  EXPECT_EQ(row(8), "│                                                                      │");
  EXPECT_EQ(row(9), "│                       Ω and α are in degrees                         │");
  EXPECT_EQ(row(10), "│                                                                      │");
  EXPECT_EQ(row(11), "│        1. M given find functions     C. Arithmetic Calculator        │");
  EXPECT_EQ(row(12), "│        2. Ω given                    E. Exit to Main Menu            │");
  EXPECT_EQ(row(15), "│        5. T/To given                                                 │");
  EXPECT_EQ(row(16), "└──────────────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(row(17), "Selection please!");
  struct Probe {
    int row, col, fg, bg;
  };
  // Each probe pairs a screen position with its expected foreground and background colours. The
  // streamed row and column identify which probe failed.
  for (const Probe& p : {Probe{1, 15, 7, 4}, Probe{1, 25, 5, 5}, Probe{7, 27, 15, 5},
                         Probe{11, 10, 5, 5}, Probe{11, 40, 2, 2}, Probe{12, 40, 3, 3},
                         Probe{13, 40, 1, 1}, Probe{14, 40, 1, 1}, Probe{17, 17, 5 + 16, 5}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

TEST_F(PrandtlMeyerScreensTest, MachTwoResultScreen) {
  choose("1", "2");
  runCalculator();
  EXPECT_EQ(row(1), "                 Wendrillo Prandtl-Meyer Function Calculator");
  EXPECT_EQ(row(3), "Air, English Engineering units (lbf, lbm)  k =  1.4");
  EXPECT_EQ(row(4), "┌──────────────────────────────────────────────────────────────────────┐");
  EXPECT_EQ(row(5), "│                        PRANDTL-MEYER FUNCTIONS                       │");
  EXPECT_EQ(row(6), "│                        Ω and α are in degrees                        │");
  EXPECT_EQ(row(7), "│                                                                      │");
  EXPECT_EQ(row(8), "│                                          Isentropic Functions        │");
  EXPECT_EQ(row(9), "│  (1)  M -------------- = 2               M -------------- = 2        │");
  EXPECT_EQ(row(10), "│  (2)  Ω -------------- = 26.38      (6)  p/Po ----------- = .1278    │");
  EXPECT_EQ(row(11), "│  (3)  α -------------- = 30         (7)  T/To ----------- = .55556   │");
  EXPECT_EQ(row(12), "│  (4)  α - Ω ---------- = 3.6202     (8)  A/A* ----------- = 1.6875   │");
  EXPECT_EQ(row(13), "│  (5)  R/R* ----------- = 3.375      (9)  w√(To)/APo ----- = .31514   │");
  EXPECT_EQ(row(14), "│                                     (10) w√(To)/AP ------ = 2.4658   │");
  EXPECT_EQ(row(15), "│                                     (11) τ/τ* ----------- = 1.1227   │");
  EXPECT_EQ(row(16), "└──────────────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  EXPECT_EQ(cell(5, 26).fg, 15);
  EXPECT_EQ(cell(5, 26).bg, 5);
  EXPECT_EQ(cell(8, 44).fg, 4);
  EXPECT_EQ(cell(8, 44).bg, 5);

  // The results memory holds one labelled value per screen item. The labels are compared byte for
  // byte as stored, which is not the text drawn on screen.
  EXPECT_EQ(state.results.length, 11);
  const std::vector<std::string> labels = {"M",    "\xEA", "\xE0", "\xE0-\xEA", "R/R*",      "p/Po",
                                           "T/To", "A/",   "w/Po", "w/p",       "\xE7/\xE7*"};
  for (int item = 1; item <= 11; ++item)
    EXPECT_EQ(state.results.item(item).label, labels[static_cast<std::size_t>(item - 1)]) << item;
  EXPECT_FLOAT_EQ(state.results.item(2).value, 26.38f);
  EXPECT_FLOAT_EQ(state.results.item(5).value, 3.375f);
}

// Every option reaches M = 2 (nu, mu, p/Po, T/To of M = 2 given), and the sonic line.
TEST_F(PrandtlMeyerScreensTest, EveryOption) {
  // Options 2, 4 and 5 are fed the exact float values of nu, p/Po and T/To at M = 2. Each of them
  // should then lead back to the same M, nu and mu.
  const PrandtlMeyerFunctions two = prandtlMeyerRelations(1.4f, 2.0f);
  struct Case {
    std::string key, value;
  };
  for (const Case& c :
       {Case{"1", "2"}, Case{"2", exactText(two.nu)}, Case{"3", "30"},
        Case{"4", exactText(two.pressureRatio)}, Case{"5", exactText(two.temperatureRatio)}}) {
    SCOPED_TRACE(c.key);
    keys = MemoryBackend{};
    choose(c.key, c.value);
    runCalculator();
    ASSERT_TRUE(showsResults());
    EXPECT_FLOAT_EQ(state.results.item(1).value, 2.0f);
    EXPECT_FLOAT_EQ(state.results.item(2).value, 26.38f);
    EXPECT_FLOAT_EQ(state.results.item(3).value, 30.0f);
  }
  // nu = 49.8 gives M = 3.0022; M = 1 is the sonic line itself.
  keys = MemoryBackend{};
  choose("2", "49.8");
  runCalculator();
  EXPECT_FLOAT_EQ(state.results.item(1).value, 3.0022f);
  keys = MemoryBackend{};
  choose("1", "1");
  runCalculator();
  // The trailing space in each pattern keeps it from matching a longer number that merely starts
  // with 0 or 90.
  EXPECT_NE(findRow("(2)  Ω -------------- = 0 "), 0);
  EXPECT_NE(findRow("(3)  α -------------- = 90 "), 0);
  EXPECT_NE(findRow("(4)  α - Ω ---------- = 90 "), 0);
}

// The runs of the Newton iteration that had never ended give their Mach numbers.
TEST_F(PrandtlMeyerScreensTest, NewtonRunsThatCycledEnd) {
  choose("2", "115.12573");
  runCalculator();
  ASSERT_TRUE(showsResults());
  EXPECT_FLOAT_EQ(state.results.item(1).value, 18.591f);
  keys = MemoryBackend{};
  // Changing k in the gas state shows up in the header on row 3 and in the solved Mach number.
  state.gas.k = 1.67f;
  choose("2", ".3");
  runCalculator();
  ASSERT_TRUE(showsResults());
  EXPECT_EQ(row(3), "Air, English Engineering units (lbf, lbm)  k =  1.67");
  EXPECT_FLOAT_EQ(state.results.item(1).value, 1.0388f);
}

// Just below the sonic limit (k = 1.1): M at or above 1 and a Mach angle that is a number.
TEST_F(PrandtlMeyerScreensTest, JustBelowTheSonicLimit) {
  state.gas.k = 1.1f;
  for (const auto& [key, value] :
       {std::pair<std::string, float>{"4", sonicPressureRatio(1.1f)},
        std::pair<std::string, float>{"5", sonicTemperatureRatio(1.1f)}}) {
    SCOPED_TRACE(key);
    keys = MemoryBackend{};
    // Stepping toward zero gives the largest float below the sonic ratio. This is the allowed
    // input that lies closest to M = 1.
    choose(key, exactText(std::nextafter(value, 0.0f)));
    runCalculator();
    ASSERT_TRUE(showsResults());
    EXPECT_EQ(findRow("NaN"), 0);
    EXPECT_GE(state.results.item(1).value, 1.0f);
    EXPECT_GT(state.results.item(3).value, 89.0f);
    EXPECT_LE(state.results.item(3).value, 90.0f);
  }
}

struct Refusal {
  std::string key, value;
  // Cases with an empty message are expected to redraw the entry screen without showing any
  // message.
  std::string message;  // "" : the screen is drawn again without one
};

// Refused values: a message and a key where the option has one, then the screen again.
TEST_F(PrandtlMeyerScreensTest, RefusalsDrawTheScreenAgain) {
  // The values with no message sit exactly on a limit: numax for k = 1.4 (see EntryScreens), a
  // Mach angle above 90, or the sonic ratios themselves.
  const std::vector<Refusal> cases = {{"1", ".5", "M must be greater than 1"},
                                      {"2", "-1", "Ω must be greater than 0"},
                                      {"2", "130.4541", ""},
                                      {"3", "0", "α must be greater than 0"},
                                      {"3", "90.5", ""},
                                      {"4", exactText(sonicPressureRatio(1.4f)), ""},
                                      {"5", exactText(sonicTemperatureRatio(1.4f)), ""}};
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.key + " " + c.value);
    keys = MemoryBackend{};
    choose(c.key, c.value);
    runCalculator();
    EXPECT_FALSE(showsResults());
    if (c.message.empty()) {
      // Drawn again at once: one prompt, waiting, on a clean screen.
      EXPECT_EQ(row(1), "Wendrillo Prandtl-Meyer Function Calculator");
      // The prompt must start directly after the "=" on row 5, which shows the entry line is
      // waiting for input.
      EXPECT_EQ(row(5).find("(Input value or M1 thru M8) ?"), row(5).find("=") + 1);
      EXPECT_EQ(row(6), "");
    } else {
      EXPECT_EQ(row(6), c.message);
      // After the key the option starts again.
      keys = MemoryBackend{};
      choose(c.key, c.value);
      // The extra key answers the message, and the option starts over on a cleared screen.
      keys.type(" ");
      runCalculator();
      EXPECT_EQ(row(6), "");
      EXPECT_EQ(findRow(c.message), 0);
    }
  }
}

TEST_F(PrandtlMeyerScreensTest, EntryScreens) {
  keys.type("2");
  runCalculator();
  EXPECT_EQ(row(1), "Wendrillo Prandtl-Meyer Function Calculator");
  EXPECT_EQ(row(3), "Ω must be between 0 and  130.4541  degrees");
  // Position 0 means the prompt begins in the first column of row 5.
  EXPECT_EQ(row(5).find("Ω in degrees ---------- =(Input value or M1 thru M8) ?"), 0u);
  EXPECT_EQ(cell(1, 1).fg, 7);
  EXPECT_EQ(cell(1, 11).fg, 5);
  EXPECT_EQ(cell(3, 1).fg, 14);
  EXPECT_EQ(cell(3, 1).bg, 4);
  keys = MemoryBackend{};
  keys.type("4");
  runCalculator();
  EXPECT_EQ(row(3), "p/Po must be less than  .5282817");
  keys = MemoryBackend{};
  keys.type("5");
  runCalculator();
  EXPECT_EQ(row(3), "T/To must be less than  .8333333");
}

// A Mach angle so small that M leaves single precision is answered, and asked again.
TEST_F(PrandtlMeyerScreensTest, MachNumberBeyondSinglePrecisionIsRefused) {
  // With sin mu = 1/M, a Mach angle of 1e-40 degrees gives M of about 57.3 / 1e-40 = 5.7e41. That
  // is above the float maximum of about 3.4e38.
  choose("3", "1e-40");
  runCalculator();
  EXPECT_FALSE(showsResults());
  EXPECT_EQ(row(6), "M would be too large for single precision");
  // After the message, the α prompt is shown again on row 7.
  EXPECT_NE(row(7).find("α in degrees"), std::string::npos);
}

TEST_F(PrandtlMeyerScreensTest, Nomenclature) {
  keys.type("L");
  runCalculator();
  EXPECT_EQ(row(1), "              Wendrillo Prandtl-Meyer Function Calculator");
  EXPECT_EQ(row(3), "Prandtl-Meyer flow is the isentropic, 2-D, steady flow of a perfect gas.");
  EXPECT_EQ(row(6), "characteristic angle.");
  EXPECT_EQ(row(8), "sub scripts");
  EXPECT_EQ(row(10), "* - M = 1 state");
  EXPECT_EQ(row(12), "M = Mach Number                        T = Temperature");
  EXPECT_EQ(row(13), "α = Mach Angle                         Ω = Hodograph characteristic angle");
  EXPECT_EQ(row(14),
            "P = Pressure                           R = Distance along mach wave measured");
  EXPECT_EQ(row(15), "                                           from the focus point");
  EXPECT_EQ(row(17), "press any key to continue");
  EXPECT_EQ(cell(3, 1).fg, 5);
}

// ---- The table kind ----

std::string readFile(const fs::path& path) {
  // Binary mode keeps the file's CRLF line ends intact so they can be compared exactly.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrandtlMeyerTableTest : public ScreenTest {
 protected:
  // The directory is removed before it is created, so files left from an earlier run of the same
  // test cannot affect the comparison.
  PrandtlMeyerTableTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / (std::string("ventaro_pm_") + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // The directory is also removed when the fixture is destroyed.
  ~PrandtlMeyerTableTest() override { fs::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(PrandtlMeyerTableTest, TitleHeaderAndRows) {
  // The inputs are a file name, then a starting M, an ending M and a step, as the two written rows
  // for M = 1 and M = 2 show.
  keys.typeLine(file("pm.dat"));
  keys.typeLine("1");
  keys.typeLine("2");
  keys.typeLine("1");
  run([&] { writePrandtlMeyerTable(console, state, 1.4f); });
  // The file carries seven significant digits, while the screen rows below show the same values
  // rounded to five.
  EXPECT_EQ(readFile(dir / "pm.dat"),
            "Prandtl-Meyer Functions\r\n"
            "M,\xEA,\xE0,R/R*,p/Po,T/To\r\n"
            " 1 , 0 , 90 , 1 , .5282817 , .8333333 \r\n"
            " 2 , 26.37976 , 30 , 3.375 , .1278045 , .5555556 \r\n");
  EXPECT_EQ(row(1), "       Wendrillo Prandtl-Meyer Function Generation");
  EXPECT_EQ(row(12), "    M    Ω         α           R/R*     p/Po");
  EXPECT_EQ(row(13), " 2        26.38     30        3.375     .1278     .55556");
  EXPECT_EQ(cell(12, 5).fg, 5);
}

// A Mach number below 1 to start is refused; a descending range into subsonic Mach numbers
// skips them (the relations would raise them to just above 1, where the loop had stuck).
TEST_F(PrandtlMeyerTableTest, SubsonicStartRefusedAndDescendingRangeEnds) {
  // "F" opens the table from the calculator menu. ".5" is refused, the space answers the refusal,
  // and 1.5 down to 0 in steps of -.25 is then entered. "E" leaves the menu afterwards.
  keys.type("F");
  keys.typeLine(file("down.dat"));
  keys.typeLine(".5");
  keys.type(" ");
  keys.typeLine("1.5");
  keys.typeLine("0");
  keys.typeLine("-.25");
  keys.type("E");
  // The flag is set only if the calculator returns, so an endless table loop would leave it false.
  bool returned = false;
  run([&] {
    runPrandtlMeyerCalculator(console, state);
    returned = true;
  });
  EXPECT_TRUE(returned);
  const std::string text = readFile(dir / "down.dat");
  // The title "Prandtl-Meyer Functions" plus its CRLF takes 25 bytes. Searching from offset 25
  // therefore finds the end of the header line, and the comparison covers only the data rows. The
  // rows stop at M = 1 even though the range runs down to 0.
  EXPECT_EQ(text.substr(text.find("\r\n", 25) + 2),
            " 1.5 , 11.90521 , 41.81031 , 1.764251 , .272403 , .6896551 \r\n"
            " 1.25 , 4.829888 , 53.1301 , 1.308441 , .3860579 , .7619048 \r\n"
            " 1 , 0 , 90 , 1 , .5282817 , .8333333 \r\n");
}

}  // namespace
}  // namespace ventaro
