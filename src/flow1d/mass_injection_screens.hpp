#pragma once
// The mass-injection calculator: its menu with the injection model y (0: injected flow
// perpendicular to the main flow, 1: at the main flow's velocity), the entry screens of the six
// given quantities, the one- and two-solution result screens, the nomenclature and the table.
#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The menu loop; y starts at 0 on every entry. Returns to the main menu on "E".
void runMassInjectionCalculator(Console& console, WorkingState& state);

// The result screens for the model y: one state beside its isentropic functions (14 items),
// or a subsonic and a supersonic state side by side (14 items); each runs the capture.
void showInjectionOneSolution(Console& console, WorkingState& state, float y, float M);
void showInjectionTwoSolutions(Console& console, WorkingState& state, float y, float subsonic,
                               float supersonic);

}  // namespace ventaro
