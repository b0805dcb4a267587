#pragma once
// The emulated text console: the small set of operations every screen draws and reads through.
// Text is code page 437. Rows 1-25, columns 1-80. Printing happens inside a text window (a band
// of rows) that scrolls and that clearWindow() clears; the rows outside it are left alone.
#include <string>
#include <string_view>

#include "console/backend.hpp"
#include "console/screen_buffer.hpp"

namespace ventaro {

// The longest line a line entry takes.
inline constexpr std::size_t kMaxLineLength = 255;

// Where a line entry echoes what is typed: from the end of its prompt to `lastColumn` of the
// same row, never beyond. A line longer than the field scrolls within it: the field then shows
// "«" and the last characters typed.
struct LineField {
  int lastColumn = ScreenBuffer::kCols;
  std::size_t maxLength = kMaxLineLength;  // further characters are not taken
  // Blank the row from the cursor to `lastColumn` before the prompt, so that a prompt asked
  // again over an old one shows nothing of it. Off where the row shows something the user needs
  // while typing (a register shown beside its entry).
  bool blankFirst = true;
  bool lineEnd = true;  // end the line after Enter
};

class Console {
 public:
  static constexpr int kRows = ScreenBuffer::kRows;
  static constexpr int kCols = ScreenBuffer::kCols;
  static constexpr int kZoneWidth = 14;

  explicit Console(Backend& backend) : backend_(backend) {}

  // Cursor and colour.
  void locate(int row, int col);
  void setColour(int foreground, int background);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  int row() const { return row_; }
  int col() const { return col_; }

  // Writes text at the cursor in the current colours, wrapping after column 80 and scrolling
  // the text window when the cursor passes its last row.
  void print(std::string_view text);
  // print() followed by a line end.
  void printLine(std::string_view text = {});
  void lineEnd();
  // Blanks (in the current colours) up to an absolute column; on the next row when the cursor
  // is already past it.
  void tab(int column);
  // Blanks up to the start of the next 14-column print zone.
  void nextZone();

  // The text window.
  void setWindow(int top, int bottom);
  void resetWindow() { setWindow(1, kRows); }
  int windowTop() const { return top_; }
  int windowBottom() const { return bottom_; }
  // Clears the rows of the text window in the current colours; cursor to its first row.
  void clearWindow();

  void setBorder(int colour);
  int border() const { return border_; }
  void bell();

  // One key, no echo.
  Key readKey();
  // True when the user has typed Escape since the last read, for work that can be stopped
  // (a long table). Takes that Escape and no other key; does not wait for a key.
  bool escapePressed() { return backend_.takeEscape(); }
  // Writes the prompt (followed by "? " when `question`), then reads a line with echo ended by
  // Enter; Backspace edits; the echo stays inside the field.
  std::string readLine(std::string_view prompt, bool question, const LineField& field = {});
  // A numeric line entry: text that is not a number is answered with "Redo from start" on the
  // next line and the line is asked again below it. An empty line is 0.
  float readNumber(std::string_view prompt, bool question);
  // The same entry asked again in place, for prompts on fixed rows: "Redo from start" stands on
  // `messageRow` while the prompt is asked again on its own row, and once a number is taken
  // the message row shows again what it held before. Nothing scrolls.
  float readNumberInPlace(std::string_view prompt, bool question, int messageRow);

  // A message line: the rest of the current row is blanked first, so no older text shows
  // after the message; then a line end.
  void printLineOver(std::string_view text);
  // Blanks from the cursor to a column of the current row; the cursor stays.
  void blankTo(int column);

  // Shows the screen now, without waiting for input: for text that stands only a moment
  // (a warning before a result screen, the working row of a long table).
  void refresh() { present(false); }

  const ScreenBuffer& screen() const { return screen_; }

 private:
  void putChar(char c);
  void setCell(int row, int col, char c);
  void showField(int row, int first, int last, const std::string& line, bool blankRest);
  void newLine();
  void scrollWindow();
  void present(bool startsWait);

  Backend& backend_;
  ScreenBuffer screen_;
  int row_ = 1;
  int col_ = 1;  // 81 after writing in the last column: the next character wraps
  int fg_ = 7;
  int bg_ = 0;
  int top_ = 1;
  int bottom_ = kRows;
  int border_ = 0;
};

// A typed text without the blanks at either end.
std::string trimBlanks(std::string_view text);

}  // namespace ventaro
