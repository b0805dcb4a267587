#include "console/renderer.hpp"

#include <array>

#include "console/cp437.hpp"

namespace ventaro {
namespace {

// The console's sixteen colours as the nearest entries of the xterm 256-colour palette (the
// 6x6x6 cube and the grey ramp), rather than the terminal's own 16 colours, which themes
// restyle freely: brown stays brown and blue stays dark enough for white text.
constexpr std::array<int, 16> kPalette = {
    16,   // black
    19,   // blue
    34,   // green
    37,   // cyan
    124,  // red
    127,  // magenta
    130,  // brown
    248,  // light grey
    240,  // dark grey
    63,   // light blue
    83,   // light green
    87,   // light cyan
    203,  // light red
    207,  // light magenta
    227,  // yellow
    231,  // white
};

// Runs of changed cells closer than this are joined: rewriting a few unchanged cells costs less
// than the cursor move that would skip them.
constexpr int kJoinGap = 4;

void appendNumber(std::string& out, int value) {
  out += std::to_string(value);
}

void appendMove(std::string& out, int row, int col) {
  out += "\x1b[";
  appendNumber(out, row);
  out += ';';
  appendNumber(out, col);
  out += 'H';
}

// Writes cells while tracking the terminal's cursor and graphic rendition, so that moves and
// colour changes are sent only when needed.
class CellWriter {
 public:
  explicit CellWriter(std::string& out) : out_(out) {}

  void write(int row, int col, const Cell& cell) {
    if (row != row_ || col != col_) appendMove(out_, row, col);
    setAttributes(cell);
    cp437::appendUtf8(out_, cp437::toUnicode(cell.ch));
    row_ = row;
    col_ = col + 1;  // past column 80 no further cell follows without a move
  }

  void finish(CursorPosition cursor) {
    if (cursor.row != row_ || cursor.col != col_) appendMove(out_, cursor.row, cursor.col);
  }

  void assumeCursor(CursorPosition cursor) {
    row_ = cursor.row;
    col_ = cursor.col;
  }

 private:
  void setAttributes(const Cell& cell) {
    const int fg = cell.fg & 15;
    const bool blink = (cell.fg & 16) != 0;
    const int bg = cell.bg & 7;
    if (known_ && fg == fg_ && bg == bg_ && blink == blink_) return;
    out_ += "\x1b[";
    bool first = true;
    auto param = [&](std::string_view text) {
      if (!first) out_ += ';';
      out_ += text;
      first = false;
    };
    // Each frame starts from a reset, so it never depends on what an earlier one left behind.
    if (!known_) param("0");
    if (!known_ || blink != blink_) {
      if (blink)
        param("5");
      else if (known_)
        param("25");
    }
    if (!known_ || fg != fg_) {
      param("38;5;");
      appendNumber(out_, kPalette[static_cast<std::size_t>(fg)]);
    }
    if (!known_ || bg != bg_) {
      param("48;5;");
      appendNumber(out_, kPalette[static_cast<std::size_t>(bg)]);
    }
    out_ += 'm';
    known_ = true;
    fg_ = fg;
    bg_ = bg;
    blink_ = blink;
  }

  std::string& out_;
  int row_ = 0;  // 0: unknown
  int col_ = 0;
  bool known_ = false;
  int fg_ = 0;
  int bg_ = 0;
  bool blink_ = false;
};

}  // namespace

int paletteIndex(int colour) {
  return kPalette[static_cast<std::size_t>(colour & 15)];
}

std::string renderFrame(const ShownFrame* shown, const ScreenBuffer& next, CursorPosition cursor) {
  std::string out;
  CellWriter writer(out);
  constexpr int kRows = ScreenBuffer::kRows;
  constexpr int kCols = ScreenBuffer::kCols;

  if (shown == nullptr) {
    out.reserve(kRows * kCols + 512);
    out += "\x1b[0m\x1b[2J";
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col) writer.write(row, col, next.at(row, col));
    writer.finish(cursor);
    return out;
  }

  writer.assumeCursor(shown->cursor);
  for (int row = 1; row <= kRows; ++row) {
    int col = 1;
    while (col <= kCols) {
      if (next.at(row, col) == shown->screen.at(row, col)) {
        ++col;
        continue;
      }
      // A run of changes, extended over short stretches of unchanged cells.
      int end = col;
      for (int probe = col + 1; probe <= kCols && probe - end <= kJoinGap; ++probe)
        if (!(next.at(row, probe) == shown->screen.at(row, probe))) end = probe;
      for (int c = col; c <= end; ++c) writer.write(row, c, next.at(row, c));
      col = end + 1;
    }
  }
  writer.finish(cursor);
  return out;
}

std::string renderNotice(std::string_view text, int width) {
  if (width < 1) width = 1;
  std::string out = "\x1b[0m\x1b[2J";
  std::string clean;
  for (char c : text)
    if (c >= 32 && c < 127) clean += c;
  int row = 1;
  std::size_t pos = 0;
  while (pos < clean.size()) {
    while (pos < clean.size() && clean[pos] == ' ') ++pos;
    if (pos >= clean.size()) break;
    std::size_t end = std::min(clean.size(), pos + static_cast<std::size_t>(width));
    if (end < clean.size()) {
      const std::size_t blank = clean.rfind(' ', end);
      if (blank != std::string::npos && blank > pos) end = blank;
    }
    appendMove(out, row++, 1);
    out.append(clean, pos, end - pos);
    pos = end;
  }
  appendMove(out, row, 1);
  return out;
}

}  // namespace ventaro
