#pragma once
// The boxed result table of the calculators: a title row, a rule, a heading row, and rows of
// two cells (a model column and, beside it, usually the isentropic functions of the same
// state), each cell a label and a value that is numbered into the result list or shown only.
// The divider and the edges stay at their columns whatever the values.
#include <string>
#include <vector>

#include "console/console.hpp"
#include "flow1d/isentropic.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

struct ResultCell {
  int column = 0;  // where the text starts; 0: straight after the bar before it
  std::string text;
  bool hasValue = true;
  float value = 0.0f;
  int item = 0;  // its number in the result list; 0: rounded and shown, not recorded
  std::string label;
  int numberColumn = 0;  // "(item)" written at this column after the value; 0: none
};

struct ResultBoxRow {
  ResultCell left;
  ResultCell right;
};

// A text of the heading row, in the foreground of one pair on the background of another.
struct ResultHeading {
  int column = 0;
  std::string text;
  int foreground = 7;
  int background = 0;
};

struct ResultBox {
  int width = 73;
  int divider = 38;
  int titleColumn = 2;
  std::string title;
  std::vector<ResultHeading> headings;
  std::vector<ResultBoxRow> rows;
};

// Draws the box at the cursor in the pair, records every numbered value in the result list
// (which it starts anew) and leaves the cursor below the box.
void drawResultBox(Console& console, WorkingState& state, int pair, const ResultBox& box);

// The isentropic column beside a model's column: M (shown, not numbered) and the seven
// isentropic functions numbered from `firstItem`, labels starting at `column`.
std::vector<ResultCell> isentropicColumn(const IsentropicFunctions& f, int firstItem, int column);

// The heading of the isentropic column, in the isentropic pair.
ResultHeading isentropicHeading(const WorkingState& state, int column, std::string text);

}  // namespace ventaro
