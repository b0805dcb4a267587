/*
 * Describes the isentropic function table for the shared table writer. It defines eight file and
 * screen column headings, a row function that evaluates isentropicRelations at each Mach number,
 * and a kind record tying them together. writeIsentropicTable hands that kind, with the
 * calculator's k and R/Gc, to runFunctionTable. The impulse ratio is computed but has no column.
 */
#include "flow1d/isentropic_table.hpp"

#include "flow1d/isentropic.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// Isentropic flow: every function of the Mach number, the mass flows with the gas's R/Gc.
constexpr std::string_view kIsentropicColumns[] = {"M",        "A/A*",   "p/Po",  "T/To",
                                                   "rho/rhoo", "MassPo", "Massp", "M*"};
constexpr ScreenColumn kIsentropicScreen[] = {
    {"    M", 1},      {"   A/A*", 10},  {"   p/Po", 20}, {"   T/To", 30},
    {" rho/rhoo", 40}, {"  MassPo", 50}, {"  Massp", 60}, {"    M*", 70},
};

// Values are filled in the same order as both column lists, and that order must match them.
void isentropicRow(float M, const TableParameters& parameters, TableValues& values) {
  const IsentropicFunctions f = isentropicRelations(M, parameters.k, parameters.Rg);
  values = {
      M,           f.areaRatio, f.pressureRatio, f.temperatureRatio, f.densityRatio, f.massFlowPo,
      f.massFlowP, f.mStar};
}

}  // namespace

// The table may start at M = 0, where A/A* takes the kInfiniteAreaRatio value, and starting Mach
// numbers below 1 are not refused.
const TableKind kIsentropicTableKind{
    .screenTitle = " Isentropic Function Generation",
    .pair = kPairIsentropic,
    .fileTitle = "Isentropic Functions",
    .fileColumns = kIsentropicColumns,
    .screenColumns = kIsentropicScreen,
    .row = isentropicRow,
    .lowestMach = 0.0f,
    .refusesMiBelowOne = false,
    .extraLine = nullptr,
    .explanationForeground = -1,
};

void writeIsentropicTable(Console& console, WorkingState& state, float k, float Rg) {
  runFunctionTable(console, state, kIsentropicTableKind, TableParameters{.k = k, .Rg = Rg});
}

}  // namespace ventaro
