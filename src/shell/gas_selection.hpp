#pragma once
#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// Air in one of the three built-in unit systems (1 to 3); also sets the tolerance.
void selectAir(WorkingState& state, int system);

// A gas with typed k, R and Gc.
void selectUserGas(WorkingState& state, float k, float R, float Gc);

// A gas or mixture from the property table (English Engineering units).
void selectTableGas(WorkingState& state, float k, float R, const std::string& name);

// The gas-selection screen; every path ends back at the main menu.
void runGasSelection(Console& console, WorkingState& state);

}  // namespace ventaro
