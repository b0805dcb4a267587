#pragma once
// The wedge oblique-shock calculator: its menu, the eighteen two-value options (each a first
// and a second entry with their range texts and refusals), the single-solution screen with its
// weak/strong label, the two-solution screen (weak left, strong right), and the nomenclature.
#include "console/console.hpp"
#include "shell/calculator.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The calculator as the skeleton runs it.
CalculatorDescription wedgeObliqueCalculator();

// The menu loop; returns to the main menu on "E".
void runWedgeObliqueCalculator(Console& console, WorkingState& state);

}  // namespace ventaro
