#pragma once
// The Prandtl-Meyer function table: M, the Prandtl-Meyer and Mach angles, R/R*, p/Po and T/To,
// for supersonic Mach numbers only; written on "F" of the Prandtl-Meyer menu.
#include "console/console.hpp"
#include "shell/working_state.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {

extern const TableKind kPrandtlMeyerTableKind;

// The dialogue and the table for the calculator's k.
void writePrandtlMeyerTable(Console& console, WorkingState& state, float k);

}  // namespace ventaro
