#pragma once
// The arithmetic calculator: a register X, an operand Y, the four operations, powers, the
// trigonometric functions and the reciprocal, working on the eight memories.
#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// Runs the calculator until "E" at the X entry. X starts at 0; only memories saved with "Sn"
// outlive the visit. The screen is left as it is: the caller redraws its own menu.
void runArithmeticCalculator(Console& console, WorkingState& state);

}  // namespace ventaro
