#include "flow1d/fanno_table.hpp"

#include "flow1d/fanno.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr std::string_view kFannoColumns[] = {"M",    "4fLm/D",   "p/p*",   "T/T*",
                                              "V/V*", "rho/rho*", "Po/Po*", "(s-s*)/cv"};
constexpr ScreenColumn kFannoScreen[] = {
    {"    M", 1},   {"  4fLm/D", 10},  {"   p/p*", 20}, {"   T/T*", 30},
    {"  V/V*", 40}, {" rho/rho*", 50}, {"  Po/Po", 60},
};

// Every value from the relations. At M = 0 they give the infinity marker for p/p*, rho/rho*,
// Po/Po* and 4fLmax/D, and for the entropy as well: computed from the markers it would come
// out as -34.740, a plausible number that is wrong (the entropy falls without bound there).
void fannoRow(float M, const TableParameters& parameters, TableValues& values) {
  const FannoFunctions f = fannoRelations(parameters.k, M);
  values = {M,
            f.frictionLength,
            f.pressureRatio,
            f.temperatureRatio,
            f.velocityRatio,
            f.densityRatio,
            f.stagnationPressureRatio,
            f.entropy};
}

}  // namespace

const TableKind kFannoTableKind{
    .screenTitle = " Fanno Line Function Generation",
    .pair = kPairFanno,
    .fileTitle = "Fanno Line Functions",
    .fileColumns = kFannoColumns,
    .screenColumns = kFannoScreen,
    .row = fannoRow,
    // A descending range can reach negative Mach numbers; they are skipped.
    .lowestMach = 0.0f,
    .refusesMiBelowOne = false,
    .extraLine = nullptr,
    .explanationForeground = kPairMain,
};

void writeFannoTable(Console& console, WorkingState& state, float k) {
  runFunctionTable(console, state, kFannoTableKind, TableParameters{.k = k});
}

}  // namespace ventaro
