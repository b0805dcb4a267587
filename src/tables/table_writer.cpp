#include "tables/table_writer.hpp"

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "console/number_format.hpp"
#include "services/rounding.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

constexpr std::array<std::string_view, 6> kExplanation = {
    "You will be prompted for the complete pathname of a file into",
    "which the calculated data will be written.  Be sure and include",
    "any extension you may wish to use, ie. a:\\mydata.dat or",
    "c:\\lotus\\data\\mydata.dat.  These files are written in ASCII with",
    "each data item separated by commas.  They can be read by most",
    "wordprocessors and spreadsheets.",
};

// Rows are formatted straight into a block this large, which goes to the file in one write when
// the next line might not fit: a million-row table is a few hundred writes, and the table is
// streamed, never held.
constexpr std::size_t kBlockSize = std::size_t{1} << 17;

constexpr int kHeaderRow = 12;
constexpr int kValueRow = 13;
// Messages after the table stand below the working row.
constexpr int kMessageRow = 15;

// Places a text at an absolute column of a row under construction. A text that would start
// left of the column (an exponent-form number before it ran long) follows straight on, so the
// row never breaks onto the next line; nothing goes past column 80.
void placeAt(std::string& row, int column, std::string_view text) {
  const auto start = static_cast<std::size_t>(column - 1);
  if (row.size() < start) row.append(start - row.size(), ' ');
  row.append(text);
  if (row.size() > static_cast<std::size_t>(Console::kCols))
    row.resize(static_cast<std::size_t>(Console::kCols));
}

// Clears the window and writes the title line and a blank line, in the kind's pair.
void titleScreen(Console& console, const WorkingState& state, const TableKind& kind) {
  usePair(console, state.colours, kind.pair);
  console.clearWindow();
  menuBanner(console, state.colours, kind.pair, 7, kind.screenTitle);
  console.lineEnd();
}

// A one-line warning in yellow on red at the cursor, then one key.
void warnAndWait(Console& console, const WorkingState& state, const TableKind& kind,
                 std::string_view text) {
  hintLine(console, state.colours, kind.pair, text);
  console.readKey();
}

std::string couldNotWrite(const std::string& name) {
  return "Could not write " + name + " - press any key";
}

std::string endMessage(const TableSummary& summary, const TableRange& range,
                       const std::string& name) {
  switch (summary.end) {
    case TableEnd::rangeDone:
      return {};
    case TableEnd::writeFailed:
      return couldNotWrite(name);
    case TableEnd::stepLimit:
      return "Table stopped after " + std::to_string(range.stepLimit) +
             " Mach numbers - press any key";
    case TableEnd::stepStalled:
      return "Table stopped at M =" + formatNumberInText(summary.lastMach) +
             ": dM is too small to change M - press any key";
    case TableEnd::stopped:
      return "Table stopped by Escape at M =" + formatNumberInText(summary.lastMach) +
             " - press any key";
  }
  return {};
}

}  // namespace

void computeTableRow(const TableKind& kind, const TableParameters& parameters, float M,
                     TableValues& values) {
  kind.row(M, parameters, values);
}

void writeTableHead(std::ostream& file, const TableKind& kind, const TableParameters& parameters) {
  file << kind.fileTitle << kLineEnd;
  if (kind.extraLine) file << kind.extraLine(parameters) << kLineEnd;
  for (std::size_t i = 0; i < kind.fileColumns.size(); ++i) {
    if (i > 0) file << ',';
    file << kind.fileColumns[i];
  }
  file << kLineEnd;
}

char* writeTableLine(char* out, const TableValues& values, std::size_t count) {
  // Every number carries its sign position in front and a blank behind, so each "," ends up
  // with a blank on either side.
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) *out++ = ',';
    out = writeNumber(out, values[i]);
  }
  std::memcpy(out, kLineEnd.data(), kLineEnd.size());
  return out + kLineEnd.size();
}

TableSummary writeTableRows(std::ostream& file, const TableKind& kind,
                            const TableParameters& parameters, const TableRange& range,
                            const TableProgress& progress) {
  TableSummary summary;
  const std::size_t count = kind.fileColumns.size();
  const bool ascending = range.step >= 0.0f;
  const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
  char* end = block.get();
  // Sends the block to the file; false once the stream has failed.
  const auto writeBlock = [&] {
    file.write(block.get(), end - block.get());
    end = block.get();
    return static_cast<bool>(file);
  };
  std::int64_t steps = 0;
  float M = range.first;
  // The test comes before every row, the first included, so a range that runs the wrong way
  // writes no row at all.
  while (ascending ? M <= range.last : M >= range.last) {
    if (steps >= range.stepLimit) {
      summary.end = TableEnd::stepLimit;
      break;
    }
    ++steps;
    summary.lastMach = M;
    if (M < kind.lowestMach) {
      // Reached only through a descending range: outside the relations, so skipped.
      ++summary.rowsSkipped;
    } else {
      computeTableRow(kind, parameters, M, summary.lastRow);
      if (static_cast<std::size_t>(block.get() + kBlockSize - end) < kMaxTableLine &&
          !writeBlock()) {
        summary.end = TableEnd::writeFailed;
        return summary;
      }
      end = writeTableLine(end, summary.lastRow, count);
      ++summary.rowsWritten;
    }
    if (progress && steps % kStepsPerProgress == 0 &&
        !progress(summary.rowsWritten > 0 ? &summary.lastRow : nullptr)) {
      summary.end = TableEnd::stopped;
      break;
    }
    // M advances by repeated addition in single precision, as the user's step accumulates.
    const float next = M + range.step;
    if (next == M) {
      // dM = 0 (allowed only with Mi = Mf) writes its one row; a nonzero step lost in the
      // rounding of M would repeat the same row to the step limit.
      if (range.step != 0.0f) summary.end = TableEnd::stepStalled;
      break;
    }
    M = next;
  }
  // Every row taken is written, however the table ended.
  if (!writeBlock() || !file.flush()) summary.end = TableEnd::writeFailed;
  return summary;
}

void runFunctionTable(Console& console, WorkingState& state, const TableKind& kind,
                      const TableParameters& parameters) {
  // The explanation and the file name.
  titleScreen(console, state, kind);
  const ColourPair& pair = state.colours.pair(kind.pair);
  if (kind.explanationForeground >= 0)
    console.setColour(state.colours.pair(kind.explanationForeground).foreground, pair.background);
  for (std::string_view text : kExplanation) console.printLine(text);
  usePair(console, state.colours, kind.pair);
  console.lineEnd();
  // The name is the user's own path, opened as typed but for blanks at either end, which no
  // one means as part of a name; an existing file is replaced.
  const std::string name =
      trimBlanks(console.readLine("What is the name of the file you wish to use ", true));
  const std::unique_ptr<std::ostream> opened = openOutputFile(state, name);
  if (!opened) {
    warnAndWait(console, state, kind, couldNotWrite(name));
    return;
  }
  std::ostream& file = *opened;

  // The range.
  TableRange range;
  if (state.files.stepLimit > 0) range.stepLimit = state.files.stepLimit;
  for (;;) {
    titleScreen(console, state, kind);
    range.first = console.readNumber("Beginning Mach Number, Mi = ", false);
    if (kind.refusesMiBelowOne && range.first < 1.0f) {
      console.print("Mx must be greater than 1.  Press any key to continue");
      console.readKey();
      continue;
    }
    break;
  }
  range.last = console.readNumber("Final Mach Number, Mf = ", false);
  for (;;) {
    range.step = console.readNumber("Mach Number Increment, dM = ", false);
    if (range.step != 0.0f || range.first == range.last) break;
    console.printLine("dM may be 0 only when Mi = Mf");
  }

  // The working screen: the header once, then each row over the last one.
  titleScreen(console, state, kind);
  std::string header;
  for (const ScreenColumn& column : kind.screenColumns)
    placeAt(header, column.column, column.header);
  console.locate(kHeaderRow, 1);
  console.print(header);
  // The working row is rounded and formatted only when it is about to be shown: a few times
  // a second while the table runs, and once at the end.
  const int figures = state.significantFigures;
  const auto showRow = [&](const TableValues& values) {
    std::string row;
    // Each value keeps to its column: a wide one shows fewer figures rather than pushing the
    // next along or being cut at the edge of the screen.
    const std::size_t count = kind.screenColumns.size();
    for (std::size_t i = 0; i < count; ++i) {
      const int column = kind.screenColumns[i].column;
      const int next = i + 1 < count ? kind.screenColumns[i + 1].column : Console::kCols + 1;
      placeAt(row, column, formatForDisplayWithin(values[i], figures, next - column));
    }
    // Blanks to the end of the row clear whatever a longer row before left there.
    row.resize(static_cast<std::size_t>(Console::kCols), ' ');
    console.locate(kValueRow, 1);
    console.print(row);
  };
  auto lastShown = std::chrono::steady_clock::now();
  const auto progress = [&](const TableValues* lastRow) {
    // Escape stops a long table; only a real keyboard answers, so scripted keys are left for
    // the prompts that follow the table.
    if (console.escapePressed()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (lastRow != nullptr && now - lastShown >= std::chrono::milliseconds(100)) {
      showRow(*lastRow);
      console.refresh();
      lastShown = now;
    }
    return true;
  };

  writeTableHead(file, kind, parameters);
  TableSummary summary;
  if (file)
    summary = writeTableRows(file, kind, parameters, range, progress);
  else
    summary.end = TableEnd::writeFailed;
  if (!closeOutputFile(file)) summary.end = TableEnd::writeFailed;
  if (summary.rowsWritten > 0) showRow(summary.lastRow);

  const std::string message = endMessage(summary, range, name);
  if (!message.empty()) {
    console.locate(kMessageRow, 1);
    warnAndWait(console, state, kind, message);
  }
}

std::unique_ptr<std::ostream> openOutputFile(const WorkingState& state, const std::string& name) {
  if (state.files.open) return state.files.open(name);
  // The name is the user's own path, opened as typed; an existing file is replaced.
  auto file = std::make_unique<std::ofstream>(name, std::ios::binary | std::ios::trunc);
  if (!*file) return nullptr;
  return file;
}

bool closeOutputFile(std::ostream& file) {
  file.flush();
  bool written = static_cast<bool>(file);
  if (auto* disk = dynamic_cast<std::ofstream*>(&file)) {
    disk->close();
    written = written && !disk->fail();
  }
  return written;
}

std::string askOutputFileName(Console& console, const WorkingState& state, int pair,
                              int explanationForeground) {
  const ColourPair& colours = state.colours.pair(pair);
  console.setColour(explanationForeground >= 0 ? explanationForeground : colours.foreground,
                    colours.background);
  for (std::string_view text : kExplanation) console.printLine(text);
  usePair(console, state.colours, pair);
  console.lineEnd();
  // Blanks at either end of a typed name are no part of it.
  return trimBlanks(console.readLine("What is the name of the file you wish to use ", true));
}

std::string couldNotWriteText(const std::string& name) {
  // A long path is cut from the front so that the message stays on its row.
  constexpr std::size_t kRoom = static_cast<std::size_t>(Console::kCols) - 1;
  const std::string head = "Could not write ";
  const std::string tail = " - press any key";
  if (head.size() + name.size() + tail.size() <= kRoom) return head + name + tail;
  const std::size_t keep = kRoom - head.size() - tail.size() - 3;
  return head + "..." + name.substr(name.size() - keep) + tail;
}

}  // namespace ventaro
