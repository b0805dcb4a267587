/*
 * Runs the arithmetic calculator on queued input lines and checks its screen, its colours and what
 * it stores in memory. The calculate helper queues lines and runs the calculator until it either
 * returns or blocks for input, recording which happened in ended. Most results are read back by
 * saving X with S1 and checking memory 1, while text converts the CP437 cells to UTF-8 so that box
 * characters compare with literals.
 */
#include "services/arithmetic_calculator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/main_menu.hpp"
#include "console/cp437.hpp"
#include "console/number_format.hpp"
#include "services/results.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

// Message expected on row 19 after a memory number outside 1 to 8.
constexpr std::string_view kMemoriesOnly = "Memories 1 through 8 only available";

class CalculatorTest : public testing::ScreenTest {
 protected:
  // Types each entry as a line and runs the calculator until it ends or waits for more.
  void calculate(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) keys.typeLine(line);
    // ended is reset here and set only if runArithmeticCalculator returns, so a run that stops
    // waiting for more input leaves it false.
    ended = false;
    run([&] {
      runArithmeticCalculator(console, state);
      ended = true;
    });
  }

  // `width` cells of a row from a column, as UTF-8.
  std::string text(int r, int c, int width) const {
    std::string bytes;
    // Cells hold CP437 bytes; they are converted together so that box-drawing characters come out
    // as their UTF-8 forms.
    for (int col = c; col < c + width; ++col) bytes += static_cast<char>(cell(r, col).ch);
    return cp437::toUtf8(bytes);
  }

  bool ended = false;
};

TEST_F(CalculatorTest, EndLeavesAtOnce) {
  for (std::string_view end : {"E", "e", "end"}) {
    calculate({end});
    EXPECT_TRUE(ended) << end;
  }
}

TEST_F(CalculatorTest, ScreenLayoutAndColours) {
  // Pair 1's foreground differs from pair 2's, so the help text's colour is told apart.
  state.colours.pair(1).foreground = 9;
  // The memory display is drawn first so that its row 24 can be checked to survive the
  // calculator's screen.
  showMemories(console, state);
  calculate({});
  // The rule is the 19 double horizontal lines inside each box.
  const std::string rule = [] {
    std::string line;
    for (int i = 0; i < 19; ++i) line += "═";
    return line;
  }();
  EXPECT_EQ(row(1), std::string(29, ' ') + "Wendrillo Calculator");
  EXPECT_EQ(row(5), "    ╔" + rule + "╗");
  EXPECT_EQ(row(6), "    ║ ?                 ║ X            For X and Y input numbers or M1-M8");
  EXPECT_EQ(row(7), "    ╚" + rule + "╝" + std::string(14, ' ') + "S1-S8 = save X to memory");
  EXPECT_EQ(row(8), std::string(39, ' ') + "i.e. S2 saves X in mem 2");
  EXPECT_EQ(row(9), std::string(39, ' ') + "E = End, '=' = use current X");
  EXPECT_EQ(row(10), "    ╔" + rule + "╗");
  EXPECT_EQ(row(11), "    ║                   ║ OPR          Valid operations are + , - , * , /");
  EXPECT_EQ(row(12), "    ╚" + rule + "╝" + std::string(14, ' ') + "^ , s , c , t , a , r");
  EXPECT_EQ(row(13), std::string(39, ' ') + "where s = sin(X), c = cos(X),");
  EXPECT_EQ(row(14), std::string(39, ' ') + "t = tan(X), a = arctan(X), r = 1/X");
  EXPECT_EQ(row(15), "    ╔" + rule + "╗" + std::string(14, ' ') + "X in radians");
  EXPECT_EQ(row(16), "    ║                   ║ Y");
  EXPECT_EQ(row(17), "    ╚" + rule + "╝");
  EXPECT_NE(row(24).find("M1 =  0"), std::string::npos) << "the memory display stays";

  struct Probe {
    int row, col, fg, bg;
  };
  // Each probe is a row, column and expected colours; foreground 9 marks the help text drawn in
  // pair 1's foreground.
  for (const Probe& p :
       {Probe{1, 30, 7, 4}, Probe{1, 38, 7, 4}, Probe{1, 40, 2, 2}, Probe{5, 5, 2, 2},
        Probe{11, 27, 2, 2}, Probe{6, 7, 2, 2}, Probe{6, 40, 9, 2}, Probe{6, 73, 9, 2},
        Probe{11, 40, 9, 2}, Probe{15, 40, 9, 2}, Probe{15, 51, 9, 2}}) {
    EXPECT_EQ(cell(p.row, p.col).fg, p.fg) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.bg) << p.row << "," << p.col;
  }
}

TEST_F(CalculatorTest, EqualsAtFirstEntryUsesZero) {
  calculate({"="});
  // X starts at 0, so "=" at the first entry shows 0.
  EXPECT_EQ(text(6, 6, 19), "    0              ");
}

TEST_F(CalculatorTest, PowerResultAtColumnEleven) {
  calculate({"2", "^", "10"});
  EXPECT_EQ(text(6, 6, 19), " ?    1024         ");
  EXPECT_EQ(text(11, 7, 16), "X ^ Y           ");
  EXPECT_EQ(text(16, 6, 19), "    10             ");
}

// Each operation's caption, and its result read back through a save into memory 1.
TEST_F(CalculatorTest, Operations) {
  struct Case {
    std::string_view x, op, y, caption;
    float expected;
  };
  const Case cases[] = {
      {"2", "+", "3", "Add X AND Y", 5.0f},
      {"2", "-", "3", "Subtract Y from X", -1.0f},
      {"2", "*", "3", "Multiply X by Y", 6.0f},
      {"3", "/", "2", "Divide X by Y", 1.5f},
      {"2", "^", "10", "X ^ Y", 1024.0f},
      {"-2", "^", "3", "X ^ Y", -8.0f},
      {"0.5", "s", "", "sin(X)", std::sin(0.5f)},
      {"0.5", "C", "", "cos(X)", std::cos(0.5f)},
      {"0.5", "t", "", "tan(X)", std::tan(0.5f)},
      {"1", "a", "", "atan(X)", std::atan(1.0f)},
      {"4", "r", "", "   1/X", 0.25f},
  };
  for (const Case& c : cases) {
    state.memories.clear();
    // Unary operations take no Y, so no Y line is queued for them.
    if (c.y.empty())
      calculate({c.x, c.op, "S1"});
    else
      calculate({c.x, c.op, c.y, "S1"});
    EXPECT_FLOAT_EQ(state.memories[1].value, c.expected) << c.x << c.op << c.y;
    EXPECT_EQ(text(11, 7, static_cast<int>(c.caption.size())), c.caption);
  }
}

TEST_F(CalculatorTest, SaveStoresXWithCalculatorLabel) {
  calculate({"2.5", "+", "0", "S3"});
  EXPECT_FLOAT_EQ(state.memories[3].value, 2.5f);
  EXPECT_EQ(state.memories[3].label, "C 3");
  EXPECT_NE(row(24).find("║C 3 =  2.5 "), std::string::npos) << row(24);
  EXPECT_EQ(console.windowBottom(), 22);
  EXPECT_EQ(text(6, 7, 2), "? ") << "the X entry is asked again";
}

// The same letter saves at the X entry and takes the sine at the operation entry.
TEST_F(CalculatorTest, LetterSSavesAtXAndIsSineAsOperation) {
  // Trace: 1 + 0 gives X = 1; "s2" at the X entry saves it to memory 2; "=" keeps X; "s" as the
  // operation gives sin(1); S4 saves it.
  calculate({"1", "+", "0", "s2", "=", "s", "S4"});
  EXPECT_FLOAT_EQ(state.memories[2].value, 1.0f);
  EXPECT_EQ(state.memories[2].label, "C 2");
  EXPECT_FLOAT_EQ(state.memories[4].value, std::sin(1.0f));
}

// Recalled values are used as the memory display writes them, seven digits at most.
TEST_F(CalculatorTest, MemoryRecallAsXOrY) {
  state.memories[2].value = 1.23456789f;
  // shown is the value after seven-digit formatting and parsing back; the assertion ensures it
  // differs from the raw value, so the cases can tell the two apart.
  const float shown = leadingNumberValue(formatNumber(1.23456789f));
  ASSERT_NE(shown, 1.23456789f);
  struct Case {
    std::initializer_list<std::string_view> lines;
    float expected;
  };
  const Case cases[] = {
      {{"0", "+", "M2", "S1"}, shown},
      {{"m2", "*", "2", "S1"}, shown * 2.0f},
      {{"1", "-", "M12", "S1"}, 0.75f},  // only the digit after the M counts: memory 1
  };
  for (const Case& c : cases) {
    // Memory 1 is reset each case because the third case reads it: 1 - 0.25 = 0.75.
    state.memories[1] = Memory{0.25f, "M1"};
    calculate(c.lines);
    EXPECT_FLOAT_EQ(state.memories[1].value, c.expected);
  }
  calculate({"0", "+", "M2"});
  EXPECT_EQ(text(16, 6, 19), "    1.234568       ");
}

TEST_F(CalculatorTest, UnknownOperationIsNotValid) {
  for (std::string_view op : {"x", "", "%", "e", "?"}) {
    // An invalid operation leaves the calculator waiting for a key.
    calculate({"3", op});
    EXPECT_EQ(text(11, 6, 19), " Not Valid         ") << op;
    // Once a key is pressed, the operation is asked again.
    keys.typeLine("3");
    keys.typeLine(op);
    keys.type(" ");
    calculate({"+", "4", "S1"});
    EXPECT_FLOAT_EQ(state.memories[1].value, 7.0f) << op;
  }
}

// Results with no finite value never reach X or a memory: "Not Valid", X kept, and the X
// entry comes back.
TEST_F(CalculatorTest, ResultWithoutFiniteValueIsRefused) {
  struct Case {
    std::initializer_list<std::string_view> operation;
    float x;
  };
  const Case cases[] = {
      {{"/", "0"}, 5.0f},  {{"/", "0"}, 0.0f},   {{"r"}, 0.0f},          {{"^", "0.5"}, -8.0f},
      {{"^", "-1"}, 0.0f}, {{"*", "10"}, 3e38f}, {{"+", "3e38"}, 3e38f},
  };
  for (const Case& c : cases) {
    // X is typed in the text formatNumberInText writes for it.
    const std::string x = formatNumberInText(c.x);
    keys.typeLine(x);
    calculate(c.operation);
    EXPECT_EQ(text(11, 6, 19), " Not Valid         ") << x;
    EXPECT_EQ(text(6, 9, static_cast<int>(x.size()) + 1), x + " ") << "X is still shown";

    // Second pass: the same input plus a key past the refusal, then S1 saves X, which must still
    // be the finite original.
    state.memories.clear();
    keys.typeLine(x);
    for (std::string_view line : c.operation) keys.typeLine(line);
    keys.type(" ");
    calculate({"S1"});
    EXPECT_TRUE(std::isfinite(state.memories[1].value));
    EXPECT_FLOAT_EQ(state.memories[1].value, c.x) << x;
  }
}

TEST_F(CalculatorTest, MemoryNumbersOutsideOneToEightAreRefused) {
  // After the refusal the same entry takes "4"; the result is then saved into memory 1.
  struct Case {
    std::initializer_list<std::string_view> lines;
    std::initializer_list<std::string_view> then;
    float saved;
  };
  // Refusals at the X entry need a whole calculation afterwards (4 + 0 = 4); refusals at the Y
  // entry need only Y and the save, as in 1 + 4 = 5 and 1 / 4 = 0.25.
  const std::initializer_list<std::string_view> xThen = {"4", "+", "0", "S1"};
  const std::initializer_list<std::string_view> yThen = {"4", "S1"};
  const Case cases[] = {
      {{"S9"}, xThen, 4.0f},          {{"S0"}, xThen, 4.0f}, {{"S"}, xThen, 4.0f},
      {{"s9"}, xThen, 4.0f},          {{"M9"}, xThen, 4.0f}, {{"M0"}, xThen, 4.0f},
      {{"m"}, xThen, 4.0f},           {{"Mx"}, xThen, 4.0f}, {{"1", "+", "M9"}, yThen, 5.0f},
      {{"1", "/", "M"}, yThen, 0.25f}};
  for (const Case& c : cases) {
    state.memories.clear();
    calculate(c.lines);
    EXPECT_EQ(row(19), "    " + std::string(kMemoriesOnly)) << *c.lines.begin();
    // After a key the same entry is asked again and the message goes away.
    for (std::string_view line : c.lines) keys.typeLine(line);
    keys.type(" ");
    calculate(c.then);
    EXPECT_EQ(row(19), "");
    EXPECT_FLOAT_EQ(state.memories[1].value, c.saved) << *c.lines.begin();
    // A refusal leaves every other memory's label at its default "Mn".
    for (int n = 2; n <= MemoryBank::kCount; ++n)
      EXPECT_EQ(state.memories[n].label, "M" + std::to_string(n));
  }
}

TEST_F(CalculatorTest, OverflowingEntryIsRefused) {
  // 1e999 overflows a float, so the entry is refused with "Redo from start".
  calculate({"1e999"});
  EXPECT_EQ(row(19), "    Redo from start");
  keys.typeLine("1e999");
  keys.type(" ");
  calculate({"7", "+", "0", "S1"});
  EXPECT_FLOAT_EQ(state.memories[1].value, 7.0f);
}

TEST_F(CalculatorTest, OpensFromMainMenuOnC) {
  // Lowercase c opens the calculator and E ends it at once, back to the main menu; uppercase C
  // then opens it again, and it stays with nothing more to read.
  keys.type("c");
  keys.typeLine("E");
  run([&] { runMainMenu(console, state); });
  EXPECT_EQ(row(1), "         Wendrillo Ventaro") << "back on the main menu";
  keys.type("C");
  run([&] { runMainMenu(console, state); });
  EXPECT_EQ(row(1), std::string(29, ' ') + "Wendrillo Calculator");
}

}  // namespace
}  // namespace ventaro
