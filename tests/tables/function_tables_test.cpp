#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/isentropic_table.hpp"
#include "flow1d/normal_shock_table.hpp"
#include "support/screen_test.hpp"
#include "support/temp_dir.hpp"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a file with CR LF ends; a line end that is not CR LF fails the test.
std::vector<std::string> fileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The first field of a data line: the Mach number as written.
std::string firstField(const std::string& line) {
  return line.substr(0, line.find(','));
}

class FunctionTableTest : public testing::ScreenTest {
 protected:
  std::string file(const std::string& name) const { return (dir / name).string(); }

  // Answers the dialogue: file name, Mi, Mf, dM.
  void answer(const std::string& name, const std::string& mi, const std::string& mf,
              const std::string& dm) {
    keys.typeLine(name);
    keys.typeLine(mi);
    keys.typeLine(mf);
    keys.typeLine(dm);
  }

  // Runs a writer and reports whether it returned (rather than waiting for a key).
  template <class Writer>
  bool runWriter(Writer&& writer) {
    bool returned = false;
    run([&] {
      writer();
      returned = true;
    });
    return returned;
  }

  void isentropic() { writeIsentropicTable(console, state, state.gas.k, state.gas.Rg()); }
  void normalShock() { writeNormalShockTable(console, state, state.gas.k); }

  testing::UniqueTempDir dir;
};

// The file layout: title and header without blanks, data lines with a blank on both sides of
// every comma, CR LF ends, unrounded values.
TEST_F(FunctionTableTest, SmallIsentropicTableHasTheExactBytes) {
  answer(file("isen.dat"), "0", "2", "1");
  EXPECT_TRUE(runWriter([&] { isentropic(); }));
  EXPECT_EQ(readFile(file("isen.dat")),
            "Isentropic Functions\r\n"
            "M,A/A*,p/Po,T/To,rho/rhoo,MassPo,Massp,M*\r\n"
            " 0 , 9.999E+36 , 1 , 1 , 1 , 0 , 0 , 0 \r\n"
            " 1 , 1 , .5282817 , .8333333 , .6339381 , .5317974 , 1.006655 , 1 \r\n"
            " 2 , 1.6875 , .1278045 , .5555556 , .2300481 , .3151392 , 2.465791 , 1.632993 \r\n");
}

// "a.csv  " once created a file whose name ended in two blanks. Blanks at either end of a
// typed name are no part of it.
TEST_F(FunctionTableTest, FileNameIsTrimmedOfBlanks) {
  answer("  " + file("a.csv") + "  ", "1", "1", "0");
  EXPECT_TRUE(runWriter([&] { isentropic(); }));
  EXPECT_TRUE(fs::exists(file("a.csv")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(FunctionTableTest, NormalShockTableHasItsTitleAndHeader) {
  answer(file("shock.dat"), "2", "2", "0");
  EXPECT_TRUE(runWriter([&] { normalShock(); }));
  const auto lines = fileLines(readFile(file("shock.dat")));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Normal Shock Functions");
  EXPECT_EQ(lines[1], "Mx,My,py/px,Ty/Tx,Vy/Vx,rhoy/rhox,Poy/Pox,(sy-sx)/cv");
  EXPECT_EQ(lines[2], " 2 , .5773503 , 4.5 , 1.6875 , .375 , 2.666667 , .7208738 , .1309165 ");
}

// Which Mach numbers a range writes, through the whole dialogue.
struct RangeCase {
  const char* name;
  bool shock;
  const char* mi;
  const char* mf;
  const char* dm;
  std::vector<std::string> machs;  // first field of each data line
};
// Test names show the case by its name.
inline void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class FunctionTableRange : public FunctionTableTest,
                           public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FunctionTableRange, WritesTheMachNumbersOfTheRange) {
  const RangeCase& c = GetParam();
  answer(file("range.dat"), c.mi, c.mf, c.dm);
  EXPECT_TRUE(runWriter([&] { c.shock ? normalShock() : isentropic(); }));
  const auto lines = fileLines(readFile(file("range.dat")));
  ASSERT_GE(lines.size(), 2u);
  std::vector<std::string> machs;
  for (std::size_t i = 2; i < lines.size(); ++i) machs.push_back(firstField(lines[i]));
  EXPECT_EQ(machs, c.machs);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FunctionTableRange,
    ::testing::Values(
        RangeCase{"AscendingRangeRunningBackwards", false, "2", "1", "0.5", {}},
        RangeCase{"DescendingStepOnRisingRange", false, "1", "2", "-0.5", {}},
        RangeCase{"SingleMachZeroStep", false, "1.5", "1.5", "0", {" 1.5 "}},
        RangeCase{"SingleMachWithStep", false, "1.5", "1.5", "0.25", {" 1.5 "}},
        RangeCase{"Descending", false, "1", "0", "-0.5", {" 1 ", " .5 ", " 0 "}},
        // Negative Mach numbers are outside every kind's relations: skipped, not written.
        RangeCase{"DescendingBelowZeroSkipped", false, "1", "-1", "-0.5", {" 1 ", " .5 ", " 0 "}},
        // A shock needs a supersonic upstream flow: below 1 the rows are skipped.
        RangeCase{"ShockDescendingBelowOneSkipped",
                  true,
                  "1.5",
                  "0",
                  "-0.25",
                  {" 1.5 ", " 1.25 ", " 1 "}},
        RangeCase{"ShockDescendingFarBelowZero", true, "1.5", "-3", "-0.5", {" 1.5 ", " 1 "}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// M advances by repeated single-precision addition, so the rows are the accumulated values and
// the last one is written only if the accumulated M has not passed Mf.
TEST_F(FunctionTableTest, MachAccumulatesInSinglePrecision) {
  answer(file("acc.dat"), "1", "2", "0.1");
  EXPECT_TRUE(runWriter([&] { isentropic(); }));
  const auto lines = fileLines(readFile(file("acc.dat")));
  // Ten rows after the title and the header: the accumulated M passes 2 after 1.9 (it is
  // 2.0000002 in single precision), so 2 itself is not a row.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(firstField(lines.back()), " 1.9 ");
}

TEST_F(FunctionTableTest, NormalShockRefusesSubsonicStartAndAsksAgain) {
  keys.typeLine(file("shock.dat"));
  keys.typeLine("0.5");
  run([&] { normalShock(); });
  EXPECT_EQ(row(3), "Beginning Mach Number, Mi = 0.5");
  EXPECT_EQ(row(4), "Mx must be greater than 1.  Press any key to continue");

  // After a key the range screen starts over, the message gone.
  keys.typeLine(file("shock.dat"));
  keys.typeLine("0.5");
  keys.type("x");
  run([&] { normalShock(); });
  EXPECT_EQ(row(1), "       Wendrillo Normal Shock Function Generation");
  EXPECT_EQ(row(3), "Beginning Mach Number, Mi =");
  EXPECT_EQ(findRow("Mx must be greater than 1"), 0);

  keys.typeLine(file("shock.dat"));
  keys.typeLine("0.5");
  keys.type("x");
  keys.typeLine("1");
  keys.typeLine("1");
  keys.typeLine("0");
  EXPECT_TRUE(runWriter([&] { normalShock(); }));
  const auto lines = fileLines(readFile(file("shock.dat")));
  ASSERT_EQ(lines.size(), 3u);
  // At Mx = 1 there is no shock: the entropy change is exactly 0, not a rounding residue.
  EXPECT_EQ(lines[2], " 1 , 1 , 1 , 1 , 1 , 1 , 1 , 0 ");
}

TEST_F(FunctionTableTest, ZeroStepIsRefusedUnlessTheRangeIsOneMach) {
  answer(file("zero.dat"), "1", "2", "0");
  keys.typeLine("0.5");
  EXPECT_TRUE(runWriter([&] { isentropic(); }));
  const auto lines = fileLines(readFile(file("zero.dat")));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(firstField(lines[4]), " 2 ");

  answer(file("zero.dat"), "1", "2", "0");
  run([&] { isentropic(); });
  EXPECT_EQ(row(5), "Mach Number Increment, dM = 0");
  EXPECT_EQ(row(6), "dM may be 0 only when Mi = Mf");
  EXPECT_EQ(row(7), "Mach Number Increment, dM =");
}

TEST_F(FunctionTableTest, DialogueScreensInTheKindsPair) {
  keys.type("out.dat");
  run([&] { isentropic(); });
  EXPECT_EQ(row(1), "       Wendrillo Isentropic Function Generation");
  EXPECT_EQ(cell(1, 8).fg, 7);
  EXPECT_EQ(cell(1, 8).bg, 4);
  EXPECT_EQ(cell(1, 18).fg, 4);
  EXPECT_EQ(row(3), "You will be prompted for the complete pathname of a file into");
  EXPECT_EQ(row(8), "wordprocessors and spreadsheets.");
  EXPECT_EQ(row(10), "What is the name of the file you wish to use ? out.dat");
}

// The working screen: the header at row 12, only the latest row at row 13, rounded for display
// at the header's columns.
TEST_F(FunctionTableTest, WorkingScreenShowsTheLatestRowRounded) {
  answer(file("screen.dat"), "1", "2", "1");
  EXPECT_TRUE(runWriter([&] { isentropic(); }));
  EXPECT_EQ(row(1), "       Wendrillo Isentropic Function Generation");
  EXPECT_EQ(row(12), "    M       A/A*      p/Po      T/To    rho/rhoo   MassPo    Massp       M*");
  EXPECT_EQ(row(13), " 2        1.6875    .1278     .55556    .23005    .31514    2.4658    1.633");
  EXPECT_EQ(findRow(" 1 "), 0) << "the earlier row is overwritten";
  EXPECT_EQ(cell(13, 10).fg, 4);
  EXPECT_EQ(cell(13, 10).bg, 4);
}

// Wide values keep to their columns with fewer figures: none pushes the next along, and the last
// is not cut at the edge of the screen (M* once showed as "2.").
TEST_F(FunctionTableTest, WorkingRowValuesKeepToTheirColumns) {
  answer(file("wide.dat"), "1.234567e30", "1.234567e30", "0");
  EXPECT_TRUE(runWriter([&] { isentropic(); }));
  EXPECT_EQ(row(13),
            " 1.2E+30  1E+37     0         0         0         0         1E+37     2.4495");
}

TEST_F(FunctionTableTest, NormalShockWorkingScreenLeavesOutTheEntropy) {
  answer(file("shock.dat"), "2", "2", "0");
  EXPECT_TRUE(runWriter([&] { normalShock(); }));
  EXPECT_EQ(row(12), "    Mx      My       py/px    Ty/Tx     Vy/Vx    rhoy/rhox  Poy/Pox");
  EXPECT_EQ(row(13), " 2        .57735    4.5       1.6875    .375      2.6667    .72087");
  EXPECT_EQ(cell(12, 1).fg, 6);
}

// A range that would run on for ever ends with the rows written so far and says why.
struct EndCase {
  const char* name;
  const char* mi;
  const char* mf;
  const char* dm;
  const char* message;
  std::size_t dataLines;
};
// Test names show the case by its name.
inline void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class FunctionTableEnd : public FunctionTableTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FunctionTableEnd, StopsWithAMessageAndKeepsTheRows) {
  const EndCase& c = GetParam();
  answer(file("end.dat"), c.mi, c.mf, c.dm);
  EXPECT_FALSE(runWriter([&] { isentropic(); })) << "the message waits for a key";
  EXPECT_EQ(row(15), c.message);
  EXPECT_EQ(fileLines(readFile(file("end.dat"))).size(), c.dataLines + 2);
  answer(file("end.dat"), c.mi, c.mf, c.dm);
  keys.type("x");
  EXPECT_TRUE(runWriter([&] { isentropic(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FunctionTableEnd,
    ::testing::Values(
        // At 1E+8 the spacing of single-precision numbers is 8: adding 1 leaves M unchanged.
        EndCase{"StepLostInRounding", "1e8", "2e8", "1",
                "Table stopped at M = 1E+08: dM is too small to change M - press any key", 1},
        // Below 0 every Mach number is skipped, so a million steps pass quickly.
        EndCase{"StepLimit", "0", "-1e30", "-1",
                "Table stopped after 1000000 Mach numbers - press any key", 1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A file that cannot be created or written is reported on one line in yellow on red; after a
// key the writer returns to its caller.
struct UnwritableCase {
  const char* name;
  const char* path;
  bool rangeAsked;  // the file opens, and fails only when written
};
// Test names show the case by its name.
inline void PrintTo(const UnwritableCase& c, std::ostream* os) {
  *os << c.name;
}

class FunctionTableUnwritable : public FunctionTableTest,
                                public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(FunctionTableUnwritable, ReportsAndReturnsAfterAKey) {
  const UnwritableCase& c = GetParam();
  if (c.rangeAsked && !fs::exists(c.path)) GTEST_SKIP() << c.path << " is not available";
  auto script = [&] {
    keys.typeLine(c.path);
    if (c.rangeAsked) {
      keys.typeLine("1");
      keys.typeLine("2");
      keys.typeLine("0.5");
    }
  };
  script();
  EXPECT_FALSE(runWriter([&] { isentropic(); })) << "the message waits for a key";
  const int messageRow = findRow("Could not write " + std::string(c.path) + " - press any key");
  ASSERT_NE(messageRow, 0);
  EXPECT_EQ(cell(messageRow, 1).fg, 14);
  EXPECT_EQ(cell(messageRow, 1).bg, 4);

  script();
  keys.type("x");
  EXPECT_TRUE(runWriter([&] { isentropic(); }));
  EXPECT_TRUE(keys.scriptEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, FunctionTableUnwritable,
                         ::testing::Values(UnwritableCase{"MissingDirectory",
                                                          "no_such_ventaro_dir/table.dat", false},
                                           UnwritableCase{"FullDevice", "/dev/full", true}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The loop without the console ----

TableParameters air() {
  return TableParameters{.k = 1.4f, .Rg = 53.34f / 32.174f, .y = 0.0f};
}

TEST(FunctionTableLoop, StepLostInTheRoundingOfMachStopsAfterOneRow) {
  std::ostringstream out;
  // At 1E+8 the spacing of single-precision numbers is 8: adding 1 leaves M unchanged.
  const TableSummary summary =
      writeTableRows(out, kIsentropicTableKind, air(), TableRange{1e8f, 2e8f, 1.0f});
  EXPECT_EQ(summary.end, TableEnd::stepStalled);
  EXPECT_EQ(summary.rowsWritten, 1);
}

TEST(FunctionTableLoop, RangeThatNeverEndsStopsAtTheStepLimit) {
  std::ostringstream out;
  // Every Mach number below 0 is skipped, so the limit is reached without a million lines.
  const TableSummary summary =
      writeTableRows(out, kIsentropicTableKind, air(), TableRange{0.0f, -1e30f, -1.0f});
  EXPECT_EQ(summary.end, TableEnd::stepLimit);
  EXPECT_EQ(summary.rowsWritten, 1);
  EXPECT_EQ(summary.rowsWritten + summary.rowsSkipped, kMaxTableSteps);
}

TEST(FunctionTableLoop, EntropyIsZeroOnlyAtMachOneExactly) {
  TableValues values{};
  computeTableRow(kNormalShockTableKind, air(), 1.0f, values);
  EXPECT_EQ(values[7], 0.0f);
  computeTableRow(kNormalShockTableKind, air(), 2.0f, values);
  EXPECT_NEAR(values[7], 0.131f, 0.0005f);
  computeTableRow(kNormalShockTableKind, air(), 1.0001f, values);
  EXPECT_GE(values[7], 0.0f);
}

}  // namespace
}  // namespace ventaro
