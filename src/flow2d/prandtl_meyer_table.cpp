#include "flow2d/prandtl_meyer_table.hpp"

#include <string>

#include "console/cp437.hpp"
#include "flow2d/prandtl_meyer.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// The angles are headed by their single code-page 437 letters, Omega for the Prandtl-Meyer
// (hodograph characteristic) angle and alpha for the Mach angle.
constexpr char kOmegaText[] = {cp437::kOmega, '\0'};
constexpr char kAlphaText[] = {cp437::kAlpha, '\0'};

constexpr std::string_view kPrandtlMeyerColumns[] = {"M",    kOmegaText, kAlphaText,
                                                     "R/R*", "p/Po",     "T/To"};
// T/To stands at column 50 without a heading.
constexpr ScreenColumn kPrandtlMeyerScreen[] = {
    {"    M", 1}, {kOmegaText, 10}, {kAlphaText, 20}, {"  R/R*", 30}, {" p/Po", 40}, {"", 50},
};

// The row of one Mach number. The relations take M by value, so a Mach number below 1 raised
// to the sonic line there never reaches the writer's own loop variable; the writer skips such
// Mach numbers in any case (a descending range), as it does for the normal-shock table.
void prandtlMeyerRow(float M, const TableParameters& parameters, TableValues& values) {
  const PrandtlMeyerFunctions f = prandtlMeyerRelations(parameters.k, M);
  values = {f.M, f.nu, f.mu, f.distanceRatio, f.pressureRatio, f.temperatureRatio};
}

}  // namespace

const TableKind kPrandtlMeyerTableKind{
    .screenTitle = " Prandtl-Meyer Function Generation",
    .pair = kPairPrandtlMeyer,
    .fileTitle = "Prandtl-Meyer Functions",
    .fileColumns = kPrandtlMeyerColumns,
    .screenColumns = kPrandtlMeyerScreen,
    .row = prandtlMeyerRow,
    .lowestMach = 1.0f,
    .refusesMiBelowOne = true,
    .extraLine = nullptr,
    .explanationForeground = -1,
};

void writePrandtlMeyerTable(Console& console, WorkingState& state, float k) {
  runFunctionTable(console, state, kPrandtlMeyerTableKind, TableParameters{.k = k});
}

}  // namespace ventaro
