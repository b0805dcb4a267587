/*
 * Drives the converging-nozzle screens with queued keystrokes and checks the rows, colours and
 * stored results they leave. The fixture's choose queues a menu key and a value line, and
 * runNozzle then runs the screen inside the ScreenTest harness, so keys must be queued before
 * runNozzle to be read. A parameterized suite types three back-pressure entries and compares the
 * exit Mach row and the statement row with whole expected rows, box borders included.
 */
#include "nozzles/converging_nozzle_screens.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

class ConvergingNozzleScreensTest : public ScreenTest {
 protected:
  // The option goes in as a single key with no line end, then the value as a full line; the screen
  // reads the menu key first and the value at its prompt after, so this order must hold.
  void choose(const std::string& option, const std::string& value) {
    keys.type(option);
    keys.typeLine(value);
  }
  void runNozzle() {
    // The lambda captures by reference, so the fixture's own console and state are the ones the
    // checks inspect afterwards.
    run([&] { runConvergingNozzle(console, state); });
  }
  // Row of the closing statement about the back pressure, shared by the parameterized, sonic-exit
  // and colour tests.
  static constexpr int kStatementRow = 17;
};

TEST_F(ConvergingNozzleScreensTest, Menu) {
  runNozzle();
  EXPECT_EQ(row(1), "Wendrillo Converging Nozzle Calculator");
  EXPECT_EQ(row(8), "│             CONVERGING NOZZLE FUNCTIONS                       │");
  EXPECT_EQ(row(10), "│   1. Mexit given find pback/Po and other functions            │");
  EXPECT_EQ(row(14), "│   C. Arithmetic Calculator                                    │");
  EXPECT_EQ(row(16), "Selection please!");
  // L in pair 1's foreground on pair 4's background; E in pair 3; C in pair 2.
  EXPECT_EQ(cell(12, 5).fg, 1);
  EXPECT_EQ(cell(12, 5).bg, 4);
  EXPECT_EQ(cell(13, 5).fg, 3);
  EXPECT_EQ(cell(14, 5).fg, 2);
  EXPECT_EQ(cell(14, 30).fg, 4);
}

// given is the text typed at the pb/Po prompt; the other two fields are whole expected rows.
struct BackPressureCase {
  const char* given;
  const char* exitMachRow;
  const char* statement;
};
// Test names show the back-pressure ratio given.
inline void PrintTo(const BackPressureCase& c, std::ostream* os) {
  *os << "pb/Po " << c.given;
}

class ConvergingNozzleBackPressure : public ConvergingNozzleScreensTest,
                                     public ::testing::WithParamInterface<BackPressureCase> {};

TEST_P(ConvergingNozzleBackPressure, ExitStateAndStatement) {
  const BackPressureCase& c = GetParam();
  choose("2", c.given);
  runNozzle();
  // The Mexit row is found by its text, so this check does not fix which row it lands on.
  EXPECT_EQ(row(findRow("(1)    Mexit")), c.exitMachRow);
  EXPECT_EQ(row(kStatementRow), c.statement);
  // The screen leaves eight numbered results, Mex first and M* last.
  EXPECT_EQ(state.results.length, 8);
  EXPECT_EQ(state.results.item(1).label, "Mex");
  EXPECT_EQ(state.results.item(8).label, "M*");
}

INSTANTIATE_TEST_SUITE_P(
    Air, ConvergingNozzleBackPressure,
    ::testing::Values(
        // Above the critical .528: unchoked, the jet leaves at the back pressure.
        BackPressureCase{"0.6", "│        (1)    Mexit ------------ = .88639           │",
                         "The back pressure ratio is the same as the exit static pressure ratio"},
        // Below it: choked, sonic exit.
        BackPressureCase{"0.4", "│        (1)    Mexit ------------ = 1                │",
                         "The back pressure ratio is  .4"},
        // "E" reads as 0: choked.
        BackPressureCase{"E", "│        (1)    Mexit ------------ = 1                │",
                         "The back pressure ratio is  0"}));

TEST_F(ConvergingNozzleScreensTest, SonicExitGiven) {
  choose("1", "1");
  runNozzle();
  EXPECT_EQ(row(1), "Wendrillo Converging Nozzle Function Calculator");
  EXPECT_EQ(row(6), "│              NOZZLE EXIT FLOW FUNCTIONS             │");
  EXPECT_EQ(row(9), "│        (3)    pexit/Po --------- = .52828           │");
  EXPECT_EQ(row(kStatementRow), "The back pressure ratio is =< the exit pressure ratio");
  EXPECT_EQ(findRow("τ"), 0);  // no impulse ratio here
}

TEST_F(ConvergingNozzleScreensTest, SupersonicExitIsRefused) {
  choose("1", "1.01");
  runNozzle();
  EXPECT_EQ(row(3), "Mexit must be less than or equal to 1 for converging flow in a nozzle");
  EXPECT_EQ(row(5), "Mexit --------------- =(Input value or M1 thru M8) ?");
  // The row under the prompt stays empty because the screen is waiting for a new Mexit.
  EXPECT_EQ(row(6), "");
}

// The statement stands in pair 4's colours reversed.
TEST_F(ConvergingNozzleScreensTest, StatementInReverseColours) {
  // With pair 4 set to 3 on 5, the reversed statement reads 5 on 3, while the Mexit row keeps
  // foreground 3.
  state.colours.pair(4) = ColourPair{3, 5};
  choose("2", "0.6");
  runNozzle();
  EXPECT_EQ(cell(kStatementRow, 1).fg, 5);
  EXPECT_EQ(cell(kStatementRow, 1).bg, 3);
  EXPECT_EQ(cell(findRow("(1)    Mexit"), 12).fg, 3);
}

TEST_F(ConvergingNozzleScreensTest, Nomenclature) {
  // L with no value line opens the nomenclature page, which waits for a key.
  keys.type("L");
  runNozzle();
  EXPECT_EQ(row(1), "          Wendrillo Converging Nozzle Function Calculator");
  EXPECT_EQ(row(9), "exit - at the exit of the nozzle       b - at the state of the back pressure");
  EXPECT_EQ(row(18), "rho = density");
  EXPECT_EQ(row(20), "press any key to continue");
}

}  // namespace
}  // namespace ventaro
