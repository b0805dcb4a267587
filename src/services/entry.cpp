#include "services/entry.hpp"

#include "services/value_entry.hpp"
#include "shell/screen.hpp"

namespace ventaro {

void drawEntryHead(Console& console, const WorkingState& state, const EntryScreen& screen) {
  usePair(console, state.colours, screen.pair);
  if (screen.title) screen.title(console, state);
  console.lineEnd();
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

EnteredValue askAndSolve(Console& console, const WorkingState& state, const EntryScreen& screen,
                         const EntrySolve& solve) {
  usePair(console, state.colours, screen.pair);
  console.clearWindow();
  drawEntryHead(console, state, screen);
  for (;;) {
    console.print(screen.prompt);
    const float value = enterValue(console, state.memories);
    if (screen.lineAfterEntry) console.lineEnd();
    EntryAnswer answer;
    bool refused = !screen.accepts(value);
    if (!refused) {
      answer = solve ? solve(value) : EntryAnswer::one(value);
      if (!answer.message.empty()) {
        console.printLine(answer.message);
        continue;
      }
      refused = answer.refused;
    }
    if (!refused) return {value, answer};
    switch (screen.refusal) {
      case Refusal::drawAgain:
        console.locate(1, 1);
        drawEntryHead(console, state, screen);
        break;
      case Refusal::clearAndDraw:
        usePair(console, state.colours, screen.pair);
        console.clearWindow();
        drawEntryHead(console, state, screen);
        break;
      case Refusal::messageLine:
        console.printLine(screen.refusalMessage);
        break;
    }
  }
}

float askEntry(Console& console, const WorkingState& state, const EntryScreen& screen) {
  return askAndSolve(console, state, screen, {}).value;
}

}  // namespace ventaro
