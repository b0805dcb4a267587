#pragma once
// The normal-shock calculator: its menu, the entry screens of the seven given quantities, the
// result screen beside the isentropic functions of the upstream state, and the nomenclature.
#include "console/console.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The calculator as the skeleton runs it.
CalculatorDescription normalShockCalculator();

// The menu loop; returns to the main menu on "E".
void runNormalShockCalculator(Console& console, WorkingState& state);

// The result screen of the shock record; fills the result list (15 items) and runs the capture.
void showNormalShockResults(Console& console, WorkingState& state);

}  // namespace ventaro
