/*
 * Keeps the numbered result list of a screen, the memory display on rows 23 to 25, and the capture
 * of a listed result into a memory. showResult writes each value through the same rounding and
 * format it records, so what the list holds matches what the screen shows. captureResults reads a
 * memory number and a data number, copies that item's value and label into the memory, and redraws
 * the display.
 */
#include "services/results.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/cp437.hpp"
#include "console/number_format.hpp"
#include "services/rounding.hpp"

namespace ventaro {

void startResults(WorkingState& state) {
  state.results.length = 0;
}

float showResult(Console& console, WorkingState& state, int item, float value,
                 std::string_view label) {
  // An infinite value is the program's infinity in the list as on the screen.
  if (std::isinf(value)) value = std::copysign(9.999e36f, value);
  // The stored value is rounded to the same significant figures used for the display.
  const float rounded = roundForDisplay(value, state.significantFigures);
  ResultList::Item& entry = state.results.item(item);
  entry.value = rounded;
  entry.label = std::string(label);
  // Taking the maximum lets items be shown in any order. Writing 5 and then 3 leaves the length at
  // 5.
  state.results.length = std::max(state.results.length, item);
  // The unrounded value is formatted, with the same significant figures as the stored one.
  console.print(formatForDisplay(value, state.significantFigures));
  return rounded;
}

float showRounded(Console& console, const WorkingState& state, float value) {
  const float rounded = roundForDisplay(value, state.significantFigures);
  console.print(formatForDisplay(value, state.significantFigures));
  return rounded;
}

int roundToWhole(float value) {
  // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

namespace {

constexpr char kBar = cp437::kDoubleVertical;

// One row of four memories. Each memory's text stays inside its slot, so the bars always
// stand at columns 1, 20, 39, 59 and 78 and the row never wraps.
void memoryRow(Console& console, const MemoryBank& memories, int first, int row) {
  static constexpr int kBars[] = {1, 20, 39, 59, 78};
  for (int slot = 0; slot < 4; ++slot) {
    const Memory& memory = memories[first + slot];
    // For slot 0 the width is 20 - 1 - 1 = 18 characters between the bars.
    const int width = kBars[slot + 1] - kBars[slot] - 1;
    std::string text = memory.label + " = " + formatNumber(memory.value);
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
    console.locate(row, kBars[slot]);
    console.print(std::string(1, kBar) + text);
  }
  // The last bar closes the row at column 78.
  console.locate(row, kBars[4]);
  console.print(std::string(1, kBar));
}

}  // namespace

void showMemories(Console& console, const WorkingState& state) {
  // The window is narrowed so that clearing it erases only the memory rows. It is set back to rows
  // 1 to 22 so later output cannot scroll into them.
  console.setWindow(23, 25);
  console.clearWindow();
  const std::string bar(1, kBar);
  console.printLine(bar + "  Mem 1/Mem 5     " + bar + "  Mem 2/Mem 6     " + bar +
                    "  Mem 3/Mem 7      " + bar + "  Mem 4/Mem 8     " + bar);
  // Memories are numbered from 1: 1 to 4 go on row 24 and 5 to 8 on row 25.
  memoryRow(console, state.memories, 1, 24);
  memoryRow(console, state.memories, 5, 25);
  console.setWindow(1, 22);
}

void captureResults(Console& console, WorkingState& state) {
  for (;;) {
    console.locate(21, 1);
    console.print("           Press M for memory, any other key to return to menu. ");
    const int key = console.readKey();
    // A screen without numbered results has nothing to store.
    if ((key != 'M' && key != 'm') || state.results.length < 1) return;

    float memory = 0.0f;
    do {
      console.locate(21, 1);
      // The row is blanked before each ask, so a refused answer does not stay under the new
      // prompt.
      console.printLine(std::string(63, ' '));
      console.locate(21, 1);
      memory = console.readNumber("Which Memory number", true);
    } while (!(memory >= 1.0f && memory <= static_cast<float>(MemoryBank::kCount)));

    float data = 0.0f;
    do {
      console.locate(21, 1);
      console.printLine(std::string(55, ' '));
      console.locate(21, 1);
      data = console.readNumber("Which data number from the display above", true);
    } while (!(data >= 1.0f && data <= static_cast<float>(state.results.length)));

    // An in-range fraction is rounded: with five results, 2.6 picks item 3.
    const ResultList::Item& item = state.results.item(roundToWhole(data));
    // A memory only ever holds a number.
    if (!std::isfinite(item.value)) continue;
    Memory& target = state.memories[roundToWhole(memory)];
    target.value = item.value;
    target.label = item.label;
    showMemories(console, state);
  }
}

}  // namespace ventaro
