/*
 * Drawing helpers shared by every screen: colour pairs, the maker's name, banners, the gas header
 * lines, box edges and rows, the selection prompt and hint lines. printMaker, boxTitleRow,
 * menuSelection and hintLine each switch to a fixed colour and then back to the caller's pair, so
 * callers keep printing in their pair. A box row is boxRowStart, the caller's content, then
 * boxRowEnd. boxRowEnd goes through columnAt, so the closing bar lands at the box width even when
 * the content ran past it.
 */
#include "shell/screen.hpp"

#include <algorithm>

namespace ventaro {

void usePair(Console& console, const ColourScheme& colours, int pair) {
  const ColourPair& p = colours.pair(pair);
  console.setColour(p.foreground, p.background);
}

void useForegroundOn(Console& console, int foreground, int background) {
  console.setColour(foreground, background);
}

void printMaker(Console& console, const ColourScheme& colours, int pair,
                std::string_view makerText) {
  console.setColour(kMakerForeground, kMakerBackground);
  console.print(makerText);
  usePair(console, colours, pair);
}

void menuBanner(Console& console, const ColourScheme& colours, int pair, int blanks,
                std::string_view title) {
  usePair(console, colours, pair);
  console.print(std::string(static_cast<std::size_t>(blanks), ' '));
  printMaker(console, colours, pair);
  console.printLine(title);
}

void entryBanner(Console& console, const ColourScheme& colours, int pair, std::string_view title) {
  console.locate(1, 1);
  console.setColour(kMakerForeground, kMakerBackground);
  // Writes the name directly, with one blank after it in the maker's colours, instead of going
  // through printMaker.
  console.print(std::string(kMakerName) + " ");
  usePair(console, colours, pair);
  // The title always starts at column 18, whatever the name's length.
  console.locate(1, 18);
  console.printLine(title);
}

void headerLines(Console& console, const GasModel& gas) {
  console.tab(5);
  console.printLine(gas.description1);
  console.tab(5);
  console.printLine(gas.description2);
  console.tab(20);
  console.printLine("R has units of" + gas.unitsOfR);
}

namespace {

void edge(Console& console, int width, char left, char right, char tee,
          std::initializer_list<int> tees) {
  // The line is filled with horizontal strokes, then the corners replace its first and last
  // characters. A tee is placed only strictly between columns 1 and width, so tees at the corners
  // are ignored; with width 10 and tees {4}, character 4 becomes the tee.
  std::string line(static_cast<std::size_t>(width), cp437::kHorizontal);
  line.front() = left;
  line.back() = right;
  for (int column : tees)
    if (column > 1 && column < width) line[static_cast<std::size_t>(column - 1)] = tee;
  console.printLine(line);
}

}  // namespace

void boxTop(Console& console, int width, std::initializer_list<int> tees) {
  edge(console, width, cp437::kUpperLeft, cp437::kUpperRight, cp437::kTeeDown, tees);
}

void boxBottom(Console& console, int width, std::initializer_list<int> tees) {
  edge(console, width, cp437::kLowerLeft, cp437::kLowerRight, cp437::kTeeUp, tees);
}

void boxRule(Console& console, int width, std::initializer_list<int> tees) {
  edge(console, width, cp437::kTeeRight, cp437::kTeeLeft, cp437::kTeeDown, tees);
}

void boxRowStart(Console& console) {
  console.print(std::string(1, cp437::kVertical));
}

void columnAt(Console& console, int column) {
  // A tab from past the column would continue on the next row; a text that ran long is cut
  // instead, so that no value can move an edge or a divider.
  if (console.col() > column)
    console.locate(console.row(), column);
  else
    console.tab(column);
}

void boxRowEnd(Console& console, int width) {
  columnAt(console, width);
  console.printLine(std::string(1, cp437::kVertical));
}

void barAt(Console& console, int column) {
  columnAt(console, column);
  console.print(std::string(1, cp437::kVertical));
}

void boxTextRow(Console& console, int width, int column, std::string_view text) {
  boxRowStart(console);
  console.tab(column);
  console.print(text);
  boxRowEnd(console, width);
}

void boxTitleRow(Console& console, const ColourScheme& colours, int pair, int width, int column,
                 std::string_view text) {
  boxRowStart(console);
  console.tab(column);
  console.setColour(kTitleForeground, colours.pair(pair).background);
  console.print(text);
  usePair(console, colours, pair);
  boxRowEnd(console, width);
}

int menuSelection(Console& console, const ColourScheme& colours, int pair, bool upperCase) {
  usePair(console, colours, pair);
  console.print("Selection please");
  const ColourPair& p = colours.pair(pair);
  // Masking the foreground to 0..15 and adding 16 gives the '!' its own colour in the range 16 to
  // 31.
  console.setColour((p.foreground & 15) + 16, p.background);
  console.print("!");
  usePair(console, colours, pair);
  console.lineEnd();
  const int key = console.readKey();
  // Upper-casing lets menus compare against capital letters only.
  return upperCase ? upperKey(key) : key;
}

void hintLine(Console& console, const ColourScheme& colours, int pair, std::string_view text) {
  console.setColour(kHintForeground, kHintBackground);
  console.print(text);
  usePair(console, colours, pair);
  console.lineEnd();
}

int upperKey(int key) {
  // Only a to z change; every other key code, including extended keys, comes back unchanged.
  return (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key;
}

}  // namespace ventaro
