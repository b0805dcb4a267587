#pragma once
// The isentropic flow function calculator: its menu, the entry screens of the nine given
// quantities, the one- and two-solution result screens, the speed of sound and the
// nomenclature. The converging and converging-diverging nozzles are reached from its menu.
#include <array>
#include <functional>
#include <limits>
#include <string>

#include "console/console.hpp"
#include "flow1d/isentropic.hpp"
#include "services/entry.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The menu loop; returns to the main menu on "E".
void runIsentropicCalculator(Console& console, WorkingState& state);

// The Mach number(s) of a given value: one (shown on the one-solution screen) or two (subsonic
// on the left, supersonic on the right of the two-solution screen).
struct IsentropicAnswer {
  SolverStatus status = SolverStatus::converged;
  int count = 1;
  float left = 0.0f;   // the only Mach number, or the subsonic one
  float right = 0.0f;  // the supersonic one when count is 2
};

// One "given" option of the menu: how its value is asked for and how it becomes a Mach number.
struct IsentropicOption {
  int key = 0;
  std::string symbol;  // the given quantity as messages name it
  EntryScreen entry;
  std::function<IsentropicAnswer(float value)> solve;
  // A value above this is answered with `warning` (held until a key) before the results.
  float warnAbove = std::numeric_limits<float>::infinity();
  std::string warning;
};

// The nine options, keys '1' to '9', for the working gas (the mass-flow maximum and the M*
// limit depend on it).
std::array<IsentropicOption, 9> isentropicOptions(const WorkingState& state);

// Entry screen, solution, result screen and result capture of one option. A solver that finds
// no Mach number (or whose iteration does not settle) is reported in one line; a key then
// returns to the menu.
void runIsentropicOption(Console& console, WorkingState& state, const IsentropicOption& option);

// The result screens; each fills the result list and runs the result capture.
void showIsentropicOneSolution(Console& console, WorkingState& state, float M);
void showIsentropicTwoSolutions(Console& console, WorkingState& state, float subsonic,
                                float supersonic);

}  // namespace ventaro
