#pragma once
// The flow simulator's screens: its menu, the downstream and upstream dialogues with the area,
// stagnation-temperature, friction and injection models, the run screen whose rows scroll under
// a fixed header, the result file written on "F", and the nomenclature.
#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The simulator from the main menu; returns on "E".
void runFlowSimulator(Console& console, WorkingState& state);

}  // namespace ventaro
