#pragma once
// The isothermal-flow calculator: flow with friction at constant temperature in a duct of
// constant area, from a Mach number or any of its ratios to the critical state 1/sqrt(k), with
// the isentropic functions beside.
#include "console/console.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The calculator as data: menu, given-quantity options, result screens, nomenclature, table.
CalculatorDescription isothermalCalculator();

// The menu loop, from the main menu's "5"; returns on "E".
void runIsothermalCalculator(Console& console, WorkingState& state);

// The result screens for one Mach number and for a low and a high one.
void showIsothermalOneSolution(Console& console, WorkingState& state, float M);
void showIsothermalTwoSolutions(Console& console, WorkingState& state, float low, float high);

}  // namespace ventaro
