#include "console/terminal_backend.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace ventaro {
namespace {

// A pseudo-terminal pair: the back end holds the slave side, the test types and reads on the
// master side.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name != nullptr) slave_ = ::open(name, O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int master() const { return master_; }
  int slave() const { return slave_; }

  void resize(int cols, int rows) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }
  void type(std::string_view bytes) const {
    [[maybe_unused]] const ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }
  // Bytes typed that the back end has not read yet.
  int unread() const {
    int count = 0;
    ::ioctl(slave_, FIONREAD, &count);
    return count;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// While the terminal is smaller than 80x25 the notice hides the screen, and a key typed then
// would act unseen ("1" once opened the isentropic menu behind it). Such keys are dropped; once
// the terminal is large enough again, keys act as always.
TEST(TerminalBackendTest, KeysTypedWhileTheNoticeShowsAreIgnored) {
  PseudoTerminal pty;
  if (!pty.ok()) GTEST_SKIP() << "no pseudo-terminal available";
  pty.resize(60, 20);
  // "1" is typed while the notice shows: it waits in the terminal (raw, so it is readable at
  // once) until the back end reads it.
  termios raw{};
  ::tcgetattr(pty.slave(), &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(pty.slave(), TCSANOW, &raw);
  pty.type("1");
  for (int wait = 0; pty.unread() == 0 && wait < 5000; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(pty.unread(), 0);

  TerminalBackend backend(pty.slave(), pty.slave());
  backend.present(ScreenBuffer{}, CursorPosition{}, true);

  // What the back end writes is drained, so that it never waits on a full terminal.
  std::atomic<bool> done = false;
  std::thread drain([&] {
    char buffer[4096];
    while (!done) {
      pollfd in{pty.master(), POLLIN, 0};
      if (::poll(&in, 1, 20) > 0) {
        [[maybe_unused]] const ssize_t n = ::read(pty.master(), buffer, sizeof buffer);
      }
    }
  });
  // Once the back end has read the "1", the terminal grows to 80x25 (the signal a terminal
  // sends on a resize is raised by hand: this test does not own the terminal), and "2" is
  // typed.
  std::thread user([&] {
    while (pty.unread() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pty.resize(80, 25);
    std::raise(SIGWINCH);
    pty.type("2");
  });

  const auto key = backend.nextKey();
  user.join();
  done = true;
  drain.join();
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(*key, '2');
}

}  // namespace
}  // namespace ventaro
