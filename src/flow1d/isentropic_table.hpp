#pragma once
// The isentropic function table: M, A/A*, p/Po, T/To, rho/rhoo, both mass-flow functions and
// M*, written on "F" of the isentropic menu.
#include "console/console.hpp"
#include "shell/working_state.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {

extern const TableKind kIsentropicTableKind;

// The dialogue and the table for the calculator's k and R/Gc.
void writeIsentropicTable(Console& console, WorkingState& state, float k, float Rg);

}  // namespace ventaro
