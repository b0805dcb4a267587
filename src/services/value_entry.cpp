#include "services/value_entry.hpp"

#include "console/number_format.hpp"

namespace ventaro {

int memoryNumberOf(std::string_view entry) {
  if (entry.size() < 2) return 0;
  const char c = entry[1];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

namespace {

// The value of an entry, or the message that refuses it.
struct EntryValue {
  float value = 0.0f;
  std::string_view refusal;
};

EntryValue valueOf(std::string_view text, const MemoryBank& memories) {
  if (!text.empty() && (text[0] == 'M' || text[0] == 'm')) {
    const int number = memoryNumberOf(text);
    if (number >= 1 && number <= MemoryBank::kCount) return {memories[number].value, {}};
    return {0.0f, "Memories 1 through 8 only available"};
  }
  const ParsedNumber parsed = parseLeadingNumber(text);
  if (parsed.status == ParsedNumber::Status::overflow) return {0.0f, "Redo from start"};
  return {parsed.value, {}};
}

}  // namespace

float enterValue(Console& console, const MemoryBank& memories) {
  // A refused line is answered on the row below and asked again where it was asked, after
  // the caller's label: however many lines are refused, the screen does not move.
  int row = console.row();
  const int column = console.col();
  for (;;) {
    console.locate(row, column);
    console.blankTo(Console::kCols);
    console.locate(row, column);
    const std::string text = console.readLine("(Input value or M1 thru M8) ", true);
    const EntryValue entry = valueOf(text, memories);
    if (entry.refusal.empty()) {
      // The row below is made ready for whatever the caller writes next (a message, a prompt
      // asked again), so nothing older shows through beside it.
      console.blankTo(Console::kCols);
      return entry.value;
    }
    // The line end after the entry left the cursor on the row below it (an entry on the
    // window's last row scrolled it up by one). The message goes there without a line end of
    // its own: on the last row one would scroll the window, and the entry asked again would
    // then be written over the message.
    row = console.row() - 1;
    console.blankTo(Console::kCols);
    console.print(entry.refusal);
  }
}

}  // namespace ventaro
