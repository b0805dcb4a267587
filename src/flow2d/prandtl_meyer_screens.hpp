#pragma once
// The Prandtl-Meyer calculator: its menu, the entry screens of the five given quantities (M, the
// Prandtl-Meyer angle, the Mach angle, p/Po, T/To), the result screen beside the isentropic
// functions of the same Mach number, the nomenclature and the function table.
#include "console/console.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The calculator as the skeleton runs it.
CalculatorDescription prandtlMeyerCalculator();

// The menu loop; returns to the main menu on "E".
void runPrandtlMeyerCalculator(Console& console, WorkingState& state);

}  // namespace ventaro
