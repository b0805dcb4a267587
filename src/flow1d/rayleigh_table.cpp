#include "flow1d/rayleigh_table.hpp"

#include "flow1d/rayleigh.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr std::string_view kRayleighColumns[] = {"M",    "To/To*", "p/p*",     "T/T*",
                                                 "V/V*", "Po/Po*", "(s-s*)/cv"};
constexpr ScreenColumn kRayleighScreen[] = {
    {"    M", 1},    {"  To/To*", 10}, {"   p/p*", 20},
    {"   T/T*", 30}, {"  V/V*", 40},   {"  Po/Po", 50},
};

// Every value from the relations: the entropy is 0 at M = 1 and the infinity marker at M = 0.
void rayleighRow(float M, const TableParameters& parameters, TableValues& values) {
  const RayleighFunctions f = rayleighRelations(parameters.k, M);
  values = {M,
            f.stagnationTemperatureRatio,
            f.pressureRatio,
            f.temperatureRatio,
            f.velocityRatio,
            f.stagnationPressureRatio,
            f.entropy,
            0.0f};
}

}  // namespace

const TableKind kRayleighTableKind{
    .screenTitle = " Rayleigh Line Function Generation",
    .pair = kPairRayleigh,
    .fileTitle = "Rayleigh Line Functions",
    .fileColumns = kRayleighColumns,
    .screenColumns = kRayleighScreen,
    .row = rayleighRow,
    // A descending range can reach negative Mach numbers; they are skipped.
    .lowestMach = 0.0f,
    .refusesMiBelowOne = false,
    .extraLine = nullptr,
    .explanationForeground = -1,
};

void writeRayleighTable(Console& console, WorkingState& state, float k) {
  runFunctionTable(console, state, kRayleighTableKind, TableParameters{.k = k});
}

}  // namespace ventaro
