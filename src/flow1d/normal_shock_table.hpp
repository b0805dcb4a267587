#pragma once
// The normal-shock function table: Mx, My, the shock ratios and (sy-sx)/cv, for supersonic
// upstream Mach numbers only; written on "F" of the normal-shock menu.
#include "console/console.hpp"
#include "shell/working_state.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {

extern const TableKind kNormalShockTableKind;

// The dialogue and the table for the calculator's k.
void writeNormalShockTable(Console& console, WorkingState& state, float k);

}  // namespace ventaro
