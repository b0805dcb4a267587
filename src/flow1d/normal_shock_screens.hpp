#pragma once
// The normal-shock calculator: its menu, the entry screens of the seven given quantities, the
// result screen beside the isentropic functions of the upstream state, and the nomenclature.
#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The menu loop; returns to the main menu on "E".
void runNormalShockCalculator(Console& console, WorkingState& state);

// The entry screen of option '1' to '7': reads and checks the given value, stores it in the
// shared shock record and solves for Mx; then recomputes every ratio from Mx. False for a key
// that names no option.
bool enterNormalShockOption(Console& console, WorkingState& state, int key);

// The result screen of the shock record; fills the result list (15 items) and runs the capture.
void showNormalShockResults(Console& console, WorkingState& state);

}  // namespace ventaro
