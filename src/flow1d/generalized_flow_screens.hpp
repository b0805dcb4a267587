#pragma once
// The generalized one-dimensional flow calculator: its coefficient state (C1, C2, c = C2/C1,
// the C1 = 0 relations and the status line naming them), the menu, the entry screens of the six
// given quantities, option 7 that sets the coefficients, the one-, two- and three-solution
// screens and the no-solution screen, and the nomenclature.
#include <string>
#include <vector>

#include "console/console.hpp"
#include "flow1d/generalized_flow.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The coefficients as option 7 leaves them; every entry from the main menu starts from C1 = 1,
// C2 = 0, c = 0 (isentropic flow).
struct GeneralizedCoefficients {
  float C1 = 1.0f;
  float C2 = 0.0f;  // 999999 when only the ratio was entered
  float c = 0.0f;   // 99999 (C1 and C2 entered) or 9999999 (property ratios) when C1 = 0
  bool c1Zero = false;
  std::string status = "C2/C1 = 0";
  float y = 0.0f;  // the last y entered with the property ratios

  GeneralizedModel model() const { return {c, c1Zero}; }
};

// The menu loop; returns to the main menu on "E".
void runGeneralizedFlowCalculator(Console& console, WorkingState& state);

// The result screen for one, two or three Mach numbers under the coefficients, or the
// no-solution screen for none; the memory display is redrawn before the capture.
void showGeneralizedSolutions(Console& console, WorkingState& state,
                              const GeneralizedCoefficients& coefficients,
                              const std::vector<float>& machNumbers);

}  // namespace ventaro
