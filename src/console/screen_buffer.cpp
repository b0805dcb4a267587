/*
 * Turns the cell grid into UTF-8 text by converting each CP437 character, trimming trailing blanks
 * per row and joining rows with newlines.
 */
#include "console/screen_buffer.hpp"

#include "console/cp437.hpp"

namespace ventaro {

std::string ScreenBuffer::rowText(int row) const {
  std::string out;
  // Scanning back from column 80: an all-blank row ends at 0 and yields an empty string.
  int last = kCols;
  while (last >= 1 && at(row, last).ch == ' ') --last;
  for (int col = 1; col <= last; ++col) cp437::appendUtf8(out, cp437::toUnicode(at(row, col).ch));
  return out;
}

std::string ScreenBuffer::text() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    out += rowText(row);
    // No newline follows the last row, so the text has 24 separators.
    if (row < kRows) out += '\n';
  }
  return out;
}

}  // namespace ventaro
