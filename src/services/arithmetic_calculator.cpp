#include "services/arithmetic_calculator.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "console/number_format.hpp"
#include "services/results.hpp"
#include "services/value_entry.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// Three double-line boxes share columns 5 to 25; their inner width is 19 columns.
constexpr int kBoxLeft = 5;
constexpr int kBoxInnerWidth = 19;
constexpr int kBoxRight = kBoxLeft + kBoxInnerWidth + 1;
constexpr int kLabelColumn = 27;

constexpr int kXRow = 6;
constexpr int kOperationRow = 11;
constexpr int kYRow = 16;
constexpr int kEntryColumn = 7;    // where the "? " of every entry stands
constexpr int kEnteredColumn = 9;  // a value as typed or recalled
constexpr int kResultColumn = 11;  // X after an operation
constexpr int kCaptionWidth = 16;  // the operation row is blanked this far before an entry
constexpr int kMessageRow = 19;    // below the boxes, clear of the help text

constexpr int kHelpColumn = 40;

constexpr std::string_view kNotValid = "Not Valid";
constexpr std::string_view kMemoriesOnly = "Memories 1 through 8 only available";
constexpr std::string_view kRedo = "Redo from start";

struct Box {
  int middleRow;
  std::string_view label;
};

constexpr std::array<Box, 3> kBoxes = {{
    {kXRow, "X"},
    {kOperationRow, "OPR"},
    {kYRow, "Y"},
}};

struct HelpLine {
  int row;
  std::string_view text;
};

constexpr std::array<HelpLine, 9> kHelp = {{
    {6, "For X and Y input numbers or M1-M8"},
    {7, "S1-S8 = save X to memory"},
    {8, "i.e. S2 saves X in mem 2"},
    {9, "E = End, '=' = use current X"},
    {11, "Valid operations are + , - , * , /"},
    {12, "^ , s , c , t , a , r"},
    {13, "where s = sin(X), c = cos(X),"},
    {14, "t = tan(X), a = arctan(X), r = 1/X"},
    {15, "X in radians"},
}};

// One operation: the upper-cased key that selects it, the caption that confirms it, whether it
// reads a second operand, and what it does. Angles are in radians.
struct Operation {
  int key;
  std::string_view caption;
  bool needsY;
  float (*apply)(float x, float y);
};

constexpr std::array<Operation, 10> kOperations = {{
    {'+', "Add X AND Y", true, [](float x, float y) { return x + y; }},
    {'-', "Subtract Y from X", true, [](float x, float y) { return x - y; }},
    {'*', "Multiply X by Y", true, [](float x, float y) { return x * y; }},
    {'/', "Divide X by Y", true, [](float x, float y) { return x / y; }},
    {'^', "X ^ Y", true, [](float x, float y) { return std::pow(x, y); }},
    {'S', "sin(X)", false, [](float x, float) { return std::sin(x); }},
    {'C', "cos(X)", false, [](float x, float) { return std::cos(x); }},
    {'T', "tan(X)", false, [](float x, float) { return std::tan(x); }},
    {'A', "atan(X)", false, [](float x, float) { return std::atan(x); }},
    {'R', "   1/X", false, [](float x, float) { return 1.0f / x; }},
}};

void blank(Console& console, int row, int column, int width) {
  console.locate(row, column);
  console.print(std::string(static_cast<std::size_t>(width), ' '));
}

void writeAt(Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.print(text);
}

void drawBox(Console& console, const Box& box) {
  const std::string rule(static_cast<std::size_t>(kBoxInnerWidth), cp437::kDoubleHorizontal);
  const std::string bar(1, cp437::kDoubleVertical);
  writeAt(console, box.middleRow - 1, kBoxLeft,
          cp437::kDoubleUpperLeft + rule + cp437::kDoubleUpperRight);
  writeAt(console, box.middleRow, kBoxLeft,
          bar + std::string(static_cast<std::size_t>(kBoxInnerWidth), ' ') + bar);
  writeAt(console, box.middleRow + 1, kBoxLeft,
          cp437::kDoubleLowerLeft + rule + cp437::kDoubleLowerRight);
  writeAt(console, box.middleRow, kLabelColumn, box.label);
}

void drawCalculator(Console& console, const ColourScheme& colours) {
  // Cleared in the colours the caller left set; the calculator's own text is in its pair.
  console.setWindow(1, 22);
  console.clearWindow();
  console.locate(1, 30);
  printMaker(console, colours, kPairCalculator);
  console.print(" Calculator");
  for (const Box& box : kBoxes) drawBox(console, box);
  // The help text: pair 1's foreground on the calculator's background.
  console.setColour(colours.pair(kPairMain).foreground, colours.pair(kPairCalculator).background);
  for (const HelpLine& line : kHelp) writeAt(console, line.row, kHelpColumn, line.text);
  usePair(console, colours, kPairCalculator);
}

// A refused entry: the message below the boxes until a key is pressed.
void refuse(Console& console, std::string_view message) {
  writeAt(console, kMessageRow, kBoxLeft, message);
  console.readKey();
  blank(console, kMessageRow, kBoxLeft, static_cast<int>(message.size()));
}

void showNotValid(Console& console) {
  blank(console, kOperationRow, kBoxLeft + 1, kBoxInnerWidth);
  writeAt(console, kOperationRow, kEntryColumn, kNotValid);
  console.readKey();
}

bool isMemoryNumber(int n) {
  return n >= 1 && n <= MemoryBank::kCount;
}

// An X or Y operand: a memory recall "Mn" or a number; `refusal` is set when it names no
// memory or no single-precision number.
struct Operand {
  float value = 0.0f;
  std::string_view refusal;
};

Operand operandOf(std::string_view text, const MemoryBank& memories) {
  if (!text.empty() && (text[0] == 'M' || text[0] == 'm')) {
    const int n = memoryNumberOf(text);
    if (!isMemoryNumber(n)) return {0.0f, kMemoriesOnly};
    // A recalled value is used as the display shows it: seven significant digits at most.
    return {leadingNumberValue(formatNumber(memories[n].value)), {}};
  }
  const ParsedNumber parsed = parseLeadingNumber(text);
  if (parsed.status == ParsedNumber::Status::overflow) return {0.0f, kRedo};
  return {parsed.value, {}};
}

// An entry inside a box: what is typed echoes only within the box's inside and scrolls there
// when longer, so the box edge, its label and the help text beside it stay. The row is not
// blanked further than `blanks`: the X box keeps showing the register while it is typed over.
std::string entryLine(Console& console, int row, int blanks) {
  blank(console, row, kEntryColumn, blanks);
  console.locate(row, kEntryColumn);
  LineField field;
  field.lastColumn = kBoxRight - 1;
  field.blankFirst = false;
  return console.readLine("", true, field);
}

// The X entry, asked until it gives a value (true) or ends the calculator (false). "Sn" saves X
// and asks again.
bool enterX(Console& console, WorkingState& state, float& x) {
  for (;;) {
    const std::string text = entryLine(console, kXRow, 4);
    const char first = text.empty() ? '=' : text.front();
    if (first == 'E' || first == 'e') return false;
    if (first == 'S' || first == 's') {
      const int n = memoryNumberOf(text);
      if (!isMemoryNumber(n)) {
        refuse(console, kMemoriesOnly);
        continue;
      }
      state.memories[n] = Memory{x, "C" + formatNumberInText(static_cast<float>(n))};
      showMemories(console, state);
      continue;
    }
    if (first != '=') {
      const Operand operand = operandOf(text, state.memories);
      if (!operand.refusal.empty()) {
        refuse(console, operand.refusal);
        continue;
      }
      x = operand.value;
    }
    blank(console, kXRow, kBoxLeft + 1, kBoxInnerWidth);
    writeAt(console, kXRow, kEnteredColumn, formatNumber(x));
    return true;
  }
}

const Operation& enterOperation(Console& console) {
  for (;;) {
    const std::string text = entryLine(console, kOperationRow, kCaptionWidth);
    const int key = text.empty() ? 0 : upperKey(static_cast<unsigned char>(text.front()));
    for (const Operation& operation : kOperations) {
      if (operation.key != key) continue;
      blank(console, kOperationRow, kEntryColumn, kCaptionWidth);
      writeAt(console, kOperationRow, kEntryColumn, operation.caption);
      return operation;
    }
    showNotValid(console);
  }
}

float enterY(Console& console, const MemoryBank& memories) {
  for (;;) {
    const std::string text = entryLine(console, kYRow, kBoxRight - kEntryColumn);
    const Operand operand = operandOf(text, memories);
    if (!operand.refusal.empty()) {
      refuse(console, operand.refusal);
      continue;
    }
    blank(console, kYRow, kBoxLeft + 1, kBoxInnerWidth);
    writeAt(console, kYRow, kEnteredColumn, formatNumber(operand.value));
    return operand.value;
  }
}

}  // namespace

void runArithmeticCalculator(Console& console, WorkingState& state) {
  drawCalculator(console, state.colours);
  float x = 0.0f;
  while (enterX(console, state, x)) {
    const Operation& operation = enterOperation(console);
    const float y = operation.needsY ? enterY(console, state.memories) : 0.0f;
    const float result = operation.apply(x, y);
    // Division by zero, powers with no real value, overflow: X keeps its value, and no
    // infinity or NaN can reach X or a memory.
    if (!std::isfinite(result)) {
      showNotValid(console);
      continue;
    }
    x = result;
    blank(console, kXRow, kBoxLeft + 1, kBoxInnerWidth);
    writeAt(console, kXRow, kResultColumn, formatNumber(x));
  }
}

}  // namespace ventaro
