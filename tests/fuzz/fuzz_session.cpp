#include "fuzz/fuzz_session.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <utility>
#include <vector>

#include "app/main_menu.hpp"
#include "console/console.hpp"
#include "console/key_decoder.hpp"
#include "console/memory_backend.hpp"
#include "flow1d/solver.hpp"
#include "services/results.hpp"
#include "shell/program.hpp"
#include "support/screen_invariants.hpp"

namespace ventaro {

namespace fuzzing {
namespace {
// Iterations that ran to their cap since the session began (see onIterationCap below).
std::int64_t iterationCaps = 0;
}  // namespace
}  // namespace fuzzing

// The solvers call this where an iteration gives up at its cap. No input should get there, so
// the session counts each call as a fault.
void onIterationCap() {
  ++fuzzing::iterationCaps;
}

namespace fuzzing {
namespace {

using testing::brokenBox;
using testing::brokenMemoryDisplay;
using testing::findNonFiniteNumber;

constexpr char kCtrlC = '\x03';

// A file name the sandbox cannot create, as a disk would refuse it: empty, a folder, or one
// with a character no file system takes here. A name holding "full" is created on a disk that
// fills up after a few thousand bytes. So the fuzzer reaches both ways a write fails.
bool cannotCreate(const std::string& name) {
  return name.empty() || name.back() == '/' || name.find('*') != std::string::npos;
}
constexpr std::streamsize kFullDiskBytes = 3000;

class Session;

// A file in the sandbox: nothing is kept but the line being written, which is checked for
// non-finite numbers as soon as it ends.
class CheckedFileBuffer : public std::streambuf {
 public:
  CheckedFileBuffer(Session& session, std::string name, bool fillsUp)
      : session_(session), name_(std::move(name)), fillsUp_(fillsUp) {}
  ~CheckedFileBuffer() override { endLine(); }
  CheckedFileBuffer(const CheckedFileBuffer&) = delete;
  CheckedFileBuffer& operator=(const CheckedFileBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize taken = 0;
    for (; taken < n; ++taken) {
      if (fillsUp_ && written_ >= kFullDiskBytes) break;
      ++written_;
      take(s[taken]);
    }
    return taken;
  }

 private:
  void take(char c);
  void endLine();

  Session& session_;
  std::string name_;
  bool fillsUp_;
  std::streamsize written_ = 0;
  std::string line_;
  std::int64_t lineNumber_ = 0;
};

class CheckedFile : public std::ostream {
 public:
  CheckedFile(Session& session, std::string name, bool fillsUp)
      : std::ostream(nullptr), buffer_(session, std::move(name), fillsUp) {
    rdbuf(&buffer_);
  }

 private:
  CheckedFileBuffer buffer_;
};

// The keyboard and the screen of the session: keys from the input, and every screen shown
// before a wait checked.
class SessionBackend : public Backend {
 public:
  explicit SessionBackend(Session& session) : session_(session) {}
  void present(const ScreenBuffer& screen, CursorPosition, bool startsWait) override;
  std::optional<Key> nextKey() override;
  bool takeEscape() override;
  void bell() override {}

 private:
  Session& session_;
};

class Session {
 public:
  Session(std::string_view bytes, const SessionOptions& options) : options_(options) {
    KeyDecoder decoder;
    decoder.feed(bytes, keys_);
    decoder.flush(keys_);
  }

  SessionReport run() {
    iterationCaps = 0;
    try {
      state_.emplace(startUp(console_, options_.programDirectory));
      state_->files.open = [this](const std::string& name) { return open(name); };
      state_->files.stepLimit = options_.stepLimit;
      runMainMenu(console_, *state_);
    } catch (const InputEnded&) {
      // The keys ran out (or a broken invariant ended them).
    } catch (const std::exception& error) {
      fail(std::string("the program ended with an exception: ") + error.what());
    }
    checkScreen(console_.screen());
    checkState();
    checkScratch();
    report_.screen = console_.screen().text();
    return report_;
  }

  // Records the first fault, with the screen as it stands; the keys end with it.
  void fail(const std::string& what) {
    if (!report_.failure.empty()) return;
    report_.failure = what + "\n--- screen ---\n" + console_.screen().text();
  }
  bool failed() const { return !report_.failure.empty(); }

  // The next key, or none when the input (or a Ctrl-C) ends it or an invariant broke. The
  // lines typed are kept, so that what the user typed and the screen echoes is told apart
  // from what the program shows.
  std::optional<Key> nextKey() {
    if (failed() || next_ >= keys_.size()) return std::nullopt;
    const Key key = keys_[next_++];
    if (key == kCtrlC) {
      next_ = keys_.size();
      return std::nullopt;
    }
    if (key == kKeyEnter) {
      typedLines_.push_back(std::move(typing_));
      typing_.clear();
    } else if (key == kKeyBackspace || key == kKeyDelete) {
      if (!typing_.empty()) typing_.pop_back();
    } else if (!isSpecialKey(key) && key >= 32) {
      typing_.push_back(static_cast<char>(key));
    }
    return key;
  }

  // A long table asks now and then whether Escape was pressed meanwhile: it was when it is the
  // next key of the input.
  bool takeEscape() {
    if (failed() || next_ >= keys_.size() || keys_[next_] != kKeyEscape) return false;
    ++next_;
    return true;
  }

  // Every wait: the screen, then the state the screen shows.
  void atWait(const ScreenBuffer& screen, CursorPosition cursor) {
    ++report_.waits;
    report_.cursorRow = cursor.row;
    checkScreen(screen);
    checkState();
  }

  // The text of a non-finite number is the program's fault unless the user typed it: the run
  // of characters around it (or the part of it that ends or starts with the number's text)
  // must then be part of a line typed in this session (an echoed entry, a mixture name, a file
  // name in a message).
  // `where` names the place (made only for a fault).
  template <typename Where>
  void checkText(std::string_view text, const Where& where) {
    for (std::size_t at = findNonFiniteNumber(text); at != std::string_view::npos;
         at = findNonFiniteNumber(text, at + 1)) {
      std::size_t first = at;
      while (first > 0 && text[first - 1] != ' ') --first;
      std::size_t last = at + 3;
      while (last < text.size() && text[last] != ' ') ++last;
      // A field scrolled to its end shows the mark and the last characters; a long name in a
      // message is cut at the front behind "...".
      while (first < at && (text[first] == '\xAE' || text[first] == '.')) ++first;
      // Typed text may run into what stood beside it before (a register typed over), so the
      // typed part may be the word up to the end of the number's text, or from its start.
      const std::string_view word = text.substr(first, last - first);
      const std::string_view upTo = text.substr(first, at + 3 - first);
      const std::string_view from = text.substr(at, last - at);
      if (!wasTyped(word) && !wasTyped(upTo) && !wasTyped(from)) {
        const std::size_t end = text.find_last_not_of(' ');
        fail(where() + " shows a non-finite number: " + std::string(text.substr(0, end + 1)));
        return;
      }
    }
  }

  std::unique_ptr<std::ostream> open(const std::string& name) {
    if (cannotCreate(name)) return nullptr;
    ++report_.filesOpened;
    return std::make_unique<CheckedFile>(*this, name, name.find("full") != std::string::npos);
  }

  void checkFileLine(const std::string& name, std::int64_t number, const std::string& line) {
    ++report_.linesWritten;
    checkText(line, [&] { return "line " + std::to_string(number) + " of file \"" + name + "\""; });
  }

  Console& console() { return console_; }

 private:
  bool wasTyped(std::string_view word) const {
    if (word.empty()) return false;
    if (typing_.find(word) != std::string::npos) return true;
    for (const std::string& line : typedLines_)
      if (line.find(word) != std::string::npos) return true;
    return false;
  }

  void checkScreen(const ScreenBuffer& screen) {
    if (failed()) return;
    for (int r = 1; r <= ScreenBuffer::kRows && !failed(); ++r) {
      fillRow(screen, r, row_);
      checkText(row_, [r] { return "row " + std::to_string(r); });
    }
    if (const std::string box = brokenBox(screen); !box.empty()) fail(box);
    // While the text window stays above the memory display (everywhere but the pages that
    // take the whole console), rows 23 to 25 show the memories as they are: nothing scrolled
    // into them, wrote over them or left them stale.
    if (!state_ || console_.windowBottom() > 22 || failed()) return;
    if (const std::string display = brokenMemoryDisplay(screen); !display.empty())
      return fail(display);
    const std::array<std::string, 3>& expected = expectedMemoryRows();
    for (int r = 23; r <= 25; ++r) {
      fillRow(screen, r, row_);
      if (row_ != expected[static_cast<std::size_t>(r - 23)])
        return fail("row " + std::to_string(r) + " does not show the memories as they are");
    }
  }

  // A row's 80 characters into a buffer kept for it (a wait checks every row).
  static void fillRow(const ScreenBuffer& screen, int r, std::string& row) {
    row.resize(ScreenBuffer::kCols);
    for (int c = 1; c <= ScreenBuffer::kCols; ++c)
      row[static_cast<std::size_t>(c - 1)] = static_cast<char>(screen.at(r, c).ch);
  }

  // Rows 23 to 25 as the memory display draws the memories now, drawn again only when a
  // memory has changed.
  const std::array<std::string, 3>& expectedMemoryRows() {
    const MemoryBank& memories = state_->memories;
    bool same = drawnFor_.has_value();
    for (int m = 1; same && m <= MemoryBank::kCount; ++m) {
      same = (*drawnFor_)[m].label == memories[m].label &&
             std::memcmp(&(*drawnFor_)[m].value, &memories[m].value, sizeof(float)) == 0;
    }
    if (!same) {
      MemoryBackend unused;
      Console expected(unused);
      showMemories(expected, *state_);
      for (int r = 23; r <= 25; ++r)
        fillRow(expected.screen(), r, expectedRows_[static_cast<std::size_t>(r - 23)]);
      drawnFor_ = memories;
    }
    return expectedRows_;
  }

  void checkState() {
    if (failed()) return;
    if (iterationCaps > 0) return fail("an iteration ran to its cap");
    if (!state_) return;
    const WorkingState& state = *state_;
    for (int m = 1; m <= MemoryBank::kCount; ++m) {
      if (!std::isfinite(state.memories[m].value))
        return fail("memory " + std::to_string(m) + " holds a non-finite value");
    }
    for (int n = 1; n <= state.results.length; ++n) {
      if (!std::isfinite(state.results.item(n).value))
        return fail("result " + std::to_string(n) + " holds a non-finite value");
    }
    const GasModel& gas = state.gas;
    if (!(std::isfinite(gas.k) && gas.k > 1.0f && std::isfinite(gas.R) && gas.R > 0.0f &&
          std::isfinite(gas.Gc) && gas.Gc > 0.0f))
      return fail("the gas has a constant no gas has");
  }

  void checkScratch() {
    if (failed() || options_.scratchDirectory.empty()) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(options_.scratchDirectory, error))
      return fail("a file was written past the file seam: " + entry.path().string());
  }

  SessionOptions options_;
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::vector<std::string> typedLines_;
  std::string typing_;
  SessionBackend backend_{*this};
  Console console_{backend_};
  std::optional<WorkingState> state_;
  SessionReport report_;
  std::string row_;
  std::optional<MemoryBank> drawnFor_;
  std::array<std::string, 3> expectedRows_;
};

void CheckedFileBuffer::take(char c) {
  if (c == '\n') {
    endLine();
    return;
  }
  // A line longer than any the program writes is checked in pieces.
  if (line_.size() >= 4096) endLine();
  line_.push_back(c);
}

void CheckedFileBuffer::endLine() {
  if (line_.empty()) return;
  session_.checkFileLine(name_, ++lineNumber_, line_);
  line_.clear();
}

void SessionBackend::present(const ScreenBuffer& screen, CursorPosition cursor, bool startsWait) {
  if (startsWait) session_.atWait(screen, cursor);
}

std::optional<Key> SessionBackend::nextKey() {
  return session_.nextKey();
}

bool SessionBackend::takeEscape() {
  return session_.takeEscape();
}

}  // namespace

SessionReport runSession(std::string_view bytes, const SessionOptions& options) {
  Session session(bytes, options);
  return session.run();
}

}  // namespace fuzzing
}  // namespace ventaro
