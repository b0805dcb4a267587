#pragma once
// Turns the console's cell grid into the bytes a modern (ANSI, UTF-8, 256-colour) terminal needs
// to show it. Pure functions: no terminal, no state beyond what is passed in.
#include <string>
#include <string_view>

#include "console/backend.hpp"
#include "console/screen_buffer.hpp"

namespace ventaro {

// What the terminal shows once a frame has been sent: the grid and where the cursor stands.
struct ShownFrame {
  ScreenBuffer screen;
  CursorPosition cursor;
};

// The bytes that bring the terminal from `shown` to `next` with the cursor at `cursor`.
// With no `shown` (first frame, or the terminal's contents are unknown) the terminal is cleared
// and every cell drawn; otherwise only the cells that differ are sent, and a frame that changes
// nothing sends at most a cursor move (nothing when the cursor has not moved either).
// The 80x25 grid sits at the top-left of the terminal. Cell bytes, including those below 32 and
// 127, are always written as their code-page-437 glyphs in UTF-8, so no text on the screen can
// ever reach the terminal as a control or escape sequence.
std::string renderFrame(const ShownFrame* shown, const ScreenBuffer& next, CursorPosition cursor);

// Clears the terminal and writes a plain message from its top-left corner, broken into lines of
// at most `width` columns at blanks. Characters outside printable ASCII are left out.
std::string renderNotice(std::string_view text, int width);

// The SGR parameters of a console colour: 0-15 foreground, 0-7 background, as 256-colour
// indices that give the console's own palette whatever the terminal's theme.
int paletteIndex(int colour);

}  // namespace ventaro
