#include "flow1d/isothermal_table.hpp"

#include "flow1d/isothermal.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr std::string_view kIsothermalColumns[] = {"M",    "4fLm/D",   "p/p*",   "To/To*",
                                                   "V/V*", "rho/rho*", "Po/Po*", "(s-s*)/cv"};
constexpr ScreenColumn kIsothermalScreen[] = {
    {"    M", 1},   {"  4fLm/D", 10},  {"   p/p*", 20}, {"   To/To*", 30},
    {"  V/V*", 40}, {" rho/rho*", 50}, {"  Po/Po", 60},
};

// Every value from the relations, the entropy ln((p/p*)^-(k-1)) included. At M = 0 they give
// the infinity marker for p/p*, rho/rho*, Po/Po* and 4fLmax/D, and for the entropy as well:
// computed from the marker it would come out as -34.995, a plausible number that is wrong.
void isothermalRow(float M, const TableParameters& parameters, TableValues& values) {
  const IsothermalFunctions f = isothermalRelations(parameters.k, M);
  values = {M,
            f.frictionLength,
            f.pressureRatio,
            f.stagnationTemperatureRatio,
            f.velocityRatio,
            f.densityRatio,
            f.stagnationPressureRatio,
            f.entropy};
}

}  // namespace

const TableKind kIsothermalTableKind{
    .screenTitle = " Isothermal Function Generation",
    .pair = kPairIsothermal,
    .fileTitle = "Isothermal Functions",
    .fileColumns = kIsothermalColumns,
    .screenColumns = kIsothermalScreen,
    .row = isothermalRow,
    // A descending range can reach negative Mach numbers; they are skipped.
    .lowestMach = 0.0f,
    .refusesMiBelowOne = false,
    .extraLine = nullptr,
    .explanationForeground = -1,
};

void writeIsothermalTable(Console& console, WorkingState& state, float k) {
  runFunctionTable(console, state, kIsothermalTableKind, TableParameters{.k = k});
}

}  // namespace ventaro
