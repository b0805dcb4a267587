#pragma once
// The table kinds as data, for the writer's entry points and for code that drives the writer's
// loop without a console.
#include "tables/table_writer.hpp"

namespace ventaro {

// M, A/A*, p/Po, T/To, rho/rhoo, both mass-flow functions and M*; no entropy column.
extern const TableKind kIsentropicTableKind;
// Mx, My, the shock ratios and (sy-sx)/cv; supersonic upstream Mach numbers only.
extern const TableKind kNormalShockTableKind;

}  // namespace ventaro
