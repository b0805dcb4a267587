/*
 * Describes the normal-shock function table to the shared table writer: the headings for the file
 * and for the screen, a row function that turns one upstream Mach number into eight values from
 * the shock relations, and the Mach range. writeNormalShockTable passes this description and the
 * calculator's k to runFunctionTable.
 */
#include "flow1d/normal_shock_table.hpp"

#include "flow1d/normal_shock.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// Normal shock: the upstream Mach number must be supersonic for a shock to stand.
constexpr std::string_view kNormalShockColumns[] = {"Mx",    "My",        "py/px",   "Ty/Tx",
                                                    "Vy/Vx", "rhoy/rhox", "Poy/Pox", "(sy-sx)/cv"};
// Only seven screen headings against eight file columns: (sy-sx)/cv has no heading here.
constexpr ScreenColumn kNormalShockScreen[] = {
    {"    Mx", 1},  {"   My", 10},     {"  py/px", 20},  {" Ty/Tx", 30},
    {" Vy/Vx", 40}, {"rhoy/rhox", 50}, {" Poy/Pox", 60},
};

// The eight values follow kNormalShockColumns in order, M first and the entropy rise last. k comes
// from the table parameters, so every row uses the same gas.
void normalShockRow(float M, const TableParameters& parameters, TableValues& values) {
  const NormalShockRatios r = normalShockRelations(parameters.k, M);
  values = {M,
            r.My,
            r.pressureRatio,
            r.temperatureRatio,
            r.velocityRatio,
            r.densityRatio,
            r.stagnationPressureRatio,
            normalShockEntropyRise(parameters.k, M)};
}

}  // namespace

// lowestMach 1.0 and refusesMiBelowOne keep every row supersonic upstream, as the shock relations
// need.
const TableKind kNormalShockTableKind{
    .screenTitle = " Normal Shock Function Generation",
    .pair = kPairNormalShock,
    .fileTitle = "Normal Shock Functions",
    .fileColumns = kNormalShockColumns,
    .screenColumns = kNormalShockScreen,
    .row = normalShockRow,
    .lowestMach = 1.0f,
    .refusesMiBelowOne = true,
    .extraLine = nullptr,
    .explanationForeground = -1,
};

void writeNormalShockTable(Console& console, WorkingState& state, float k) {
  runFunctionTable(console, state, kNormalShockTableKind, TableParameters{.k = k});
}

}  // namespace ventaro
