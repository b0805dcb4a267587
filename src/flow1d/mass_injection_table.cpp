/*
 * Defines the injection function table as a TableKind that the shared table writer runs. Each row
 * comes from injectionRelations and injectionEntropy at M, using the table parameters k and y. The
 * file gets seven columns, while the screen shows six. writeInjectionTable packs k and y into
 * TableParameters and passes them with this kind to runFunctionTable.
 */
#include "flow1d/mass_injection_table.hpp"

#include <string>

#include "console/number_format.hpp"
#include "flow1d/mass_injection.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr std::string_view kInjectionColumns[] = {"M",    "w/w*",   "p/p*",     "T/T*",
                                                  "V/V*", "Po/Po*", "(s-s*)/cv"};
// Six screen headings against seven file columns: the screen leaves out (s-s*)/cv, which the file
// writes.
constexpr ScreenColumn kInjectionScreen[] = {
    {"    M", 1}, {"  w/w*", 10}, {"   p/p*", 22}, {"   T/T*", 34}, {"  V/V*", 46}, {"  Po/Po", 58},
};

// The model's relations at M, chosen by y as the calculator chooses them; the entropy is 0 at
// M = 1 and for y = 1 (an isentropic process) by the relations themselves.
void injectionRow(float M, const TableParameters& parameters, TableValues& values) {
  const InjectionRatios r = injectionRelations(parameters.k, parameters.y, M);
  values = {M,
            r.massFlowRatio,
            r.pressureRatio,
            r.temperatureRatio,
            r.velocityRatio,
            r.stagnationPressureRatio,
            injectionEntropy(parameters.k, parameters.y, M),
            0.0f};
}

std::string injectionModelLine(const TableParameters& parameters) {
  return "y = " + formatNumber(parameters.y);
}

}  // namespace

// With lowestMach at 0 and Mi below 1 not refused, the table can start in subsonic flow.
const TableKind kInjectionTableKind{
    .screenTitle = " Injection Function Generation",
    .pair = kPairInjection,
    .fileTitle = "Injection Functions",
    .fileColumns = kInjectionColumns,
    .screenColumns = kInjectionScreen,
    .row = injectionRow,
    .lowestMach = 0.0f,
    .refusesMiBelowOne = false,
    .extraLine = injectionModelLine,
    .explanationForeground = -1,
};

void writeInjectionTable(Console& console, WorkingState& state, float k, float y) {
  runFunctionTable(console, state, kInjectionTableKind, TableParameters{.k = k, .y = y});
}

}  // namespace ventaro
