#pragma once
// The injection function table: M, w/w*, p/p*, T/T*, V/V*, Po/Po* and (s-s*)/cv for the
// injection model y, with a "y = " line under the title; written on "F" of the injection menu.
#include "console/console.hpp"
#include "shell/working_state.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {

extern const TableKind kInjectionTableKind;

// The dialogue and the table for the calculator's k and injection model y.
void writeInjectionTable(Console& console, WorkingState& state, float k, float y);

}  // namespace ventaro
