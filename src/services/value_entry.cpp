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
  for (;;) {
    const std::string text = console.readLine("(Input value or M1 thru M8) ", true);
    const EntryValue entry = valueOf(text, memories);
    if (entry.refusal.empty()) {
      // The row below is made ready for whatever the caller writes next (a message, a prompt
      // asked again), so nothing older shows through beside it.
      console.blankTo(Console::kCols);
      return entry.value;
    }
    console.printLineOver(entry.refusal);
  }
}

}  // namespace ventaro
