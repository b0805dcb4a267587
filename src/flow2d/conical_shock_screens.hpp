#pragma once
// The conical-shock calculator: its menu, the two ways of giving the cone (M1 with the cone
// angle or with the shock angle), the working screen of the shooting, the profile of the flow
// between shock and cone, the nomenclature, and the result file.
#include <string>
#include <vector>

#include "console/console.hpp"
#include "flow2d/conical_shock.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The calculator, from the main menu until "E" or "e".
void runConicalShockCalculator(Console& console, WorkingState& state);

// The profile elements (0-based) the result screen shows for a profile of `count` elements:
// every s-th element from the shock, s = INT(count/13 + 1), and the cone surface. At most 13
// rows, so that the box ends above the row where the result capture asks: where the stride
// leaves 13 rows above the cone's, the last of them gives way to it.
std::vector<int> conicalProfileRows(int count);

// The inside of one profile row of the result box (columns 2 to 73): ray angle, M, flow
// direction, P/Po1, T/To1, Mr and Mt at columns 4, 15, 25, 35, 45, 55 and 65, each rounded to
// `figures` significant figures, or to fewer where that many would run into the next column
// or the box's edge.
std::string conicalProfileRowText(const ConicalProfilePoint& point, int figures);

// The result file: the header line and one line per profile element, each value unrounded in
// the standard number format, joined by ","; CR LF line ends. The symbols of the header are
// single code-page 437 bytes, as the screens show them.
std::string conicalResultFile(const ConicalProfile& profile, float k);

}  // namespace ventaro
