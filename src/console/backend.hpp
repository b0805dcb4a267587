#pragma once
// Where the console's cells go and where its keys come from. Three implementations: a real
// terminal, an in-memory script for tests, and a headless stream for end-to-end runs.
#include <optional>
#include <stdexcept>

#include "console/key.hpp"
#include "console/screen_buffer.hpp"

namespace ventaro {

struct CursorPosition {
  int row = 1;
  int col = 1;
};

// Thrown when the keyboard has no more keys (end of standard input, end of a test script).
// The program unwinds to main and ends normally.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("input ended") {}
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the screen. `startsWait` is true when the program is about to wait for a key or a
  // line (not while it echoes the characters of a line being typed).
  virtual void present(const ScreenBuffer& screen, CursorPosition cursor, bool startsWait) = 0;

  // The next key, waiting for it; nullopt when input has ended.
  virtual std::optional<Key> nextKey() = 0;

  // Without waiting: true when Escape has been typed and not yet read, which it takes; any
  // other key typed meanwhile stays for the next read. Only a live keyboard can answer: a back
  // end that replays keys (headless input, test scripts) keeps every key for the prompt it was
  // meant for, and says false.
  virtual bool takeEscape() { return false; }

  virtual void bell() = 0;
  virtual void setBorder(int /*colour*/) {}
};

}  // namespace ventaro
