#pragma once
// In-memory back end for tests: keys are scripted in advance; when the script runs out the
// console throws InputEnded, so a test can run a screen until it waits and then look at it.
#include <deque>
#include <string_view>

#include "console/backend.hpp"

namespace ventaro {

class MemoryBackend : public Backend {
 public:
  // Queues each byte of a code-page-437 text as one key ('\n' and '\r' are Enter).
  void type(std::string_view keys);
  // Queues a line of text followed by Enter.
  void typeLine(std::string_view line);
  void press(Key key) { keys_.push_back(key); }
  bool scriptEmpty() const { return keys_.empty(); }

  int bells() const { return bells_; }
  int presents() const { return presents_; }

  void present(const ScreenBuffer&, CursorPosition, bool startsWait) override {
    if (startsWait) ++presents_;
  }
  std::optional<Key> nextKey() override;
  void bell() override { ++bells_; }

 private:
  std::deque<Key> keys_;
  int bells_ = 0;
  int presents_ = 0;
};

}  // namespace ventaro
