#pragma once
// The isentropic flow function calculator: its menu, the entry screens of the nine given
// quantities, the one- and two-solution result screens, the speed of sound and the
// nomenclature. The converging and converging-diverging nozzles are reached from its menu.
#include <vector>

#include "console/console.hpp"
#include "flow1d/isentropic.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The menu loop; returns to the main menu on "E".
void runIsentropicCalculator(Console& console, WorkingState& state);

// The calculator as the skeleton runs it.
CalculatorDescription isentropicCalculator();

// The nine options, keys '1' to '9', for the working gas (the mass-flow maximum and the M*
// limit depend on it).
std::vector<EntryOption> isentropicOptions(const WorkingState& state);

// The result screens; each fills the result list and runs the result capture.
void showIsentropicOneSolution(Console& console, WorkingState& state, float M);
void showIsentropicTwoSolutions(Console& console, WorkingState& state, float subsonic,
                                float supersonic);

}  // namespace ventaro
