// Nasty input at every kind of prompt: a 300-character line, control bytes and a burst of
// escape sequences. While it is typed, nothing changes outside the prompt's field; after Enter,
// no box edge, label or memory bar has moved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/main_menu.hpp"
#include "services/results.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

struct PromptKind {
  const char* name;
  std::vector<std::string> setup;  // keys from the main menu to the prompt; "\n" is Enter
  int lastColumn;                  // the field ends here; 0: a single-key prompt
  // The rows, and the columns from which on, that must read as before once Enter is pressed
  // (on the prompt's screen, or on the next one of its dialogue, which shares them).
  std::vector<std::pair<int, int>> keptAfterEnter;
};

struct NastyInput {
  const char* name;
  std::string bytes;  // as a terminal sends them
};

inline void PrintTo(const PromptKind& kind, std::ostream* os) {
  *os << kind.name;
}
inline void PrintTo(const NastyInput& input, std::ostream* os) {
  *os << input.name;
}

std::vector<std::pair<int, int>> wholeRows(int first, int last) {
  std::vector<std::pair<int, int>> rows;
  for (int r = first; r <= last; ++r) rows.emplace_back(r, 1);
  return rows;
}

// The three calculator boxes: their edge rows whole, and from the right edge on in their
// middle rows (edge, label, help text).
std::vector<std::pair<int, int>> calculatorFrame() {
  std::vector<std::pair<int, int>> rows = {{1, 1},  {5, 1},  {7, 1},  {10, 1},  {12, 1},
                                           {15, 1}, {17, 1}, {6, 25}, {11, 25}, {16, 25}};
  for (int r : {1, 2, 3, 4, 8, 9, 13, 14}) rows.emplace_back(r, 1);
  return rows;
}

const PromptKind kKinds[] = {
    {"MenuKey", {}, 0, wholeRows(1, 22)},
    {"ValueEntry", {"11"}, 80, {{1, 1}}},
    {"CalculatorX", {"C"}, 24, calculatorFrame()},
    {"CalculatorY", {"C", "2\n", "+\n"}, 24, calculatorFrame()},
    {"FileName", {"1F"}, 80, {{1, 1}}},
    {"GasNumber", {"G5", "1\n"}, 80, wholeRows(1, 19)},
    {"MixtureName", {"G5", "2\n"}, 80, wholeRows(1, 19)},
    {"Capture", {"11", "2\n", "M"}, 80, wholeRows(1, 20)},
};

const NastyInput kInputs[] = {
    {"Line300", std::string(300, '9')},
    {"ControlBytes",
     "\x01\x02\x03\x04\x05\x06\x07\x08\t\x0b\x0c\x0e\x0f\x10\x11\x12\x13\x14\x15"
     "\x16\x17\x18\x19\x1a\x1c\x1d\x1e\x1f\x7f"},
    {"EscapeBurst",
     "\x1b[A\x1b[1;5C\x1bOP\x1b[15~\x1b[<0;12;5M\x1b\x1b[Z\x1b[[A\x1b"
     "9"},
};

class PromptRobustness : public testing::ScreenTest,
                         public ::testing::WithParamInterface<std::tuple<PromptKind, NastyInput>> {
 protected:
  // Files a prompt might create go to a scratch folder.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("ventaro_prompts_") + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    scratch = fs::temp_directory_path() / name;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    home = fs::current_path();
    fs::current_path(scratch);
  }
  void TearDown() override {
    fs::current_path(home);
    fs::remove_all(scratch);
  }

  // From the main menu, with the memories shown: the setup keys, then `more`.
  ScreenBuffer runFromMainMenu(const std::function<void()>& more) {
    console.setColour(7, 0);
    showMemories(console, state);
    for (const std::string& keysTyped : std::get<0>(GetParam()).setup) keys.type(keysTyped);
    more();
    run([&] { runMainMenu(console, state); });
    return console.screen();
  }

  fs::path scratch;
  fs::path home;
};

TEST_P(PromptRobustness, NothingMovesOutsideTheField) {
  const PromptKind& kind = std::get<0>(GetParam());
  const NastyInput& input = std::get<1>(GetParam());

  const ScreenBuffer atPrompt = runFromMainMenu([] {});
  const int fieldRow = console.row();
  const int fieldFirst = console.col();

  // Typed, not yet entered: only the field's cells may differ.
  const ScreenBuffer typed = runFromMainMenu([&] { typeBytes(input.bytes); });
  for (int r = 1; r <= Console::kRows; ++r) {
    for (int c = 1; c <= Console::kCols; ++c) {
      const bool inField =
          kind.lastColumn > 0 && r == fieldRow && c >= fieldFirst && c <= kind.lastColumn;
      if (!inField) {
        ASSERT_EQ(typed.at(r, c), atPrompt.at(r, c)) << "row " << r << ", column " << c << ":\n"
                                                     << typed.text();
      }
    }
  }

  // Entered: whether the prompt answers with a message, asks again or moves on to its next
  // screen, the frame is where it was, and the memory display with its bars is untouched.
  const ScreenBuffer entered = runFromMainMenu([&] {
    typeBytes(input.bytes);
    keys.press(kKeyEnter);
  });
  auto kept = kind.keptAfterEnter;
  for (int r = 23; r <= 25; ++r) kept.emplace_back(r, 1);
  for (const auto& [r, from] : kept) {
    for (int c = from; c <= Console::kCols; ++c) {
      ASSERT_EQ(entered.at(r, c).ch, atPrompt.at(r, c).ch)
          << "row " << r << ", column " << c << ":\n"
          << entered.text();
    }
  }
  EXPECT_EQ(entered.text().find("NaN"), std::string::npos) << entered.text();
  EXPECT_EQ(entered.text().find("Inf"), std::string::npos) << entered.text();
}

INSTANTIATE_TEST_SUITE_P(EveryPrompt, PromptRobustness,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kInputs)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace ventaro
