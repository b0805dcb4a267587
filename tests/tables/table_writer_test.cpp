#include "tables/table_writer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "console/memory_backend.hpp"
#include "flow1d/isentropic_table.hpp"
#include "shell/screen.hpp"
#include "support/reference_number_format.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

// A small kind whose values are easy to predict: M itself, so a line tells its Mach number.
constexpr std::string_view kRampColumns[] = {"M", "M2", "-1/M"};
constexpr ScreenColumn kRampScreen[] = {{"    M", 1}, {"   M2", 20}, {"  -1/M", 40}};

void rampRow(float M, const TableParameters&, TableValues& values) {
  values = {M, M * M, M > 0.0f ? -1.0f / M : 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
}

const TableKind kRampKind{
    .screenTitle = " Ramp Function Generation",
    .pair = kPairIsentropic,
    .fileTitle = "Ramp Functions",
    .fileColumns = kRampColumns,
    .screenColumns = kRampScreen,
    .row = rampRow,
    .lowestMach = 0.0f,
    .refusesMiBelowOne = false,
    .extraLine = nullptr,
    .explanationForeground = -1,
};

const TableParameters kAir{.k = 1.4f, .Rg = 53.34f / 32.174f, .y = 0.0f};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF (cut short?)";
    if (end == std::string::npos) break;
    result.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return result;
}

// The file through block buffering is the text of each line made on its own with the formatter
// the console first had: several blocks' worth of isentropic rows, every column and form.
TEST(TableWriterFile, IsentropicRowsAcrossBlocksAreTheReferenceText) {
  const TableRange range{0.0f, 5000.0f / 1024.0f, 1.0f / 1024.0f};
  std::ostringstream file;
  const TableSummary summary = writeTableRows(file, kIsentropicTableKind, kAir, range);
  EXPECT_EQ(summary.end, TableEnd::rangeDone);
  EXPECT_EQ(summary.rowsWritten, 5001);

  std::string expected;
  TableValues values{};
  for (float M = range.first; M <= range.last; M = M + range.step) {
    computeTableRow(kIsentropicTableKind, kAir, M, values);
    for (std::size_t i = 0; i < kIsentropicTableKind.fileColumns.size(); ++i)
      expected += (i > 0 ? "," : "") + testing::referenceFormatNumber(values[i]);
    expected += "\r\n";
  }
  ASSERT_GT(expected.size(), 3 * (std::size_t{1} << 17)) << "the table should span blocks";
  EXPECT_TRUE(file.str() == expected) << "the written text differs from the reference";
}

// The screen is offered the latest row every few thousand Mach numbers, not every row, and
// a table stopped by it keeps every row taken before the stop.
TEST(TableWriterProgress, OfferedEveryFewThousandRowsAndStopsWithAllRowsWritten) {
  std::vector<float> offered;
  std::ostringstream file;
  const auto progress = [&](const TableValues* lastRow) {
    offered.push_back(lastRow != nullptr ? (*lastRow)[0] : -1.0f);
    return offered.size() < 3;
  };
  const TableSummary summary =
      writeTableRows(file, kRampKind, kAir, TableRange{0.0f, 1e6f, 1.0f}, progress);
  EXPECT_EQ(summary.end, TableEnd::stopped);
  const float step = static_cast<float>(kStepsPerProgress);
  EXPECT_EQ(offered, (std::vector<float>{step - 1, 2 * step - 1, 3 * step - 1}));
  EXPECT_EQ(summary.rowsWritten, 3 * kStepsPerProgress);
  const auto written = lines(file.str());
  ASSERT_EQ(written.size(), static_cast<std::size_t>(3 * kStepsPerProgress));
  EXPECT_EQ(written.back(), formatNumber(3 * step - 1) + "," +
                                formatNumber((3 * step - 1) * (3 * step - 1)) + "," +
                                formatNumber(-1.0f / (3 * step - 1)));
}

// Before the first row (Mach numbers below the kind's range are skipped) there is nothing to show.
TEST(TableWriterProgress, NoRowBeforeTheFirstIsWritten) {
  std::ostringstream file;
  int calls = 0;
  const TableSummary summary = writeTableRows(
      file, kRampKind, kAir, TableRange{-1.0f, -1e30f, -1.0f}, [&](const TableValues* lastRow) {
        EXPECT_EQ(lastRow, nullptr);
        return ++calls < 2;
      });
  EXPECT_EQ(summary.end, TableEnd::stopped);
  EXPECT_EQ(summary.rowsWritten, 0);
  EXPECT_TRUE(file.str().empty());
}

// A stream that takes `room` bytes and then fails, as a disk that fills up.
class FillingBuffer : public std::streambuf {
 public:
  explicit FillingBuffer(std::size_t room) : room_(room) {}

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    const auto taken = std::min<std::streamsize>(count, static_cast<std::streamsize>(room_));
    room_ -= static_cast<std::size_t>(taken);
    return taken;
  }
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return traits_type::not_eof(c);
  }

 private:
  std::size_t room_;
};

// A failed write is caught wherever it happens: in the first block, midway, or in the last
// block, sent when the table ends.
TEST(TableWriterFile, FailedWritesAreReported) {
  const TableRange range{1.0f, 1.0f + 20000.0f / 1024, 1.0f / 1024};
  std::ostringstream whole;
  writeTableRows(whole, kIsentropicTableKind, kAir, range);
  const std::size_t size = whole.str().size();
  for (std::size_t room : {std::size_t{0}, size / 2, size - 1}) {
    FillingBuffer buffer(room);
    std::ostream file(&buffer);
    const TableSummary summary = writeTableRows(file, kIsentropicTableKind, kAir, range);
    EXPECT_EQ(summary.end, TableEnd::writeFailed) << "room " << room << " of " << size;
  }
}

// ---- Escape at the keyboard ----

// A keyboard that has Escape pressed at the `polls`-th look.
class EscapeAfter : public MemoryBackend {
 public:
  explicit EscapeAfter(int polls) : polls_(polls) {}
  bool takeEscape() override { return --polls_ == 0; }

 private:
  int polls_;
};

class TableEscapeTest : public ::testing::Test {
 protected:
  TableEscapeTest() {
    state.colours = testing::distinctColours();
    console.setWindow(1, 22);
    dir = fs::temp_directory_path() /
          (std::string("ventaro_table_writer_") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~TableEscapeTest() override { fs::remove_all(dir); }

  void answer(MemoryBackend& keys, const std::string& mf) {
    keys.typeLine((dir / "ramp.dat").string());
    keys.typeLine("0");
    keys.typeLine(mf);
    keys.typeLine("1");
  }
  // Runs the dialogue; true when it returned rather than waiting for a key.
  bool run() {
    try {
      runFunctionTable(console, state, kRampKind, TableParameters{});
      return true;
    } catch (const InputEnded&) {
      return false;
    }
  }
  std::vector<std::string> dataLines() const {
    std::ifstream in(dir / "ramp.dat", std::ios::binary);
    auto all = lines({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    return {all.begin() + 2, all.end()};
  }

  EscapeAfter keys{2};
  Console console{keys};
  WorkingState state;
  fs::path dir;
};

TEST_F(TableEscapeTest, StopsTheTableKeepingTheRowsWritten) {
  // Escape comes at the second look, while a million-row table runs; then a key for the message.
  answer(keys, "1e6");
  keys.type("x");
  EXPECT_TRUE(run());
  EXPECT_TRUE(keys.scriptEmpty());
  const auto written = dataLines();
  ASSERT_EQ(written.size(), static_cast<std::size_t>(2 * kStepsPerProgress));
  const float last = static_cast<float>(2 * kStepsPerProgress - 1);
  EXPECT_EQ(written.back().substr(0, formatNumber(last).size()), formatNumber(last));
  // The working row shows the last row written, and the message says where the table stopped.
  EXPECT_EQ(console.screen().rowText(13).substr(0, formatNumber(last).size()), formatNumber(last));
  EXPECT_EQ(console.screen().rowText(15),
            "Table stopped by Escape at M =" + formatNumberInText(last) + " - press any key");
}

// Keys typed ahead (the headless and scripted case) are left for what follows the table,
// Escape included.
TEST_F(TableEscapeTest, ScriptedKeysAreNotTakenByTheTable) {
  MemoryBackend script;
  Console scripted(script);
  answer(script, "10000");
  script.type(
      "\x1b"
      "x");
  runFunctionTable(scripted, state, kRampKind, TableParameters{});
  EXPECT_EQ(dataLines().size(), 10001u);
  EXPECT_EQ(scripted.readKey(), kKeyEscape);
  EXPECT_EQ(scripted.readKey(), 'x');
}

}  // namespace
}  // namespace ventaro
