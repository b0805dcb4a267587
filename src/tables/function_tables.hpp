#pragma once
// Comma-separated tables of a flow model's functions over a range of Mach numbers, written to
// a file the user names. One dialogue and one loop serve every table kind.
#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The isentropic table: M, A/A*, p/Po, T/To, rho/rhoo, both mass-flow functions, M*.
void writeIsentropicTable(Console& console, WorkingState& state, float k, float Rg);

// The normal-shock table: Mx, My and the shock ratios with the entropy change.
void writeNormalShockTable(Console& console, WorkingState& state, float k);

}  // namespace ventaro
