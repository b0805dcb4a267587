/*
 * Draws a calculator's boxed result table and builds the isentropic column that usually fills its
 * right side. drawResultBox starts the result list anew, draws the frame, title and rule, then the
 * heading row, then each row as its left cell, the divider bar and its right cell. drawCell writes
 * a cell's text and then its value, recording the value in the result list only when the cell has
 * an item number.
 */
#include "services/result_box.hpp"

#include <cstddef>

#include "services/results.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

void drawCell(Console& console, WorkingState& state, const ResultCell& cell) {
  // Column 0 leaves the cursor where the bar before it stopped.
  if (cell.column > 0) columnAt(console, cell.column);
  console.print(cell.text);
  if (!cell.hasValue) return;
  // Item 0 is rounded and shown but not recorded, so it cannot be captured into a memory.
  if (cell.item == 0) {
    showRounded(console, state, cell.value);
  } else {
    showResult(console, state, cell.item, cell.value, cell.label);
  }
  if (cell.numberColumn > 0) {
    columnAt(console, cell.numberColumn);
    console.print("(" + std::to_string(cell.item) + ")");
  }
}

}  // namespace

void drawResultBox(Console& console, WorkingState& state, int pair, const ResultBox& box) {
  const ColourScheme& colours = state.colours;
  usePair(console, colours, pair);
  // The list is emptied before any cell is drawn, so it holds only this box's numbered items.
  startResults(state);
  boxTop(console, box.width);
  boxTitleRow(console, colours, pair, box.width, box.titleColumn, box.title);
  boxRule(console, box.width, {box.divider});
  boxRowStart(console);
  bool barDrawn = false;
  for (const ResultHeading& heading : box.headings) {
    // The bar goes in just before the first heading that lies right of the divider, so headings
    // are expected in column order.
    if (heading.column > box.divider && !barDrawn) {
      barAt(console, box.divider);
      barDrawn = true;
    }
    columnAt(console, heading.column);
    console.setColour(heading.foreground, heading.background);
    console.print(heading.text);
    // Each heading's colours are undone at once, so the bar and later text stay in the box's pair.
    usePair(console, colours, pair);
  }
  // The bar stands in the heading row even where no heading lies right of it.
  if (!barDrawn) barAt(console, box.divider);
  boxRowEnd(console, box.width);
  for (const ResultBoxRow& row : box.rows) {
    boxRowStart(console);
    drawCell(console, state, row.left);
    barAt(console, box.divider);
    drawCell(console, state, row.right);
    boxRowEnd(console, box.width);
  }
  boxBottom(console, box.width, {box.divider});
}

std::vector<ResultCell> isentropicColumn(const IsentropicFunctions& f, int firstItem, int column) {
  struct Row {
    std::string dashes;
    float value;
    std::string label;
    std::string symbol;
  };
  const Row rows[] = {
      {"A/A* --------- =", f.areaRatio, "A/", ""},
      {"p/Po --------- =", f.pressureRatio, "p/", ""},
      {"T/To --------- =", f.temperatureRatio, "T/", ""},
      {"rho/rhoo ----- =", f.densityRatio, "rho/", ""},
      {"w" + kRootTo + "/APo --- =", f.massFlowPo, "w/Po", ""},
      {"w" + kRootTo + "/Ap ---- =", f.massFlowP, "w/p", ""},
      {kImpulseText + " --------- =", f.impulseRatio, kImpulseText, ""},
  };
  std::vector<ResultCell> cells;
  // M is shown in this column but carries no number.
  cells.push_back({column, "     M ------------ =", true, f.M, 0, "", 0});
  int item = firstItem;
  for (const Row& row : rows) {
    // The number is padded to five characters, so "(3)" becomes "(3)  " and "(12)" becomes "(12)
    // ", and the dashes line up.
    std::string number = "(" + std::to_string(item) + ")";
    number.resize(5, ' ');
    cells.push_back({column, number + row.dashes, true, row.value, item, row.label, 0});
    // Items run on from firstItem: with 10, the seven functions are numbered 10 through 16.
    ++item;
  }
  return cells;
}

ResultHeading isentropicHeading(const WorkingState& state, int column, std::string text) {
  const ColourPair& p = state.colours.pair(kPairIsentropic);
  return {column, std::move(text), p.foreground, p.background};
}

}  // namespace ventaro
