#pragma once
// The Rayleigh-line calculator: frictionless flow with heat transfer in a duct of constant
// area, from a Mach number or any of its ratios to the sonic state, with the isentropic
// functions beside.
#include "console/console.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The calculator as data: menu, given-quantity options, result screens, nomenclature, table.
CalculatorDescription rayleighCalculator();

// The menu loop, from the main menu's "4"; returns on "E".
void runRayleighCalculator(Console& console, WorkingState& state);

// The result screens for one Mach number and for a low and a high one.
void showRayleighOneSolution(Console& console, WorkingState& state, float M);
void showRayleighTwoSolutions(Console& console, WorkingState& state, float low, float high);

}  // namespace ventaro
