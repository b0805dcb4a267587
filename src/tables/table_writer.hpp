#pragma once
// The machinery behind every function table: a table kind is data (titles, columns, a row
// function and a few rules), and one dialogue and one loop write any kind to a file.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/number_format.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The widest table has eight file columns.
inline constexpr std::size_t kMaxTableColumns = 8;
using TableValues = std::array<float, kMaxTableColumns>;

// What a row function needs besides M: the calling calculator's k, and R/Gc or the injection
// model y for the kinds that use them.
struct TableParameters {
  float k = 1.4f;
  float Rg = 0.0f;
  float y = 0.0f;
};

// Fills the kind's values at M, in file-column order, the entropy column (when the kind has
// one) included: every value comes from the model's relations.
using RowFunction = void (*)(float M, const TableParameters& parameters, TableValues& values);
// An extra file line between the title and the header (the injection model's "y = " line).
using ExtraLine = std::string (*)(const TableParameters& parameters);

// A column label on the screen header, at an absolute column. A value with an empty label
// still shows at that column.
struct ScreenColumn {
  std::string_view header;
  int column = 1;
};

struct TableKind {
  std::string_view screenTitle;  // begins with a blank
  int pair = 1;
  std::string_view fileTitle;
  // Header names in file order; the entropy column, when the kind has one, is the last.
  std::span<const std::string_view> fileColumns;
  // Screen column i shows value i (the entropy column never shows).
  std::span<const ScreenColumn> screenColumns;
  RowFunction row = nullptr;
  // Mach numbers below this are outside the kind's relations and are skipped, not written.
  float lowestMach = 0.0f;
  // The dialogue refuses a starting Mach number below 1 (shock and expansion tables).
  bool refusesMiBelowOne = false;
  ExtraLine extraLine = nullptr;
  // The colour pair whose foreground the explanation lines take, on the kind's background;
  // -1 keeps the kind's pair.
  int explanationForeground = -1;
};

// No table takes more Mach numbers than this, written or skipped, so no range and no step
// (one that never reaches Mf) can keep the writer going for ever.
inline constexpr std::int64_t kMaxTableSteps = 1'000'000;

// The range the user asked for; M runs from Mi by repeated single-precision addition.
struct TableRange {
  float first = 0.0f;                       // Mi
  float last = 0.0f;                        // Mf
  float step = 0.0f;                        // dM
  std::int64_t stepLimit = kMaxTableSteps;  // lowered only by a harness (OutputFiles)
};

// A table ends when M leaves the range, or earlier for one of the other reasons.
enum class TableEnd {
  rangeDone,    // M passed Mf, or dM = 0 and the single row is written
  stepLimit,    // the range's step limit reached and the range not yet done
  stepStalled,  // dM is too small to change M: every further row would repeat this one
  stopped,      // the user stopped it (Escape at a terminal); the rows so far are written
  writeFailed,  // the file stream failed
};

struct TableSummary {
  TableEnd end = TableEnd::rangeDone;
  std::int64_t rowsWritten = 0;
  std::int64_t rowsSkipped = 0;
  float lastMach = 0.0f;  // the last M taken, written or skipped
  TableValues lastRow{};  // the values of the last row written, when rowsWritten > 0
};

// The values of the kind at M; the number of values is the count of file columns.
void computeTableRow(const TableKind& kind, const TableParameters& parameters, float M,
                     TableValues& values);

// The title line, the extra line if any, and the header line, each ended by CR LF.
void writeTableHead(std::ostream& file, const TableKind& kind, const TableParameters& parameters);

// The longest data line: eight numbers of the standard form, seven commas, CR LF.
inline constexpr std::size_t kMaxTableLine = kMaxTableColumns * (kMaxNumberText + 1) + 1;

// One data line into `out` (room for kMaxTableLine characters): each value in the standard
// number format, joined by ",", ended by CR LF. Returns the end of the line.
char* writeTableLine(char* out, const TableValues& values, std::size_t count);

// Offered the last row written (nullptr before the first) every kStepsPerProgress Mach numbers,
// so a screen can show how far the table has come; returning false stops the table there.
using TableProgress = std::function<bool(const TableValues* lastRow)>;
inline constexpr std::int64_t kStepsPerProgress = 4096;

// The loop without the console: writes one line per Mach number of the range, in large blocks,
// and offers the latest row to `progress`. Stops early when the stream fails or `progress`
// says so; the rows taken before a stop are all written.
TableSummary writeTableRows(std::ostream& file, const TableKind& kind,
                            const TableParameters& parameters, const TableRange& range,
                            const TableProgress& progress = {});

// The whole dialogue on the console: explanation and file name, the range, the working screen
// with the file written, and any message; then back to the caller, which redraws its menu.
void runFunctionTable(Console& console, WorkingState& state, const TableKind& kind,
                      const TableParameters& parameters);

// ---- The file dialogue of every screen that writes a file ----

// The six lines that explain the file name, in `explanationForeground` (-1: the pair's own) on
// the pair's background, a blank line, then "What is the name of the file you wish to use ? ";
// returns the name typed.
std::string askOutputFileName(Console& console, const WorkingState& state, int pair,
                              int explanationForeground);

// The one line that reports a file that could not be created or written, no longer than a row.
std::string couldNotWriteText(const std::string& name);

// ---- The one way to a file ----

// Creates the named file for writing (an existing one is replaced), through the state's
// OutputFiles seam when a harness has set one. Every file the program writes is opened here,
// so a test can keep all of them in a sandbox. Returns nullptr when the file cannot be created.
std::unique_ptr<std::ostream> openOutputFile(const WorkingState& state, const std::string& name);

// Flushes and closes a file from openOutputFile; false when any of it failed to be written
// (a file on disk reports a failed write only when it is closed).
bool closeOutputFile(std::ostream& file);

}  // namespace ventaro
