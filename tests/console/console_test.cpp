#include "console/console.hpp"

#include <gtest/gtest.h>

#include "console/cp437.hpp"
#include "console/headless_backend.hpp"
#include "console/memory_backend.hpp"

namespace ventaro {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  std::string row(int r) const { return console.screen().rowText(r); }
  MemoryBackend keys;
  Console console{keys};
};

TEST_F(ConsoleTest, PrintWrapsAfterColumn80) {
  console.print(std::string(85, 'x'));
  EXPECT_EQ(row(1), std::string(80, 'x'));
  EXPECT_EQ(row(2), "xxxxx");
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.col(), 6);
}

// A full row followed by a line end takes one row, not two.
TEST_F(ConsoleTest, FullRowThenLineEndMovesOneRow) {
  console.printLine(std::string(80, 'x'));
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.col(), 1);
}

TEST_F(ConsoleTest, ScrollingStaysInsideTheWindow) {
  console.locate(25, 1);
  console.print("memories");
  console.setWindow(1, 3);
  console.printLine("one");
  console.printLine("two");
  console.printLine("three");
  console.print("four");
  EXPECT_EQ(row(1), "two");
  EXPECT_EQ(row(2), "three");
  EXPECT_EQ(row(3), "four");
  EXPECT_EQ(row(25), "memories");
}

// Filling the window's last row leaves the wrap pending: only a further character or a line end
// scrolls, and then by one row, never into the memory rows below the window.
TEST_F(ConsoleTest, FullLastRowOfTheWindowScrollsOnlyWhenMoreFollows) {
  struct Case {
    const char* name;
    std::string_view after;  // printed after the full row; "\n" is a line end
    std::string_view row1;
    std::string_view row22;
  };
  const std::string full(80, 'x');
  const Case cases[] = {
      {"nothing", "", "top", full},
      {"line end", "\n", "second", ""},
      {"one more character", "y", "second", "y"},
  };
  for (const Case& c : cases) {
    console.resetWindow();
    console.clearWindow();
    console.locate(23, 1);
    console.print("memories");
    console.setWindow(1, 22);
    console.printLine("top");
    console.printLine("second");
    console.locate(22, 1);
    console.print(full);
    if (c.after == "\n")
      console.lineEnd();
    else
      console.print(c.after);
    EXPECT_EQ(row(1), c.row1) << c.name;
    EXPECT_EQ(row(22), c.row22) << c.name;
    EXPECT_EQ(row(23), "memories") << c.name;
    EXPECT_EQ(row(24), "") << c.name;
  }
}

TEST_F(ConsoleTest, ClearWindowLeavesOtherRowsAndHomesTheCursor) {
  console.locate(23, 1);
  console.print("kept");
  console.locate(5, 5);
  console.print("gone");
  console.setWindow(1, 22);
  console.setColour(14, 4);
  console.clearWindow();
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(23), "kept");
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.col(), 1);
  EXPECT_EQ(console.screen().at(10, 10).bg, 4);
}

TEST_F(ConsoleTest, TabWritesBlanksInTheCurrentColours) {
  console.print("ab");
  console.setColour(1, 2);
  console.tab(10);
  console.print("c");
  EXPECT_EQ(row(1), "ab       c");
  EXPECT_EQ(console.screen().at(1, 5).bg, 2);
  // Past the column: on to the next row.
  console.tab(3);
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.col(), 3);
}

TEST_F(ConsoleTest, PrintZonesAreFourteenColumnsWide) {
  console.print("a");
  console.nextZone();
  EXPECT_EQ(console.col(), 15);
  console.print(std::string(14, 'b'));
  console.nextZone();
  EXPECT_EQ(console.col(), 43);
}

TEST_F(ConsoleTest, ReadLineEchoesAndEditsWithBackspace) {
  keys.type("12x");
  keys.press(kKeyBackspace);
  keys.type("3\r");
  EXPECT_EQ(console.readLine("Value", true), "123");
  EXPECT_EQ(row(1), "Value? 123");
  EXPECT_EQ(console.row(), 2);
}

TEST_F(ConsoleTest, ReadLineKeepsAtMost255Characters) {
  keys.type(std::string(300, '7') + "\r");
  EXPECT_EQ(console.readLine("", false).size(), 255u);
}

TEST_F(ConsoleTest, ReadLineIgnoresSpecialKeys) {
  keys.press(kKeyUp);
  keys.type("5\r");
  EXPECT_EQ(console.readLine("", false), "5");
}

// What is typed echoes only inside its field: a line longer than the field scrolls within it
// (the first cell shows «), the cells past the field keep what they held, and Backspace brings
// a scrolled line back in place.
TEST_F(ConsoleTest, ReadLineStaysInsideItsField) {
  struct Case {
    const char* name;
    int column;  // where the prompt starts, on row 3
    int lastColumn;
    std::string typed;  // "<" is Backspace
    std::string line;
    std::string shown;  // row 3 from the prompt's column
  };
  const std::string sixty(60, '6');
  const Case cases[] = {
      {"fits", 10, 20, "12345", "12345", "? 12345    |edge"},
      {"scrolls", 10, 20, "1234567890ab", "1234567890ab", "? «67890ab |edge"},
      {"back from scrolling", 10, 20, "1234567890<<<<", "123456", "? 123456   |edge"},
      {"backspace while scrolled", 10, 20, "1234567890abc<", "1234567890ab", "? «67890ab |edge"},
      {"whole row", 1, 80, sixty + sixty, sixty + sixty, "? «" + std::string(76, '6')},
  };
  for (const Case& c : cases) {
    console.clearWindow();
    if (c.lastColumn < Console::kCols) {
      console.locate(3, c.lastColumn + 1);
      console.print("|edge");
    }
    console.locate(3, c.column);
    for (char ch : c.typed) {
      if (ch == '<')
        keys.press(kKeyBackspace);
      else
        keys.press(static_cast<unsigned char>(ch));
    }
    keys.press(kKeyEnter);
    LineField field;
    field.lastColumn = c.lastColumn;
    EXPECT_EQ(console.readLine("", true, field), c.line) << c.name;
    EXPECT_EQ(row(3), std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.shown) << c.name;
    EXPECT_EQ(row(4), "") << c.name;
    EXPECT_EQ(console.row(), 4) << c.name;
  }
}

TEST_F(ConsoleTest, ReadLineTakesAtMostTheFieldsLength) {
  keys.type("abcdefgh\r");
  LineField field;
  field.maxLength = 5;
  EXPECT_EQ(console.readLine("Name", true, field), "abcde");
  EXPECT_EQ(row(1), "Name? abcde");
}

// A prompt asked over an old one blanks the rest of its row first, unless the field says not
// to (a register shown beside its entry stays readable while it is typed over).
TEST_F(ConsoleTest, ReadLineBlanksTheRowFirst) {
  for (bool blankFirst : {true, false}) {
    console.clearWindow();
    console.print("Value? 123456 and more");
    console.locate(1, 1);
    keys.type("7\r");
    LineField field;
    field.blankFirst = blankFirst;
    EXPECT_EQ(console.readLine("Value", true, field), "7");
    EXPECT_EQ(row(1), blankFirst ? "Value? 7" : "Value? 723456 and more");
  }
}

TEST_F(ConsoleTest, MessageLineBlanksItsRow) {
  console.print("How many components in your mixture (1 is OK) ? 1");
  console.locate(1, 1);
  console.printLineOver("Redo from start");
  EXPECT_EQ(row(1), "Redo from start");
  EXPECT_EQ(console.row(), 2);
}

// Asked again in place: the message stands on its row only until a number is taken, and the
// rows of the window never move, even on its last row.
TEST_F(ConsoleTest, ReadNumberInPlaceNeverScrolls) {
  for (bool finished : {false, true}) {
    console.setWindow(1, 22);
    console.clearWindow();
    console.printLine("top");
    console.locate(22, 1);
    console.print("kept on the message row");
    console.locate(21, 1);
    keys.typeLine("abc");
    keys.typeLine("1x");
    if (finished) keys.typeLine("3");
    float value = -1.0f;
    try {
      value = console.readNumberInPlace("Which Memory number", true, 22);
    } catch (const InputEnded&) {
    }
    EXPECT_EQ(row(1), "top");
    if (finished) {
      EXPECT_FLOAT_EQ(value, 3.0f);
      EXPECT_EQ(row(21), "Which Memory number? 3");
      EXPECT_EQ(row(22), "kept on the message row");
      EXPECT_EQ(console.row(), 22);
    } else {
      EXPECT_EQ(row(21), "Which Memory number?");
      EXPECT_EQ(row(22), "Redo from start");
    }
  }
}

TEST(TrimBlanksTest, BothEnds) {
  EXPECT_EQ(trimBlanks("  a.csv  "), "a.csv");
  EXPECT_EQ(trimBlanks("my data.csv"), "my data.csv");
  EXPECT_EQ(trimBlanks("   "), "");
  EXPECT_EQ(trimBlanks(""), "");
}

TEST_F(ConsoleTest, ReadNumberAsksAgainAfterText) {
  keys.typeLine("abc");
  keys.typeLine("1e999");
  keys.typeLine("2.5");
  EXPECT_FLOAT_EQ(console.readNumber("k ", true), 2.5f);
  EXPECT_EQ(row(1), "k ? abc");
  EXPECT_EQ(row(2), "Redo from start");
  EXPECT_EQ(row(4), "Redo from start");
  EXPECT_EQ(row(5), "k ? 2.5");
}

TEST_F(ConsoleTest, EmptyNumericEntryIsZero) {
  keys.typeLine("");
  EXPECT_EQ(console.readNumber("x", false), 0.0f);
}

TEST_F(ConsoleTest, EndOfScriptEndsInput) {
  EXPECT_THROW(console.readKey(), InputEnded);
}

TEST_F(ConsoleTest, RowsReadAsUtf8) {
  console.print(std::string(1, cp437::kUpperLeft) + "w" + cp437::kSquareRoot + "(To)" +
                cp437::kTau);
  EXPECT_EQ(row(1), "┌w√(To)τ");
}

TEST(Cp437Test, RoundTripsTheGlyphs) {
  for (int c = 1; c < 256; ++c) {
    auto back = cp437::fromUnicode(cp437::toUnicode(static_cast<unsigned char>(c)));
    ASSERT_TRUE(back.has_value()) << c;
    EXPECT_EQ(*back, c);
  }
  EXPECT_EQ(cp437::fromUtf8("α√═"), "\xE0\xFB\xCD");
}

// Headless snapshots: one per wait for input when the screen changed, each 25 rows and a
// form-feed line; CR LF is one Enter.
TEST(HeadlessBackendTest, SnapshotsAndLineEnds) {
  char input[] = "a\r\nb";
  std::FILE* in = fmemopen(input, sizeof input - 1, "r");
  char* output = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&output, &size);
  {
    HeadlessBackend backend(in, out);
    Console console(backend);
    console.print("hello");
    EXPECT_EQ(console.readLine("", false), "a");
    EXPECT_EQ(console.readKey(), 'b');  // the LF after CR was not a key
    EXPECT_THROW(console.readKey(), InputEnded);
  }
  std::fclose(out);
  std::fclose(in);
  const std::string text(output, size);
  std::free(output);
  const std::string first = "hello" + std::string(24, '\n') + "\n\f\n";
  ASSERT_GE(text.size(), first.size());
  EXPECT_EQ(text.substr(0, first.size()), first);
  // The echo of "a" changed the screen, so the next wait wrote a second snapshot; the third
  // wait saw no change and wrote none.
  EXPECT_EQ(text.substr(first.size()), "helloa" + std::string(24, '\n') + "\n\f\n");
}

}  // namespace
}  // namespace ventaro
