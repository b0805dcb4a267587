#include "console/terminal_backend.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string_view>

namespace ventaro {
namespace {

// Alternate screen on, autowrap off (writing the last column must never scroll), cursor shown.
constexpr std::string_view kEnterSequence = "\x1b[?1049h\x1b[?7l\x1b[?25h";
constexpr std::string_view kLeaveSequence = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr std::string_view kNotice =
    "Ventaro needs a terminal of at least 80x25 characters; please enlarge it.";

// How long the rest of an escape sequence may take to arrive before a lone ESC counts as the
// Escape key.
constexpr int kEscapeWaitMs = 50;

// Signals after which the terminal must be given back before the program ends.
constexpr std::array kFatalSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                      SIGABRT, SIGBUS,  SIGFPE, SIGILL};

// What the signal handlers need, kept where they can reach it. Set up before `held` becomes 1
// and left alone while it is.
struct HeldTerminal {
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  volatile std::sig_atomic_t held = 0;
  int wakeRead = -1;  // self-pipe: SIGWINCH writes a byte, the key loop polls for it
  int wakeWrite = -1;
  std::array<struct sigaction, kFatalSignals.size()> oldFatal{};
  struct sigaction oldWinch {};
  std::terminate_handler oldTerminate = nullptr;
  bool exitHookInstalled = false;
};
HeldTerminal terminal;

void writeAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else if (!(n < 0 && errno == EINTR)) {
      return;  // the terminal has gone; nothing more can be shown
    }
  }
}

void onFatalSignal(int signal) {
  restoreTerminal();
  // End the way the signal would have ended the program: default action, raised again (it is
  // delivered once this handler returns).
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void onWindowChange(int) {
  const int savedErrno = errno;
  const char byte = 'w';
  [[maybe_unused]] const ssize_t n = ::write(terminal.wakeWrite, &byte, 1);
  errno = savedErrno;
}

void onTerminate() {
  restoreTerminal();
  if (terminal.oldTerminate != nullptr) terminal.oldTerminate();
  std::abort();
}

void restoreAtExit() {
  restoreTerminal();
}

}  // namespace

bool isInteractiveTerminal() {
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

std::optional<TerminalSize> readTerminalSize(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return std::nullopt;
  return TerminalSize{size.ws_col, size.ws_row};
}

void restoreTerminal() noexcept {
  if (terminal.held == 0) return;
  terminal.held = 0;
  writeAll(terminal.outFd, kLeaveSequence);
  ::tcsetattr(terminal.inFd, TCSADRAIN, &terminal.saved);
}

TerminalBackend::TerminalBackend(int inFd, int outFd) : inFd_(inFd), outFd_(outFd) {
  if (terminal.held != 0 || terminal.wakeRead >= 0)
    throw std::runtime_error("the terminal is already held");
  termios saved{};
  if (::tcgetattr(inFd, &saved) != 0) throw std::runtime_error("standard input is not a terminal");
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw std::runtime_error("cannot create the wake-up pipe");
  for (int fd : pipeFds) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }

  terminal.inFd = inFd;
  terminal.outFd = outFd;
  terminal.saved = saved;
  terminal.wakeRead = pipeFds[0];
  terminal.wakeWrite = pipeFds[1];

  struct sigaction fatal {};
  fatal.sa_handler = onFatalSignal;
  sigemptyset(&fatal.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    ::sigaction(kFatalSignals[i], &fatal, &terminal.oldFatal[i]);
  struct sigaction winch {};
  winch.sa_handler = onWindowChange;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &terminal.oldWinch);
  terminal.oldTerminate = std::set_terminate(onTerminate);
  if (!terminal.exitHookInstalled) {
    // exit() skips the destructors of main's locals, so the back end may never be destroyed.
    std::atexit(restoreAtExit);
    std::at_quick_exit(restoreAtExit);
    terminal.exitHookInstalled = true;
  }

  // Raw keyboard, but with ISIG kept so that Ctrl-C ends the program through SIGINT.
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // A stopped program would leave the terminal raw and on the alternate screen.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  terminal.held = 1;
  ::tcsetattr(inFd, TCSADRAIN, &raw);
  send(kEnterSequence);

  if (auto size = readTerminalSize(outFd_)) {
    width_ = size->cols;
    tooSmall_ = size->cols < ScreenBuffer::kCols || size->rows < ScreenBuffer::kRows;
    if (tooSmall_) send(renderNotice(kNotice, width_));
  }
}

TerminalBackend::~TerminalBackend() {
  restoreTerminal();
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    ::sigaction(kFatalSignals[i], &terminal.oldFatal[i], nullptr);
  ::sigaction(SIGWINCH, &terminal.oldWinch, nullptr);
  std::set_terminate(terminal.oldTerminate);
  ::close(terminal.wakeRead);
  ::close(terminal.wakeWrite);
  terminal.wakeRead = terminal.wakeWrite = -1;
}

void TerminalBackend::send(std::string_view bytes) {
  writeAll(outFd_, bytes);
}

void TerminalBackend::present(const ScreenBuffer& screen, CursorPosition cursor, bool) {
  latest_.screen = screen;
  latest_.cursor = cursor;
  haveLatest_ = true;
  if (!tooSmall_) drawLatest(false);
}

void TerminalBackend::drawLatest(bool full) {
  if (!haveLatest_) return;
  send(renderFrame(full || !inStep_ ? nullptr : &shown_, latest_.screen, latest_.cursor));
  shown_ = latest_;
  inStep_ = true;
}

void TerminalBackend::onResize() {
  const auto size = readTerminalSize(outFd_);
  if (!size) return;
  width_ = size->cols;
  tooSmall_ = size->cols < ScreenBuffer::kCols || size->rows < ScreenBuffer::kRows;
  if (tooSmall_) {
    send(renderNotice(kNotice, width_));
    inStep_ = false;
  } else {
    // Terminals clip or reflow on a resize: what they show is no longer known.
    drawLatest(true);
  }
}

bool TerminalBackend::takeInput(int timeoutMs) {
  std::array<pollfd, 2> fds = {pollfd{inFd_, POLLIN, 0}, pollfd{terminal.wakeRead, POLLIN, 0}};
  const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) inputEnded_ = true;
    return true;
  }
  if (ready == 0) return false;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (::read(terminal.wakeRead, drain, sizeof drain) > 0) {
    }
    onResize();
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[256];
    const ssize_t n = ::read(inFd_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys_);
      dropKeysWhileTooSmall();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      decoder_.flush(keys_);
      inputEnded_ = true;
    }
  }
  return true;
}

std::optional<Key> TerminalBackend::nextKey() {
  for (;;) {
    if (nextKey_ < keys_.size()) return keys_[nextKey_++];
    keys_.clear();
    nextKey_ = 0;
    if (inputEnded_) return std::nullopt;
    if (!takeInput(decoder_.pending() ? kEscapeWaitMs : -1)) {
      decoder_.flush(keys_);  // nothing followed the ESC in time
      dropKeysWhileTooSmall();
    }
  }
}

bool TerminalBackend::takeEscape() {
  if (!inputEnded_) {
    takeInput(0);
    // ESC alone is the Escape key only when nothing follows it within the moment a sequence
    // takes (it may have come in with an earlier read); each wait either brings more bytes or
    // settles the ESC.
    while (decoder_.pending() && !inputEnded_)
      if (!takeInput(kEscapeWaitMs)) decoder_.flush(keys_);
  }
  const auto unread = keys_.begin() + static_cast<std::ptrdiff_t>(nextKey_);
  const auto escape = std::find(unread, keys_.end(), kKeyEscape);
  if (escape == keys_.end()) return false;
  keys_.erase(escape);
  return true;
}

void TerminalBackend::dropKeysWhileTooSmall() {
  // Keys typed while the notice hides the screen would act unseen. Ctrl-C never gets here: the
  // terminal turns it into SIGINT, which ends the program as always. Only keys not yet read go.
  if (tooSmall_)
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(std::min(nextKey_, keys_.size())),
                keys_.end());
}

void TerminalBackend::bell() {
  send("\a");
}

}  // namespace ventaro
