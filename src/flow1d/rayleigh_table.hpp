#pragma once
// The Rayleigh-line function table: M, To/To*, p/p*, T/T*, V/V*, Po/Po* and (s-s*)/cv; written
// on "F" of the Rayleigh menu (and of the generalized-flow screens).
#include "console/console.hpp"
#include "shell/working_state.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {

extern const TableKind kRayleighTableKind;

// The dialogue and the table for the calculator's k.
void writeRayleighTable(Console& console, WorkingState& state, float k);

}  // namespace ventaro
