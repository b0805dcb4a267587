#pragma once
// The real-terminal back end: a thin layer that owns the terminal's settings, writes the bytes
// the renderer produces and reads the bytes the key decoder consumes. Everything it learns from
// the environment (is this a terminal, how large is it) is read here and nowhere else.
#include <optional>
#include <vector>

#include "console/backend.hpp"
#include "console/key_decoder.hpp"
#include "console/renderer.hpp"

namespace ventaro {

// True when standard input and standard output are both terminals, so the program can take
// over the screen and the keyboard; otherwise it runs headless.
bool isInteractiveTerminal();

struct TerminalSize {
  int cols = 0;
  int rows = 0;
};

// The size of the terminal on `fd`, or nullopt when it cannot be told.
std::optional<TerminalSize> readTerminalSize(int fd);

// Gives the terminal back as it was found (main screen, visible cursor, plain colours, original
// line settings) if a TerminalBackend holds it. Idempotent and async-signal-safe; the back end
// calls it on destruction, at exit, on fatal signals and from the std::terminate handler, so
// callers need it only for ways out of their own.
void restoreTerminal() noexcept;

class TerminalBackend final : public Backend {
 public:
  // Takes over the terminal on the given descriptors: raw keyboard (no echo, no line editing;
  // Ctrl-C still raises SIGINT, Ctrl-Z is disabled), alternate screen, no autowrap. Installs
  // handlers that restore the terminal on exit(), SIGINT, SIGTERM, SIGHUP, SIGQUIT, crash
  // signals and std::terminate, and watches SIGWINCH. Only one may exist at a time.
  // Throws std::runtime_error when `inFd` is not a terminal or one is already held.
  explicit TerminalBackend(int inFd = 0, int outFd = 1);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Sends the cells that changed since the last frame, then places the cursor. While the
  // terminal is smaller than 80x25 a notice asking to enlarge it is shown instead, and the
  // screen is drawn afresh once it is large enough again.
  void present(const ScreenBuffer& screen, CursorPosition cursor, bool startsWait) override;
  // The next key; nullopt when the terminal has gone (end of input, hang-up). Keys typed while
  // the notice shows are not passed on.
  std::optional<Key> nextKey() override;
  // Reads what has been typed so far without waiting (but gives a lone ESC the usual moment to
  // turn out to be the start of a sequence).
  bool takeEscape() override;
  void bell() override;

 private:
  // Waits up to `timeoutMs` (-1: for ever) for keyboard bytes or a resize and takes them in;
  // false when nothing came in time.
  bool takeInput(int timeoutMs);
  void onResize();
  void dropKeysWhileTooSmall();
  void drawLatest(bool full);
  void send(std::string_view bytes);

  int inFd_;
  int outFd_;
  KeyDecoder decoder_;
  std::vector<Key> keys_;
  std::size_t nextKey_ = 0;
  bool inputEnded_ = false;
  bool tooSmall_ = false;
  int width_ = 80;
  ShownFrame latest_;  // the frame the program asked for last
  bool haveLatest_ = false;
  ShownFrame shown_;  // what the terminal shows, when `inStep_`
  bool inStep_ = false;
};

}  // namespace ventaro
