/*
 * Keeps a screen buffer of cells, a cursor, the current colours and a text window (a band of rows)
 * that printing scrolls within. Every printed character goes through putChar, which wraps by
 * calling newLine. newLine scrolls only when the cursor is on the window's bottom row. readKey and
 * readLine show the screen to the back end before they wait, and throw InputEnded when the back
 * end has no more keys. The numeric entries call readLine repeatedly until numberOfLine accepts
 * the text.
 */
#include "console/console.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "console/number_format.hpp"

namespace ventaro {

void Console::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Console::setColour(int foreground, int background) {
  // Out-of-range values are masked rather than rejected: setColour(39, 9) gives foreground 7 and
  // background 1.
  fg_ = foreground & 31;
  bg_ = background & 7;
}

void Console::putChar(char c) {
  // Wrapping is lazy: writing column 80 leaves col_ at 81, and the new line happens only before
  // the next character. A row of exactly 80 characters therefore neither scrolls nor moves the
  // cursor down.
  if (col_ > kCols) newLine();
  Cell& cell = screen_.at(row_, col_);
  cell.ch = static_cast<unsigned char>(c);
  cell.fg = static_cast<std::uint8_t>(fg_);
  cell.bg = static_cast<std::uint8_t>(bg_);
  ++col_;
}

void Console::print(std::string_view text) {
  for (char c : text) putChar(c);
}

void Console::printLine(std::string_view text) {
  print(text);
  lineEnd();
}

void Console::lineEnd() {
  newLine();
}

void Console::newLine() {
  col_ = 1;
  // Below the window the cursor moves down until row 25 and then stays there, so later lines
  // overwrite row 25.
  if (row_ == bottom_) {
    scrollWindow();
  } else if (row_ < kRows) {
    ++row_;
  }
}

void Console::scrollWindow() {
  // Rows are copied upward in increasing order, so each source row is read before it is
  // overwritten.
  for (int r = top_; r < bottom_; ++r)
    for (int c = 1; c <= kCols; ++c) screen_.at(r, c) = screen_.at(r + 1, c);
  for (int c = 1; c <= kCols; ++c)
    screen_.at(bottom_, c) =
        Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void Console::tab(int column) {
  column = std::clamp(column, 1, kCols);
  // Example: from column 30, tab(10) starts a new line and pads columns 1 to 9.
  if (col_ > column) newLine();
  while (col_ < column) putChar(' ');
}

void Console::nextZone() {
  // Zones start at 1, 15, 29 and so on: from column 15 the next zone is 29. From column 71 the
  // next would be 85, beyond 80, so a new line is started instead.
  const int next = ((col_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next > kCols) {
    newLine();
    return;
  }
  while (col_ < next) putChar(' ');
}

void Console::setWindow(int top, int bottom) {
  top_ = std::clamp(top, 1, kRows);
  bottom_ = std::clamp(bottom, top_, kRows);
  row_ = top_;
  col_ = 1;
}

void Console::clearWindow() {
  for (int r = top_; r <= bottom_; ++r)
    for (int c = 1; c <= kCols; ++c)
      screen_.at(r, c) = Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  row_ = top_;
  col_ = 1;
}

void Console::setBorder(int colour) {
  border_ = colour;
  backend_.setBorder(colour);
}

void Console::bell() {
  backend_.bell();
}

void Console::present(bool startsWait) {
  // A pending wrap (col_ 81) is shown as column 80.
  backend_.present(screen_, CursorPosition{row_, std::min(col_, kCols)}, startsWait);
}

Key Console::readKey() {
  present(true);
  auto key = backend_.nextKey();
  if (!key) throw InputEnded{};
  return *key;
}

namespace {

// Shown in the first cell of a field whose line is longer than the field: the start of the
// line is hidden to the left.
constexpr char kScrolledMark = '\xAE';  // «

// The number a numeric line entry takes: an empty line is 0; anything else must be one number
// and nothing more, within single precision.
std::optional<float> numberOfLine(std::string_view line) {
  if (line.find_first_not_of(" \t") == std::string_view::npos) return 0.0f;
  const ParsedNumber parsed = parseLeadingNumber(line);
  // A line is accepted only when the parse is ok and wholeText is set.
  if (parsed.status == ParsedNumber::Status::ok && parsed.wholeText) return parsed.value;
  return std::nullopt;
}

}  // namespace

void Console::setCell(int row, int col, char c) {
  screen_.at(row, col) = Cell{static_cast<unsigned char>(c), static_cast<std::uint8_t>(fg_),
                              static_cast<std::uint8_t>(bg_)};
}

void Console::blankTo(int column) {
  column = std::min(column, kCols);
  for (int c = col_; c <= column; ++c) setCell(row_, c, ' ');
}

void Console::showField(int row, int first, int last, const std::string& line, bool blankRest) {
  // The cursor needs a cell of its own inside the field, so `room` characters show at most.
  const auto room = static_cast<std::size_t>(last - first);
  // Example: first 10 and last 20 give room 10; a 12-character line shows the mark plus its last 9
  // characters in columns 10 to 19, and column 20 is left for the cursor.
  const std::string shown =
      line.size() > room ? kScrolledMark + line.substr(line.size() - (room - 1)) : line;
  int c = first;
  for (char ch : shown) setCell(row, c++, ch);
  row_ = row;
  col_ = c;
  if (blankRest)
    for (; c <= last; ++c) setCell(row, c, ' ');
}

std::string Console::readLine(std::string_view prompt, bool question, const LineField& field) {
  const int last = std::clamp(field.lastColumn, 1, kCols);
  if (col_ > kCols) newLine();
  if (field.blankFirst) blankTo(last);
  print(prompt);
  if (question) print("? ");
  // A prompt that used up its row leaves no field there: the entry goes on the next row.
  if (col_ >= last) newLine();
  const int row = row_;
  const int first = col_;
  const auto room = static_cast<std::size_t>(std::max(last - first, 0));
  // Scrolling needs the mark and at least one character beside it; a narrower field only
  // takes what it can show.
  const std::size_t maxLength = room < 2 ? std::min(field.maxLength, room) : field.maxLength;
  // Only this call says startsWait; echoes use present(false), which the headless back end
  // ignores.
  present(true);
  std::string line;
  for (;;) {
    auto key = backend_.nextKey();
    if (!key) throw InputEnded{};
    if (*key == kKeyEnter) break;
    if (*key == kKeyBackspace || *key == kKeyDelete) {
      if (!line.empty()) {
        // Shrinking from room + 1 to room characters must redraw the field without the mark.
        const bool wasScrolled = line.size() > room;
        line.pop_back();
        if (line.size() > room || wasScrolled) {
          // Still scrolled, or back from scrolling: the field is drawn afresh.
          showField(row, first, last, line, true);
        } else {
          col_ = first + static_cast<int>(line.size());
          setCell(row, col_, ' ');
        }
      }
    } else if (!isSpecialKey(*key) && *key >= 32 && line.size() < maxLength) {
      line.push_back(static_cast<char>(*key));
      if (line.size() > room) {
        showField(row, first, last, line, false);
      } else {
        setCell(row, col_, static_cast<char>(*key));
        ++col_;
      }
    }
    present(false);
  }
  // readNumberInPlace turns this off so that a retry can stay on the same row.
  if (field.lineEnd) newLine();
  return line;
}

float Console::readNumber(std::string_view prompt, bool question) {
  for (;;) {
    const std::string line = readLine(prompt, question);
    if (const auto value = numberOfLine(line)) return *value;
    printLineOver("Redo from start");
  }
}

float Console::readNumberInPlace(std::string_view prompt, bool question, int messageRow) {
  messageRow = std::clamp(messageRow, 1, kRows);
  // The prompt's position is kept so that every retry redraws it in the same place.
  const int row = row_;
  const int col = col_;
  std::optional<std::array<Cell, kCols>> saved;
  LineField field;
  field.lineEnd = false;
  for (;;) {
    locate(row, col);
    const std::string line = readLine(prompt, question, field);
    if (const auto value = numberOfLine(line)) {
      if (saved)
        for (int c = 1; c <= kCols; ++c) screen_.at(messageRow, c) = (*saved)[c - 1];
      newLine();
      return *value;
    }
    // The message row is saved only at the first failure, so later saves never capture "Redo from
    // start" itself.
    if (!saved) {
      saved.emplace();
      for (int c = 1; c <= kCols; ++c) (*saved)[c - 1] = screen_.at(messageRow, c);
    }
    locate(messageRow, 1);
    blankTo(kCols);
    print("Redo from start");
  }
}

void Console::printLineOver(std::string_view text) {
  if (col_ > kCols) newLine();
  blankTo(kCols);
  print(text);
  lineEnd();
}

std::string trimBlanks(std::string_view text) {
  // Only spaces are trimmed, not tabs; an all-blank text gives an empty string.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace ventaro
