#pragma once
// The 80x25 cell grid of the emulated console: a plain value that knows nothing of terminals.
#include <array>
#include <cstdint>
#include <string>

namespace ventaro {

struct Cell {
  unsigned char ch = ' ';
  std::uint8_t fg = 7;  // 0-15, plus 16 for blinking
  std::uint8_t bg = 0;  // 0-7
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenBuffer {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  // Rows and columns count from 1, as the screens address them.
  Cell& at(int row, int col) { return cells_[index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }

  // A row as UTF-8 text, trailing blanks removed.
  std::string rowText(int row) const;
  // The whole screen: 25 rows of rowText joined by '\n'.
  std::string text() const;

  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

 private:
  static std::size_t index(int row, int col) {
    return static_cast<std::size_t>((row - 1) * kCols + (col - 1));
  }
  std::array<Cell, kRows * kCols> cells_{};
};

}  // namespace ventaro
