#pragma once
// The simulator's result file: a header line of the nine column names, then one line per
// station of a downstream run with the values unrounded in the standard number format, each
// line ended by CR LF.
#include <string>
#include <string_view>

#include "simulator/flow_simulator.hpp"

namespace ventaro {

inline constexpr std::string_view kDuctFileHeader =
    "x/L,M,T/T1,p/p1,Po/Po1,A/A1,To/To1,w/w1,100fdx/D";

// Appends the header line.
void appendDuctFileHeader(std::string& out);

// Appends the line of one station: x/L, M, T/T1, p/p1, Po/Po1, A/A1, To/To1, w/w1, 100 f dx/D.
void appendDuctFileLine(std::string& out, const DuctStation& station);

}  // namespace ventaro
