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
  const float rounded = roundForDisplay(value, state.significantFigures);
  ResultList::Item& entry = state.results.item(item);
  entry.value = rounded;
  entry.label = std::string(label);
  state.results.length = std::max(state.results.length, item);
  console.print(formatForDisplay(value, state.significantFigures));
  return rounded;
}

float showRounded(Console& console, const WorkingState& state, float value) {
  const float rounded = roundForDisplay(value, state.significantFigures);
  console.print(formatForDisplay(value, state.significantFigures));
  return rounded;
}

float showResultWithin(Console& console, WorkingState& state, int item, float value,
                       std::string_view label, std::string_view text, int limitColumn) {
  std::string shown(text);
  const std::size_t valueWidth =
      formatForDisplay(std::isinf(value) ? std::copysign(9.999e36f, value) : value,
                       state.significantFigures)
          .size();
  const int room = limitColumn - console.col();
  int excess = static_cast<int>(shown.size() + valueWidth) - room;
  // Dashes are taken from the end of the last run, leaving at least one.
  for (std::size_t i = shown.rfind('-'); excess > 0 && i != std::string::npos && i > 0;) {
    if (shown[i] == '-' && shown[i - 1] == '-') {
      shown.erase(i, 1);
      --excess;
    }
    i = shown.rfind('-', i - 1);
  }
  console.print(shown);
  if (item == 0) return showRounded(console, state, value);
  return showResult(console, state, item, value, label);
}

int roundToWhole(float value) {
  return static_cast<int>(std::nearbyint(value));
}

namespace {

constexpr char kBar = cp437::kDoubleVertical;

// Results are shown with five significant digits: a memory value keeps as many before its
// label is shortened, and a label keeps this many characters before the value loses more.
constexpr int kResultDigits = 5;
constexpr std::size_t kShortestLabel = 4;

// One row of four memories. Each memory's text stays inside its slot, so the bars always
// stand at columns 1, 20, 39, 59 and 78 and the row never wraps.
void memoryRow(Console& console, const MemoryBank& memories, int first, int row) {
  static constexpr int kBars[] = {1, 20, 39, 59, 78};
  for (int slot = 0; slot < 4; ++slot) {
    const int width = kBars[slot + 1] - kBars[slot] - 1;
    console.locate(row, kBars[slot]);
    console.print(std::string(1, kBar) + memorySlotText(memories[first + slot], width));
  }
  console.locate(row, kBars[4]);
  console.print(std::string(1, kBar));
}

}  // namespace

std::string memorySlotText(const Memory& memory, int width) {
  const auto room = static_cast<std::size_t>(std::max(width, 0));
  const std::string separator = " = ";
  std::string text = memory.label + separator + formatNumber(memory.value);
  if (text.size() <= room) return text;
  // Too wide. A number is never cut, since a cut number (its exponent lost) reads as another
  // number: the trailing blank goes first, then digits down to the five results are shown
  // with, then the label shortens, and only then does the value lose more digits.
  for (int digits = 7; digits >= 1; --digits) {
    const std::string value = formatNumberInText(memory.value, digits);
    if (memory.label.size() + separator.size() + value.size() <= room)
      return memory.label + separator + value;
    const std::size_t rest = separator.size() + value.size();
    if (digits <= kResultDigits && rest + kShortestLabel <= room)
      return memory.label.substr(0, room - rest) + separator + value;
  }
  // Only a slot narrower than any of the display's could still be overrun.
  text = memory.label.substr(0, 1) + separator + formatNumberInText(memory.value, 1);
  if (text.size() > room) text.resize(room);
  return text;
}

void showMemories(Console& console, const WorkingState& state) {
  console.setWindow(23, 25);
  console.clearWindow();
  const std::string bar(1, kBar);
  console.printLine(bar + "  Mem 1/Mem 5     " + bar + "  Mem 2/Mem 6     " + bar +
                    "  Mem 3/Mem 7      " + bar + "  Mem 4/Mem 8     " + bar);
  memoryRow(console, state.memories, 1, 24);
  memoryRow(console, state.memories, 5, 25);
  console.setWindow(1, 22);
}

namespace {

// The capture asks on row 21; a "Redo from start" stands on the row below it for a moment, so
// nothing of the result screen scrolls.
constexpr int kCaptureRow = 21;
constexpr int kCaptureMessageRow = 22;

// Asks a number at the start of the capture row until it lies in [1, highest]; the row is
// blanked first, each time.
float askCaptureNumber(Console& console, std::string_view prompt, int blanks, float highest) {
  float value = 0.0f;
  do {
    console.locate(kCaptureRow, 1);
    console.printLine(std::string(static_cast<std::size_t>(blanks), ' '));
    console.locate(kCaptureRow, 1);
    value = console.readNumberInPlace(prompt, true, kCaptureMessageRow);
  } while (!(value >= 1.0f && value <= highest));
  return value;
}

}  // namespace

void captureResults(Console& console, WorkingState& state) {
  for (;;) {
    // Blanked first: a long answer before may reach past the end of the prompt.
    console.locate(kCaptureRow, 1);
    console.blankTo(Console::kCols);
    console.print("           Press M for memory, any other key to return to menu. ");
    const int key = console.readKey();
    // A screen without numbered results has nothing to store.
    if ((key != 'M' && key != 'm') || state.results.length < 1) return;

    const float memory = askCaptureNumber(console, "Which Memory number", 63,
                                          static_cast<float>(MemoryBank::kCount));
    const float data = askCaptureNumber(console, "Which data number from the display above", 55,
                                        static_cast<float>(state.results.length));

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
