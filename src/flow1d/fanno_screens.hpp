#pragma once
// The Fanno-line calculator: adiabatic flow with friction in a duct of constant area, from a
// Mach number or any of its ratios to the sonic state, with the isentropic functions beside.
#include "console/console.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The calculator as data: menu, given-quantity options, result screens, nomenclature, table.
CalculatorDescription fannoCalculator();

// The menu loop, from the main menu's "3"; returns on "E".
void runFannoCalculator(Console& console, WorkingState& state);

// The result screens for one Mach number and for a subsonic and a supersonic one.
void showFannoOneSolution(Console& console, WorkingState& state, float M);
void showFannoTwoSolutions(Console& console, WorkingState& state, float subsonic, float supersonic);

}  // namespace ventaro
