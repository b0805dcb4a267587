/*
 * Resets all eight memories to 0 with labels M1 to M8.
 */
#include "shell/working_state.hpp"

namespace ventaro {

void MemoryBank::clear() {
  for (int n = 1; n <= kCount; ++n) (*this)[n] = Memory{0.0f, "M" + std::to_string(n)};
}

}  // namespace ventaro
