#include "services/value_entry.hpp"

#include "console/number_format.hpp"

namespace ventaro {

int memoryNumberOf(std::string_view entry) {
  if (entry.size() < 2) return 0;
  const char c = entry[1];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

float enterValue(Console& console, const MemoryBank& memories) {
  for (;;) {
    const std::string text = console.readLine("(Input value or M1 thru M8) ", true);
    if (!text.empty() && (text[0] == 'M' || text[0] == 'm')) {
      const int number = memoryNumberOf(text);
      if (number >= 1 && number <= MemoryBank::kCount) return memories[number].value;
      console.printLine("Memories 1 through 8 only available");
      continue;
    }
    const ParsedNumber parsed = parseLeadingNumber(text);
    if (parsed.status == ParsedNumber::Status::overflow) {
      console.printLine("Redo from start");
      continue;
    }
    return parsed.value;
  }
}

}  // namespace ventaro
