#pragma once
// Entry screens as data: a title, a range hint, a prompt, what is accepted and what a refusal
// does. One routine runs them all.
#include <array>
#include <functional>
#include <string>

#include "console/console.hpp"
#include "flow1d/solver.hpp"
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
  std::string hint;         // the range hint, in yellow on red; none (nor its blank row) if empty
  bool hintInPair = false;  // the hint in the screen's own pair instead
  std::string prompt;       // written before the value entry, on the same line
  std::function<bool(float)> accepts = [](float) { return true; };
  Refusal refusal = Refusal::drawAgain;
  std::string refusalMessage;  // for Refusal::messageLine
  // For the redrawing refusals: a message for the refused value (none when empty), written on
  // the next line and left standing until a key, before the screen is drawn again.
  std::function<std::string(float)> refusalText;
  bool lineAfterEntry = false;  // an empty line after the entry
};

// What a given value comes to: the Mach number(s) its solver found and how it ended, or a
// refusal. A value is solved once; the same answer decides the refusal and feeds the result
// screen.
struct EntryAnswer {
  static constexpr int kMaxSolutions = 3;
  SolverStatus status = SolverStatus::converged;
  int count = 1;  // Mach numbers found: subsonic first, supersonic last
  std::array<float, kMaxSolutions> mach{};
  // Refused like an out-of-range value (the screen's own refusal), although `accepts` let it
  // through: a value the solver has no finite answer for.
  bool refused = false;
  // A refusal with a message of its own: written on the next line, then the prompt is asked
  // again without the hint.
  std::string message;

  static EntryAnswer one(float M, SolverStatus status = SolverStatus::converged);
  static EntryAnswer two(float subsonic, float supersonic,
                         SolverStatus status = SolverStatus::converged);
  static EntryAnswer refuse();
  static EntryAnswer refuseWith(std::string message);
  bool isRefusal() const { return refused || !message.empty(); }
};

using EntrySolve = std::function<EntryAnswer(float value)>;

// A value that was accepted, and its answer.
struct EnteredValue {
  float value = 0.0f;
  EntryAnswer answer;
};

// Draws the entry screen (clearing the window first) and reads values with memory recall
// until one is accepted by the screen's range and not refused by `solve`; returns it with its
// answer.
EnteredValue askAndSolve(Console& console, const WorkingState& state, const EntryScreen& screen,
                         const EntrySolve& solve);

// The same for a value that needs no solving (the answer is the value itself as one number).
float askEntry(Console& console, const WorkingState& state, const EntryScreen& screen);

// A computed limit as a hint shows it, in the standard number format (seven digits). A value
// typed back exactly as shown may lie a hair beyond the limit itself; callers judge it as the
// limit.
float limitAsShown(float limit);

// The screen's title, blank, hint and blank rows, drawn at the cursor.
void drawEntryHead(Console& console, const WorkingState& state, const EntryScreen& screen);

}  // namespace ventaro
