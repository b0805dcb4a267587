#include "tables/function_tables.hpp"

#include "flow1d/isentropic.hpp"
#include "flow1d/normal_shock.hpp"
#include "shell/screen.hpp"
#include "tables/table_kinds.hpp"

// Each table kind is a row of data and a row function; the dialogue, the loop and the file
// layout are shared (table_writer.cpp).

namespace ventaro {
namespace {

// Isentropic flow: every function of the Mach number, the mass flows with the gas's R/Gc.
constexpr std::string_view kIsentropicColumns[] = {"M",        "A/A*",   "p/Po",  "T/To",
                                                   "rho/rhoo", "MassPo", "Massp", "M*"};
constexpr ScreenColumn kIsentropicScreen[] = {
    {"    M", 1},      {"   A/A*", 10},  {"   p/Po", 20}, {"   T/To", 30},
    {" rho/rhoo", 40}, {"  MassPo", 50}, {"  Massp", 60}, {"    M*", 70},
};

void isentropicRow(float M, const TableParameters& parameters, TableValues& values) {
  const IsentropicFunctions f = isentropicRelations(M, parameters.k, parameters.Rg);
  values = {
      M,           f.areaRatio, f.pressureRatio, f.temperatureRatio, f.densityRatio, f.massFlowPo,
      f.massFlowP, f.mStar};
}

// Normal shock: the upstream Mach number must be supersonic for a shock to stand.
constexpr std::string_view kNormalShockColumns[] = {"Mx",    "My",        "py/px",   "Ty/Tx",
                                                    "Vy/Vx", "rhoy/rhox", "Poy/Pox", "(sy-sx)/cv"};
constexpr ScreenColumn kNormalShockScreen[] = {
    {"    Mx", 1},  {"   My", 10},     {"  py/px", 20},  {" Ty/Tx", 30},
    {" Vy/Vx", 40}, {"rhoy/rhox", 50}, {" Poy/Pox", 60},
};

void normalShockRow(float M, const TableParameters& parameters, TableValues& values) {
  const NormalShockRatios r = normalShockRelations(parameters.k, M);
  values = {M,
            r.My,
            r.pressureRatio,
            r.temperatureRatio,
            r.velocityRatio,
            r.densityRatio,
            r.stagnationPressureRatio,
            0.0f};
}

}  // namespace

const TableKind kIsentropicTableKind{
    .screenTitle = " Isentropic Function Generation",
    .pair = kPairIsentropic,
    .fileTitle = "Isentropic Functions",
    .fileColumns = kIsentropicColumns,
    .screenColumns = kIsentropicScreen,
    .row = isentropicRow,
    .lowestMach = 0.0f,
    .refusesMiBelowOne = false,
    .entropy = std::nullopt,
    .extraLine = nullptr,
    .explanationForeground = -1,
};

const TableKind kNormalShockTableKind{
    .screenTitle = " Normal Shock Function Generation",
    .pair = kPairNormalShock,
    .fileTitle = "Normal Shock Functions",
    .fileColumns = kNormalShockColumns,
    .screenColumns = kNormalShockScreen,
    .row = normalShockRow,
    .lowestMach = 1.0f,
    .refusesMiBelowOne = true,
    // (sy-sx)/cv from Ty/Tx and py/px; no entropy rises across the vanishing shock at Mx = 1.
    .entropy = EntropyRule{.temperatureIndex = 3,
                           .pressureIndex = 2,
                           .zeroAtSonic = true,
                           .zeroWhenYIsOne = false,
                           .valueAtRest = std::nullopt},
    .extraLine = nullptr,
    .explanationForeground = -1,
};

void writeIsentropicTable(Console& console, WorkingState& state, float k, float Rg) {
  runFunctionTable(console, state, kIsentropicTableKind, TableParameters{.k = k, .Rg = Rg});
}

void writeNormalShockTable(Console& console, WorkingState& state, float k) {
  runFunctionTable(console, state, kNormalShockTableKind, TableParameters{.k = k});
}

}  // namespace ventaro
