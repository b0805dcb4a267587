#pragma once
// In-memory back end for tests: keys are scripted in advance; when the script runs out the
// console throws InputEnded, so a test can run a screen until it waits and then look at it.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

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

  void present(const ScreenBuffer& screen, CursorPosition, bool startsWait) override {
    if (startsWait) ++presents_;
    if (recordFrames_) frames_.push_back(screen.text());
  }
  // Keeps the text of every screen shown, for tests of text that stands only a moment.
  void recordFrames() { recordFrames_ = true; }
  const std::vector<std::string>& frames() const { return frames_; }
  std::optional<Key> nextKey() override;
  void bell() override { ++bells_; }

 private:
  std::deque<Key> keys_;
  int bells_ = 0;
  int presents_ = 0;
  bool recordFrames_ = false;
  std::vector<std::string> frames_;
};

}  // namespace ventaro
