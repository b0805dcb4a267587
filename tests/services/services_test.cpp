#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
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
    float value = -1.0f;
    run([&] { value = enterValue(console, state.memories); });
    std::string echoed = std::string(kPrompt) + std::string(c.text);
    echoed.erase(echoed.find_last_not_of(' ') + 1);
    if (c.message.empty()) {
      EXPECT_FLOAT_EQ(value, c.expected) << c.text;
      EXPECT_EQ(row(1), echoed) << c.text;
      EXPECT_EQ(row(2), "") << c.text;
      continue;
    }
    // Refused: the message on the row below, and the line asked again in its own place.
    std::string prompt(kPrompt);
    prompt.erase(prompt.find_last_not_of(' ') + 1);
    EXPECT_EQ(row(1), prompt) << c.text;
    EXPECT_EQ(row(2), c.message) << c.text;
    console.clearWindow();
    keys.typeLine(c.text);
    keys.typeLine("2");
    run([&] { value = enterValue(console, state.memories); });
    EXPECT_FLOAT_EQ(value, c.expected) << c.text;
    EXPECT_EQ(row(1), std::string(kPrompt) + "2") << c.text;
    EXPECT_EQ(rowsWith(kPrompt), 1) << c.text;
  }
}

// "x/L of that area ratio" asked on row 21 of the flow simulator, then "-1e999": the message's
// line end on the window's last row scrolled the screen, and the line asked again covered the
// message. Near the bottom of the window, as anywhere, the message stands below the entry and
// nothing moves.
TEST_F(ValueEntryTest, RefusalOnTheWindowsLastRowScrollsNothing) {
  struct Case {
    int entryRow;
    int shownRow;  // an entry on the last row goes up by one with its line end, as any line
    std::string_view firstRow;
  };
  for (const Case c : {Case{21, 21, "title"}, Case{22, 21, ""}}) {
    console.clearWindow();
    console.print("title");
    console.locate(c.entryRow, 1);
    console.print("x/L ");
    keys.typeLine("-1e999");
    run([&] { enterValue(console, state.memories); });
    EXPECT_EQ(row(1), c.firstRow) << c.entryRow;
    EXPECT_EQ(row(c.shownRow), "x/L (Input value or M1 thru M8) ?") << c.entryRow;
    EXPECT_EQ(row(c.shownRow + 1), "Redo from start") << c.entryRow;
    EXPECT_EQ(console.row(), c.shownRow) << "asked again in its own place";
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
  // The infinity marker of the friction and heat-transfer models shows as itself.
  EXPECT_EQ(formatNumber(roundForDisplay(9.9e37f, 5)), " 9.9E+37 ");
  EXPECT_EQ(formatNumber(roundForDisplay(-9.9e37f, 5)), "-9.9E+37 ");
  EXPECT_EQ(formatNumber(roundForDisplay(0.0f, 5)), " 0 ");
}

// A value in a narrow slot keeps fewer figures, never a cut exponent.
TEST(FormatForDisplay, WithinASlot) {
  EXPECT_EQ(formatForDisplayWithin(1.2345678e30f, 5, 12), " 1.2346E+30 ");
  EXPECT_EQ(formatForDisplayWithin(1.2345678e30f, 5, 10), " 1.23E+30 ");
  EXPECT_EQ(formatForDisplayWithin(-1.2345678e-30f, 5, 8), "-1E-30 ");
  EXPECT_EQ(formatForDisplayWithin(2.4494898f, 5, 10), " 2.4495 ");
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
      {9.189435e-41f, " 9.19E-41 "},  // a subnormal holds three figures here
      {4.002e-42f, " 4E-42 "},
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

// A memory's slot never shows a number that reads as another: a value too wide loses digits
// or its label gives way, and the text stays inside the slot.
TEST(MemorySlotText, FitsWithoutCuttingTheNumber) {
  struct Case {
    const char* label;
    float value;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {"M1", 0.0f, 18, "M1 =  0 "},
      {"p/Po", 0.5282817f, 18, "p/Po =  .5282817 "},
      {"C 1", 1.234567e-12f, 18, "C 1 =  1.23457E-12"},
      {"C 3", -1.234567e-12f, 19, "C 3 = -1.234567E-12"},
      {"p/Po", -1.234567e-12f, 18, "p/Po = -1.2346E-12"},
      {"rho/rhoo", 1.2345678e20f, 18, "rho/ =  1.2346E+20"},
      {"w\xFB(To)/(PoA)", 0.31514f, 18, "w\xFB(To)/( =  .31514"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0.0f, 18, "ABCDEFGHIJKLM =  0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(memorySlotText(Memory{c.value, c.label}, c.width), c.text) << c.label;
}

// Every single, every label length: the slot's number, read back, is the memory's value to
// five significant digits at least, and its label is what the label begins with.
TEST(MemorySlotText, NeverReadsAsAnotherNumber) {
  std::mt19937 random(7);
  const std::string longLabel = "w\xFB(To)/(PoA)-long-label";
  for (int round = 0; round < 20000; ++round) {
    float value = 0.0f;
    do {
      const std::uint32_t bits = static_cast<std::uint32_t>(random());
      std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value));
    const std::string label = longLabel.substr(0, 1 + random() % longLabel.size());
    const int width = random() % 2 ? 18 : 19;
    const std::string text = memorySlotText(Memory{value, label}, width);
    ASSERT_LE(text.size(), static_cast<std::size_t>(width)) << text;
    const std::size_t separator = text.rfind(" = ");
    ASSERT_NE(separator, std::string::npos) << text;
    EXPECT_EQ(label.rfind(text.substr(0, separator), 0), 0u) << text;
    EXPECT_GE(separator, std::min<std::size_t>(label.size(), 4)) << text;
    const std::string shown = text.substr(separator + 3);
    const ParsedNumber parsed = parseLeadingNumber(shown);
    ASSERT_TRUE(parsed.status == ParsedNumber::Status::ok && parsed.wholeText) << text;
    const double exact = value;
    const double read = std::strtod(shown.c_str(), nullptr);
    EXPECT_LE(std::fabs(read - exact), 5.0001e-5 * std::fabs(exact)) << text << " for " << value;
  }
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

// A text where a number is expected is answered on row 22 and asked again on row 21: the
// screen above never scrolls, and once a number is taken row 22 is as it was.
TEST_F(CaptureTest, TextIsAskedAgainOnTheSameRow) {
  for (bool finished : {false, true}) {
    console.clearWindow();
    console.locate(1, 1);
    console.print("banner");
    console.locate(20, 1);
    console.print("bottom edge");
    keys.type("M");
    for (std::string_view line : {"1", "abc"}) keys.typeLine(line);
    if (finished) {
      keys.typeLine("3");
      keys.type("q");
    }
    capture();
    EXPECT_EQ(row(1), "banner");
    EXPECT_EQ(row(20), "bottom edge");
    if (finished) {
      EXPECT_TRUE(returned);
      EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
      EXPECT_EQ(row(22), "");
      EXPECT_EQ(state.memories[1].label, "T/To");
    } else {
      EXPECT_EQ(row(21), "Which data number from the display above?");
      EXPECT_EQ(row(22), "Redo from start");
    }
  }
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
