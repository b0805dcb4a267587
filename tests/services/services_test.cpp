#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "console/number_format.hpp"
#include "services/results.hpp"
#include "services/rounding.hpp"
#include "services/value_entry.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

constexpr std::string_view kPrompt = "(Input value or M1 thru M8) ? ";

class ValueEntryTest : public ScreenTest {
 protected:
  ValueEntryTest() {
    state.memories[1].value = 1.25f;
    state.memories[3].value = 7.5f;
  }
  int rowsWith(std::string_view text) const {
    int count = 0;
    for (int r = 1; r <= Console::kRows; ++r)
      if (row(r).find(text) != std::string::npos) ++count;
    return count;
  }
};

// A refused text is answered with its message, and the prompt comes back for a second line.
TEST_F(ValueEntryTest, Inputs) {
  struct Case {
    std::string_view text;
    float expected;
    std::string_view message;  // empty: accepted at once
  };
  const Case cases[] = {
      {"m3", 7.5f, ""},
      {"M3", 7.5f, ""},
      {"M12", 1.25f, ""},  // only the character after the M names the memory
      {"M0", 2.0f, "Memories 1 through 8 only available"},
      {"M9", 2.0f, "Memories 1 through 8 only available"},
      {"M", 2.0f, "Memories 1 through 8 only available"},
      {"e", 0.0f, ""},
      {"E", 0.0f, ""},
      {"end", 0.0f, ""},
      {"abc", 0.0f, ""},
      {"", 0.0f, ""},
      {"2.5e1", 25.0f, ""},
      {" - 1 .5", -1.5f, ""},  // blanks are ignored
      {"3x", 3.0f, ""},
      {"1e999", 2.0f, "Redo from start"},
  };
  for (const Case& c : cases) {
    console.clearWindow();
    keys.typeLine(c.text);
    if (!c.message.empty()) keys.typeLine("2");
    float value = -1.0f;
    run([&] { value = enterValue(console, state.memories); });
    EXPECT_FLOAT_EQ(value, c.expected) << c.text;
    EXPECT_TRUE(keys.scriptEmpty()) << c.text;
    std::string echoed = std::string(kPrompt) + std::string(c.text);
    echoed.erase(echoed.find_last_not_of(' ') + 1);
    EXPECT_EQ(row(1), echoed) << c.text;
    if (c.message.empty()) {
      EXPECT_EQ(row(2), "") << c.text;
    } else {
      EXPECT_EQ(row(2), c.message) << c.text;
      EXPECT_EQ(row(3), std::string(kPrompt) + "2") << c.text;
      EXPECT_EQ(rowsWith(kPrompt), 2) << c.text;
    }
  }
}

TEST(RoundForDisplay, Cases) {
  struct Case {
    float x;
    int figures;
    float expected;
  };
  const Case cases[] = {
      {0.0f, 5, 0.0f},
      {0.125f, 5, 0.125f},
      {2.5f, 5, 2.5f},
      {9.999e36f, 5, 9.999e36f},
      {0.528282f, 5, 0.52828f},
      {123456.0f, 5, 123460.0f},
      {-123456.0f, 5, -123460.0f},
      // halves go away from zero, for negative values as for positive ones
      {2.5f, 1, 3.0f},
      {-2.5f, 1, -3.0f},
      {0.125f, 2, 0.13f},
      {-0.125f, 2, -0.13f},
      {123455.0f, 5, 123460.0f},
      {-123455.0f, 5, -123460.0f},
      {3.14159265f, 4, 3.142f},
      {-3.14159265f, 4, -3.142f},
      {1234.56f, 4, 1235.0f},
      {0.000123456f, 4, 0.0001235f},
      // near the bottom of single precision the scale itself would overflow a single
      {5.0000012e-38f, 5, 5.0e-38f},
      {-1.2345678e-36f, 5, -1.2346e-36f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(roundForDisplay(c.x, c.figures), c.expected) << c.x << " to " << c.figures;
  EXPECT_EQ(formatNumber(roundForDisplay(9.999e36f, 5)), " 9.999E+36 ");
  EXPECT_EQ(formatNumber(roundForDisplay(0.0f, 5)), " 0 ");
}

// The text of a shown result: rounded like every other value also where a single holds fewer
// than seven digits (subnormals), and never an infinity.
TEST(FormatForDisplay, RoundsEveryRange) {
  const struct {
    float x;
    const char* text;
  } cases[] = {
      {1.23456789f, " 1.2346 "},
      {-0.000123456f, "-1.2346E-04 "},
      {1e-40f, " 1E-40 "},
      {9.189435e-41f, " 9.1894E-41 "},
      {-2.5e-42f, "-2.5E-42 "},
      {1.4e-45f, " 1E-45 "},
      {0.0f, " 0 "},
      {INFINITY, " 9.999E+36 "},
      {-INFINITY, "-9.999E+36 "},
  };
  for (const auto& c : cases) EXPECT_EQ(formatForDisplay(c.x, 5), c.text) << c.x;
}

class MemoryDisplayTest : public ScreenTest {};

TEST_F(MemoryDisplayTest, Layout) {
  console.setColour(7, 0);
  console.setWindow(1, 22);
  for (int r = 1; r <= 22; ++r) {
    console.locate(r, 1);
    console.print("row " + std::to_string(r));
  }
  state.memories[1].label = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // longer than its slot
  state.memories[6] = Memory{-0.5f, "p/Po"};
  showMemories(console, state);
  showMemories(console, state);  // drawing again never scrolls the display

  EXPECT_EQ(row(23),
            "║  Mem 1/Mem 5     ║  Mem 2/Mem 6     ║  Mem 3/Mem 7      ║  Mem 4/Mem 8     ║");
  for (int r = 23; r <= 25; ++r)
    for (int c : {1, 20, 39, 59, 78})
      EXPECT_EQ(cell(r, c).ch, static_cast<unsigned char>(cp437::kDoubleVertical)) << r << "," << c;
  EXPECT_EQ(row(24).substr(0, 3 + 5), "║ABCDE");
  EXPECT_NE(row(24).find("║M2 =  0"), std::string::npos);
  EXPECT_NE(row(25).find("║M5 =  0"), std::string::npos);
  EXPECT_NE(row(25).find("║p/Po = -.5 "), std::string::npos) << row(25);
  EXPECT_EQ(row(22), "row 22") << "the text window above is untouched";
  EXPECT_EQ(console.windowTop(), 1);
  EXPECT_EQ(console.windowBottom(), 22);
  EXPECT_EQ(console.row(), 1);
}

class CaptureTest : public ScreenTest {
 protected:
  CaptureTest() {
    startResults(state);
    showResult(console, state, 1, 1.5f, "M");
    showResult(console, state, 2, 0.5282817f, "p/Po");
    showResult(console, state, 3, 2.0f, "T/To");
    console.clearWindow();
  }
  void capture() {
    returned = false;
    run([&] {
      captureResults(console, state);
      returned = true;
    });
  }
  bool returned = false;
};

TEST_F(CaptureTest, PromptAndOtherKeyReturns) {
  keys.type("x");
  capture();
  EXPECT_TRUE(returned);
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  EXPECT_EQ(state.memories[1].label, "M1");
}

// With no numbered results there is nothing to store: "M" returns instead of asking for a
// data number that no answer could satisfy.
TEST_F(CaptureTest, EmptyListReturnsOnM) {
  startResults(state);
  keys.type("M");
  capture();
  EXPECT_TRUE(returned);
}

// Memory numbers outside 1-8 and data numbers outside the list are asked again; a memory
// number is rounded to the nearest whole number; several stores follow one another.
TEST_F(CaptureTest, StoresSeveralResults) {
  keys.type("M");
  for (std::string_view line : {"9", "0", "2.6", "0", "4", "2"}) keys.typeLine(line);
  keys.type("m");
  for (std::string_view line : {"1", "3"}) keys.typeLine(line);
  keys.type("q");
  capture();
  EXPECT_TRUE(returned);
  EXPECT_FLOAT_EQ(state.memories[3].value, 0.52828f);
  EXPECT_EQ(state.memories[3].label, "p/Po");
  EXPECT_FLOAT_EQ(state.memories[1].value, 2.0f);
  EXPECT_EQ(state.memories[1].label, "T/To");
  EXPECT_EQ(state.memories[2].label, "M2");
  EXPECT_NE(row(24).find("║p/Po =  .52828 "), std::string::npos) << row(24);
  EXPECT_EQ(row(24).substr(0, 3 + 9), "║T/To =  2");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
}

TEST_F(CaptureTest, DataNumberAboveLengthIsAskedAgain) {
  state.results.length = 2;  // item 3 stays from an earlier screen but is not offered
  keys.type("M");
  for (std::string_view line : {"1", "3"}) keys.typeLine(line);
  capture();
  EXPECT_FALSE(returned);
  EXPECT_EQ(row(21), "Which data number from the display above?");
  EXPECT_EQ(state.memories[1].label, "M1");
}

}  // namespace
}  // namespace ventaro
