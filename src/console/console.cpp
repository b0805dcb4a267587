#include "console/console.hpp"

#include <algorithm>

#include "console/number_format.hpp"

namespace ventaro {

void Console::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Console::setColour(int foreground, int background) {
  fg_ = foreground & 31;
  bg_ = background & 7;
}

void Console::putChar(char c) {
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
  if (row_ == bottom_) {
    scrollWindow();
  } else if (row_ < kRows) {
    ++row_;
  }
}

void Console::scrollWindow() {
  for (int r = top_; r < bottom_; ++r)
    for (int c = 1; c <= kCols; ++c) screen_.at(r, c) = screen_.at(r + 1, c);
  for (int c = 1; c <= kCols; ++c)
    screen_.at(bottom_, c) =
        Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void Console::tab(int column) {
  column = std::clamp(column, 1, kCols);
  if (col_ > column) newLine();
  while (col_ < column) putChar(' ');
}

void Console::nextZone() {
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
  backend_.present(screen_, CursorPosition{row_, std::min(col_, kCols)}, startsWait);
}

Key Console::readKey() {
  present(true);
  auto key = backend_.nextKey();
  if (!key) throw InputEnded{};
  return *key;
}

std::string Console::readLine(std::string_view prompt, bool question) {
  print(prompt);
  if (question) print("? ");
  present(true);
  std::string line;
  for (;;) {
    auto key = backend_.nextKey();
    if (!key) throw InputEnded{};
    if (*key == kKeyEnter) break;
    if (*key == kKeyBackspace || *key == kKeyDelete) {
      if (!line.empty()) {
        line.pop_back();
        // Step back over the echoed character, across a wrapped row if need be.
        if (col_ > 1) {
          --col_;
        } else if (row_ > top_) {
          --row_;
          col_ = kCols;
        }
        screen_.at(row_, std::min(col_, kCols)).ch = ' ';
      }
    } else if (!isSpecialKey(*key) && *key >= 32 && line.size() < kMaxLineLength) {
      line.push_back(static_cast<char>(*key));
      putChar(static_cast<char>(*key));
    }
    present(false);
  }
  newLine();
  return line;
}

float Console::readNumber(std::string_view prompt, bool question) {
  for (;;) {
    const std::string line = readLine(prompt, question);
    if (line.find_first_not_of(" \t") == std::string::npos) return 0.0f;
    const ParsedNumber parsed = parseLeadingNumber(line);
    if (parsed.status == ParsedNumber::Status::ok && parsed.wholeText) return parsed.value;
    printLine("Redo from start");
  }
}

}  // namespace ventaro
