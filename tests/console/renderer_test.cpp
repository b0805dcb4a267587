/*
 * Tests the console renderer by applying its output to a strict fake terminal and comparing cells,
 * not escape bytes. renderFrame takes an optional previously shown frame, the new ScreenBuffer and
 * a cursor. With nullptr it draws a full frame; otherwise it sends only what differs.
 * FakeTerminal::apply parses those bytes into a 30x100 grid, using a pen that SGR updates. shows()
 * then checks the top-left 80x25 against a ScreenBuffer through cp437::toUnicode and paletteIndex.
 */
#include "console/renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/cp437.hpp"

namespace ventaro {
namespace {

// A strict little terminal that understands exactly the sequences the renderer may send
// (cursor position, erase display, SGR 0/5/25/38;5/48;5) and fails the test on anything else.
// Frames are checked by applying them and probing cells, not by comparing escape codes.
class FakeTerminal {
 public:
  // One terminal cell. The default is a blank in default colours, which is what an erase leaves
  // after a pen reset.
  struct Glyph {
    char32_t cp = U' ';
    int fg = -1;  // 256-colour index; -1 the terminal's default
    int bg = -1;
    bool blink = false;
  };
  static constexpr int kRows = 30;
  static constexpr int kCols = 100;

  // The grid is row-major, kRows*kCols glyphs, all starting as default blanks.
  FakeTerminal() : grid_(kRows * kCols) {}

  void apply(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      // ESC goes to escape. Any other C0 byte or DEL is a failure, because the renderer must never
      // send one raw. Every other byte starts a UTF-8 character.
      if (b == 0x1B) {
        i = escape(bytes, i);
      } else if (b < 0x20 || b == 0x7F) {
        ADD_FAILURE() << "control byte " << int{b} << " at " << i;
        ++i;
      } else {
        i = character(bytes, i);
      }
    }
  }

  // Rows and columns are 1-based like the cursor sequences: (1,1) is index 0 and (2,1) is index
  // 100.
  const Glyph& at(int row, int col) const { return grid_[(row - 1) * kCols + (col - 1)]; }
  int row() const { return row_; }
  int col() const { return col_; }

  // Whether the top-left 80x25 shows `screen` exactly, in the console's palette.
  ::testing::AssertionResult shows(const ScreenBuffer& screen) const {
    for (int r = 1; r <= ScreenBuffer::kRows; ++r)
      for (int c = 1; c <= ScreenBuffer::kCols; ++c) {
        const Cell& cell = screen.at(r, c);
        const Glyph& g = at(r, c);
        // The low four bits of cell.fg are the colour and bit 16 is blink, so fg 19 is colour 3
        // blinking. bg is compared unmasked.
        if (g.cp != cp437::toUnicode(cell.ch) || g.fg != paletteIndex(cell.fg & 15) ||
            g.bg != paletteIndex(cell.bg) || g.blink != ((cell.fg & 16) != 0))
          return ::testing::AssertionFailure() << "cell " << r << "," << c << " differs";
      }
    return ::testing::AssertionSuccess();
  }

 private:
  std::size_t escape(const std::string& s, std::size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      ADD_FAILURE() << "ESC not followed by '[' at " << i;
      return i + 1;
    }
    std::size_t j = i + 2;
    // params starts as one zero, so a bare "ESC[H" or "ESC[m" reads as parameter 0. Each ';' opens
    // a new zero, so "10;1" gives {10,1}.
    std::vector<int> params{0};
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
      if (s[j] == ';')
        params.push_back(0);
      else
        params.back() = params.back() * 10 + (s[j] - '0');
      ++j;
    }
    if (j >= s.size()) {
      ADD_FAILURE() << "sequence cut short";
      return j;
    }
    switch (s[j]) {
      case 'H':
        row_ = params[0];
        // A missing column means column 1.
        col_ = params.size() > 1 ? params[1] : 1;
        break;
      case 'J':
        EXPECT_EQ(params[0], 2);
        // The erase fills every cell with the pen's colours but never with blink, so a cleared
        // area takes the current background.
        for (auto& g : grid_) g = Glyph{U' ', pen_.fg, pen_.bg, false};
        break;
      case 'm':
        sgr(params);
        break;
      default:
        ADD_FAILURE() << "unexpected final byte '" << s[j] << "'";
    }
    return j + 1;
  }

  void sgr(const std::vector<int>& p) {
    for (std::size_t k = 0; k < p.size(); ++k) {
      // 0 resets the pen, and 5 and 25 switch blink on and off. 38;5;n and 48;5;n set a 256-colour
      // foreground or background. The k+2 check requires both trailing numbers, and k += 2 skips
      // them.
      if (p[k] == 0)
        pen_ = Glyph{};
      else if (p[k] == 5)
        pen_.blink = true;
      else if (p[k] == 25)
        pen_.blink = false;
      else if ((p[k] == 38 || p[k] == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (p[k] == 38 ? pen_.fg : pen_.bg) = p[k + 2];
        k += 2;
      } else {
        ADD_FAILURE() << "unexpected SGR " << p[k];
      }
    }
  }

  std::size_t character(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte gives the count of continuation bytes: 3 from 0xF0, 2 from 0xE0, 1 from 0xC0.
    // The mask 0x3F>>extra keeps only payload bits. For E2 94 80: 0x2, then 0x2<<6|0x14 = 0x94,
    // then 0x94<<6|0x00 = 0x2500.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    EXPECT_TRUE(row_ >= 1 && row_ <= kRows && col_ >= 1 && col_ <= kCols)
        << "writing outside the terminal at " << row_ << "," << col_;
    // A write outside the grid is reported and dropped. The column still advances, so later
    // positions stay consistent.
    if (row_ >= 1 && row_ <= kRows && col_ >= 1 && col_ <= kCols)
      grid_[(row_ - 1) * kCols + (col_ - 1)] = Glyph{cp, pen_.fg, pen_.bg, pen_.blink};
    ++col_;
    return i + 1 + static_cast<std::size_t>(extra);
  }

  std::vector<Glyph> grid_;
  Glyph pen_;
  int row_ = 1;
  int col_ = 1;
};

// Writes the bytes of text left to right from (row, col) with no wrapping, one Cell per byte.
void put(ScreenBuffer& screen, int row, int col, std::string_view text, int fg, int bg) {
  for (char c : text) {
    screen.at(row, col++) = Cell{static_cast<unsigned char>(c), static_cast<std::uint8_t>(fg),
                                 static_cast<std::uint8_t>(bg)};
  }
}

// A menu in a box, with the symbols and colours the screens use.
ScreenBuffer menuScreen() {
  ScreenBuffer screen;
  put(screen, 1, 10, "Wendrillo", 7, 4);
  put(screen, 1, 19, " Isentropic Flow", 14, 1);
  put(screen, 3, 1, "\xDA" + std::string(63, '\xC4') + "\xBF", 15, 1);
  put(screen, 4, 1, "\xB3 A. M \xE0 \xE1 \xE5 \xE7 \xE9 \xEA \xEB \xFB", 15, 1);
  put(screen, 5, 1, "\xC9\xCD\xBB\xBA\xC8\xBC", 6, 0);
  put(screen, 6, 1, "Selection please", 3, 0);
  // Adding 16 sets the blink bit, so only '!' blinks. The first test checks (6,17) against (6,16).
  put(screen, 6, 17, "!", 3 + 16, 0);
  return screen;
}

TEST(RendererTest, FirstFrameDrawsGlyphsAndColoursFromTheTopLeft) {
  const ScreenBuffer screen = menuScreen();
  // nullptr means nothing has been shown yet, so this is a full frame. The cursor (6,18) sits just
  // after the '!'.
  const std::string bytes = renderFrame(nullptr, screen, {6, 18});
  for (std::string_view glyph :
       {"┌", "─", "┐", "│", "α", "ß", "σ", "τ", "Θ", "Ω", "δ", "√", "╔", "═", "╗", "║", "╚", "╝"})
    EXPECT_NE(bytes.find(glyph), std::string::npos) << glyph;
  FakeTerminal terminal;
  terminal.apply(bytes);
  EXPECT_TRUE(terminal.shows(screen));
  EXPECT_EQ(terminal.at(1, 10).cp, U'W');
  EXPECT_EQ(terminal.at(1, 10).bg, paletteIndex(4));
  EXPECT_TRUE(terminal.at(6, 17).blink);
  EXPECT_FALSE(terminal.at(6, 16).blink);
  // The cursor sequence must come last, leaving the terminal cursor where the frame asked for it.
  EXPECT_EQ(terminal.row(), 6);
  EXPECT_EQ(terminal.col(), 18);
  // Beyond the console the terminal is left blank.
  EXPECT_EQ(terminal.at(26, 1).cp, U' ');
}

TEST(RendererTest, SixteenColoursAreDistinct) {
  std::vector<int> seen;
  for (int colour = 0; colour < 16; ++colour) {
    const int index = paletteIndex(colour);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), index), 0) << colour;
    seen.push_back(index);
  }
}

TEST(RendererTest, UnchangedFrameSendsAtMostACursorMove) {
  const ScreenBuffer screen = menuScreen();
  const ShownFrame shown{screen, {6, 18}};
  // With the same screen and cursor nothing is sent. A new cursor alone costs one cursor-position
  // sequence.
  EXPECT_EQ(renderFrame(&shown, screen, {6, 18}), "");
  EXPECT_EQ(renderFrame(&shown, screen, {10, 1}), "\x1b[10;1H");
}

// A full frame moves the cursor once per row and sets the colours once when they do not change.
TEST(RendererTest, FullFrameOfOneColourIsCompact) {
  const std::string bytes = renderFrame(nullptr, ScreenBuffer{}, {1, 1});
  // The bound is 2000 one-byte blanks for 80x25, plus up to 8 bytes per row for a move like
  // "ESC[25;1H", plus 40 for the erase and colours.
  EXPECT_LE(bytes.size(), 2000u + 25u * 8u + 40u);
}

TEST(RendererTest, OneChangedCellSendsAShortUpdate) {
  const ScreenBuffer before = menuScreen();
  ScreenBuffer after = before;
  after.at(12, 40) = Cell{'7', 14, 4};
  FakeTerminal terminal;
  terminal.apply(renderFrame(nullptr, before, {12, 40}));
  const ShownFrame shown{before, {12, 40}};
  const std::string update = renderFrame(&shown, after, {12, 41});
  // 40 bytes cover one cursor move, a colour change, the single glyph and the final cursor move.
  EXPECT_LE(update.size(), 40u) << update;
  terminal.apply(update);
  EXPECT_TRUE(terminal.shows(after));
  EXPECT_EQ(terminal.col(), 41);
}

// Every byte value, the control ones included, reaches the terminal only as a glyph: the only
// ESC bytes are the renderer's own, each starting a CSI sequence.
TEST(RendererTest, ControlBytesInCellsRenderAsGlyphs) {
  ScreenBuffer screen;
  // The 256 byte values fill rows 1 to 4: byte b goes to row 1+b/80, column 1+b%80, so byte 27
  // lands at (1,28).
  for (int b = 0; b < 256; ++b)
    screen.at(1 + b / 80, 1 + b % 80) = Cell{static_cast<unsigned char>(b), 7, 0};
  const ShownFrame blank{};
  for (const ShownFrame* shown : {static_cast<const ShownFrame*>(nullptr), &blank}) {
    const std::string bytes = renderFrame(shown, screen, {1, 1});
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        ASSERT_LT(i + 1, bytes.size());
        EXPECT_EQ(bytes[i + 1], '[') << "at " << i;
      } else {
        EXPECT_FALSE(b < 0x20 || b == 0x7F) << "control byte " << int{b} << " at " << i;
      }
    }
    FakeTerminal terminal;
    // The terminal first shows the blank frame in full, so that the diff from blank is applied to
    // matching state.
    terminal.apply(renderFrame(nullptr, blank.screen, blank.cursor));
    terminal.apply(bytes);
    EXPECT_TRUE(terminal.shows(screen));
    EXPECT_EQ(terminal.at(1, 28).cp, U'\u2190');  // byte 27 is the left arrow
  }
}

// Random edits over many frames: applying each diff to what the terminal showed always yields
// exactly the new screen, whatever the mix of colours, blinking and positions.
TEST(RendererTest, DiffsKeepTheTerminalInStepWithTheScreen) {
  std::mt19937 random(1234);
  ScreenBuffer screen = menuScreen();
  CursorPosition cursor{1, 1};
  FakeTerminal terminal;
  terminal.apply(renderFrame(nullptr, screen, cursor));
  for (int frame = 0; frame < 200; ++frame) {
    const ShownFrame shown{screen, cursor};
    // Every tenth frame gets up to 400 edits, and the rest get up to 12. This exercises both
    // sparse and dense diffs.
    const int edits = std::uniform_int_distribution(0, frame % 10 == 0 ? 400 : 12)(random);
    for (int e = 0; e < edits; ++e) {
      const int row = std::uniform_int_distribution(1, 25)(random);
      const int col = std::uniform_int_distribution(1, 80)(random);
      // fg modulo 32 includes the blink bit. bg stays in 0..7.
      screen.at(row, col) =
          Cell{static_cast<unsigned char>(random() % 256), static_cast<std::uint8_t>(random() % 32),
               static_cast<std::uint8_t>(random() % 8)};
    }
    cursor = {std::uniform_int_distribution(1, 25)(random),
              std::uniform_int_distribution(1, 80)(random)};
    terminal.apply(renderFrame(&shown, screen, cursor));
    // ASSERT stops at the first divergence, because every later diff would be applied to the wrong
    // state.
    ASSERT_TRUE(terminal.shows(screen)) << "frame " << frame;
    ASSERT_EQ(terminal.row(), cursor.row);
    ASSERT_EQ(terminal.col(), cursor.col);
  }
}

TEST(RendererTest, NoticeIsPlainTextBrokenAtBlanks) {
  FakeTerminal terminal;
  // The BEL and ESC bytes must not reach the terminal; apply would flag them. At width 12, "Too
  // small" plus " for" would need 13 columns, so the line breaks at that blank.
  terminal.apply(renderNotice("Too small\x07 for\x1b Ventaro", 12));
  auto rowText = [&](int row) {
    std::string text;
    for (int c = 1; c <= 12; ++c) cp437::appendUtf8(text, terminal.at(row, c).cp);
    return text;
  };
  EXPECT_EQ(rowText(1), "Too small   ");
  EXPECT_EQ(rowText(2), "for Ventaro ");
  // Both notice lines are written, leaving the cursor on row 3.
  EXPECT_EQ(terminal.row(), 3);
}

}  // namespace
}  // namespace ventaro
