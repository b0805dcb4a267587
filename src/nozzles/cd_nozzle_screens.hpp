#pragma once
// The converging-diverging nozzle calculator, reached from the isentropic menu.
#include "console/console.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The menu loop; returns to the isentropic menu on "E".
// The calculator as the skeleton runs it.
CalculatorDescription cdNozzleCalculator();

void runCdNozzle(Console& console, WorkingState& state);

}  // namespace ventaro
