#pragma once
// The Fanno-line function table: M, 4fLmax/D, p/p*, T/T*, V/V*, rho/rho*, Po/Po* and
// (s-s*)/cv; written on "F" of the Fanno menu.
#include "console/console.hpp"
#include "shell/working_state.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {

extern const TableKind kFannoTableKind;

// The dialogue and the table for the calculator's k.
void writeFannoTable(Console& console, WorkingState& state, float k);

}  // namespace ventaro
