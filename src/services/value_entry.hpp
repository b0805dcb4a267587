#pragma once
#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// Value entry with memory recall. The caller has written its own prompt on the current line;
// this writes "(Input value or M1 thru M8) ? " and reads a line. "M1".."M8" (either case; only
// the character after the M counts) recall a memory; anything else gives the number the text
// begins with, or 0 when it begins with no number. A number too large for single precision is
// answered with "Redo from start" and asked again.
float enterValue(Console& console, const MemoryBank& memories);

// The memory number named by the character after "M"/"S" in an entry ("M3" -> 3, "M" -> 0).
int memoryNumberOf(std::string_view entry);

}  // namespace ventaro
