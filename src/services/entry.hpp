#pragma once
// Entry screens as data: a title, a range hint, a prompt, what is accepted and what a refusal
// does. One routine runs them all.
#include <functional>
#include <string>

#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

enum class Refusal {
  drawAgain,     // the screen is drawn again from the title row down, over the old text
  clearAndDraw,  // the screen is cleared and drawn anew
  messageLine,   // a message on the next line, then the prompt again
};

struct EntryScreen {
  int pair = 1;
  // Draws the title line(s) at the top of the window (the banner).
  std::function<void(Console&, const WorkingState&)> title;
  std::string hint;         // the range hint, in yellow on red
  bool hintInPair = false;  // the hint in the screen's own pair instead
  std::string prompt;       // written before the value entry, on the same line
  std::function<bool(float)> accepts = [](float) { return true; };
  Refusal refusal = Refusal::drawAgain;
  std::string refusalMessage;   // for Refusal::messageLine
  bool lineAfterEntry = false;  // an empty line after the entry
  // A second judgement of values that `accepts` lets through (a limit the hint does not state,
  // a value the solver turns down): a non-empty text is written on the next line and the
  // prompt is asked again, without the hint. Empty or unset: the value is taken.
  std::function<std::string(float)> messageFor;
};

// Draws the entry screen (clearing the window first), reads values with memory recall until
// one is accepted, and returns it.
float askEntry(Console& console, const WorkingState& state, const EntryScreen& screen);

// The screen's title, blank, hint and blank rows, drawn at the cursor.
void drawEntryHead(Console& console, const WorkingState& state, const EntryScreen& screen);

}  // namespace ventaro
