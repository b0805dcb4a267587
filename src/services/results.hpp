#pragma once
// Result rows, the result list, the memory display and the capture of results into memories.
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// Starts the result list of a new screen (length 0).
void startResults(WorkingState& state);

// Rounds a result for display, records it as item `item` of the result list (value as shown,
// and its short label; the length grows to cover it) and writes it at the cursor in the
// standard number format. Returns the rounded value.
float showResult(Console& console, WorkingState& state, int item, float value,
                 std::string_view label);

// A result row's text and value written so that they end before `limitColumn` (a divider or a
// box edge): when a long value would run past it, the text's run of dashes gives up the room,
// so neither the divider nor the item number nor the value's digits are lost. Item 0 is shown
// rounded and not recorded. Returns the rounded value.
float showResultWithin(Console& console, WorkingState& state, int item, float value,
                       std::string_view label, std::string_view text, int limitColumn);

// Writes a value rounded for display without recording it (unnumbered rows).
float showRounded(Console& console, const WorkingState& state, float value);

// A memory as its slot of the display shows it: label, " = " and value, within `width`
// characters. A value too wide is rounded to fewer significant digits, never cut; a label too
// long for the value with five significant digits is shortened.
std::string memorySlotText(const Memory& memory, int width);

// The memory display on rows 23 to 25; leaves the text window at rows 1 to 22.
void showMemories(Console& console, const WorkingState& state);

// "Press M for memory, any other key to return to menu." on row 21; "M" asks for a memory
// number and a data number and copies that result into the memory; repeats until another key.
void captureResults(Console& console, WorkingState& state);

// Whole-number rounding of typed numbers (halves to the even neighbour).
int roundToWhole(float value);

}  // namespace ventaro
