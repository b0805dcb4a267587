#pragma once
// The converging nozzle calculator, reached from the isentropic menu: the exit state of a
// nozzle fed from a stagnation supply, from the exit Mach number or the back-pressure ratio.
#include <string>

#include "console/console.hpp"
#include "nozzles/nozzle_flow.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The menu loop; returns to the isentropic menu on "E".
// The calculator as the skeleton runs it.
CalculatorDescription convergingNozzleCalculator();

void runConvergingNozzle(Console& console, WorkingState& state);

// The line under the results saying how the back pressure and the exit pressure relate.
std::string convergingNozzleStatementText(ConvergingNozzleStatement statement,
                                          float backPressureRatio);

}  // namespace ventaro
