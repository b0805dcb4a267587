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

float askEntry(Console& console, const WorkingState& state, const EntryScreen& screen) {
  usePair(console, state.colours, screen.pair);
  console.clearWindow();
  drawEntryHead(console, state, screen);
  for (;;) {
    console.print(screen.prompt);
    const float value = enterValue(console, state.memories);
    if (screen.lineAfterEntry) console.lineEnd();
    if (screen.accepts(value)) {
      const std::string message = screen.messageFor ? screen.messageFor(value) : std::string();
      if (message.empty()) return value;
      console.printLine(message);
      continue;
    }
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

}  // namespace ventaro
