#include "services/entry.hpp"

#include <algorithm>

#include "console/number_format.hpp"
#include "services/value_entry.hpp"
#include "shell/screen.hpp"

namespace ventaro {

float limitAsShown(float limit) {
  return leadingNumberValue(formatNumber(limit));
}

void drawEntryHead(Console& console, const WorkingState& state, const EntryScreen& screen) {
  usePair(console, state.colours, screen.pair);
  if (screen.title) screen.title(console, state);
  console.lineEnd();
  if (screen.hint.empty()) return;
  if (screen.hintInPair)
    console.printLine(screen.hint);
  else
    hintLine(console, state.colours, screen.pair, screen.hint);
  console.lineEnd();
}

EntryAnswer EntryAnswer::one(float M, SolverStatus status) {
  EntryAnswer answer;
  answer.status = status;
  answer.count = 1;
  answer.mach[0] = M;
  return answer;
}

EntryAnswer EntryAnswer::two(float subsonic, float supersonic, SolverStatus status) {
  EntryAnswer answer;
  answer.status = status;
  answer.count = 2;
  answer.mach[0] = subsonic;
  answer.mach[1] = supersonic;
  return answer;
}

EntryAnswer EntryAnswer::refuse() {
  EntryAnswer answer;
  answer.refused = true;
  return answer;
}

EntryAnswer EntryAnswer::refuseWith(std::string message) {
  EntryAnswer answer;
  answer.message = std::move(message);
  return answer;
}

namespace {

// Blanks rows first..last of the window and leaves the cursor at the start of `first`.
void blankRows(Console& console, int first, int last) {
  for (int r = first; r <= last; ++r) {
    console.locate(r, 1);
    console.blankTo(Console::kCols);
  }
  console.locate(first, 1);
}

}  // namespace

EnteredValue askAndSolve(Console& console, const WorkingState& state, const EntryScreen& screen,
                         const EntrySolve& solve) {
  usePair(console, state.colours, screen.pair);
  console.clearWindow();
  drawEntryHead(console, state, screen);
  // A refusal with a message asks again below the message. Before that would reach the
  // bottom rows (where the window would scroll the banner and the hint away) the rows below
  // the hint are blanked and the prompt starts again on its first row; a screen drawn again
  // blanks what earlier refusals left below it.
  const int promptRow = console.row();
  int lowestRow = promptRow;
  constexpr int kLowestPromptRow = 18;
  for (;;) {
    lowestRow = std::max(lowestRow, console.row());
    if (console.row() > kLowestPromptRow) blankRows(console, promptRow, lowestRow);
    console.blankTo(Console::kCols);
    console.print(screen.prompt);
    const float value = enterValue(console, state.memories);
    if (screen.lineAfterEntry) console.lineEnd();
    EntryAnswer answer;
    bool refused = !screen.accepts(value);
    if (!refused) {
      answer = solve ? solve(value) : EntryAnswer::one(value);
      if (!answer.message.empty()) {
        // The prompt is asked again below the message, without the hint.
        console.printLineOver(answer.message);
        continue;
      }
      refused = answer.refused;
    }
    if (!refused) return {value, answer};
    if (screen.refusalText && screen.refusal != Refusal::messageLine) {
      const std::string text = screen.refusalText(value);
      if (!text.empty()) {
        console.printLine(text);
        console.readKey();
      }
    }
    switch (screen.refusal) {
      case Refusal::drawAgain:
        console.locate(1, 1);
        drawEntryHead(console, state, screen);
        blankRows(console, promptRow, std::max(lowestRow, console.row()));
        break;
      case Refusal::clearAndDraw:
        usePair(console, state.colours, screen.pair);
        console.clearWindow();
        drawEntryHead(console, state, screen);
        break;
      case Refusal::messageLine:
        console.printLineOver(screen.refusalMessage);
        break;
    }
  }
}

float askEntry(Console& console, const WorkingState& state, const EntryScreen& screen) {
  return askAndSolve(console, state, screen, {}).value;
}

}  // namespace ventaro
