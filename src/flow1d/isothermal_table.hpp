#pragma once
// The isothermal function table: M, 4fLmax/D, p/p*, To/To*, V/V*, rho/rho*, Po/Po* and
// (s-s*)/cv; written on "F" of the isothermal menu.
#include "console/console.hpp"
#include "shell/working_state.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {

extern const TableKind kIsothermalTableKind;

// The dialogue and the table for the calculator's k.
void writeIsothermalTable(Console& console, WorkingState& state, float k);

}  // namespace ventaro
