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
