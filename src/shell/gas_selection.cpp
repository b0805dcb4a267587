#include "shell/gas_selection.hpp"

#include <array>
#include <functional>
#include <string_view>

#include "console/number_format.hpp"
#include "shell/gas_table.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// Every choice of gas sets the solvers' stopping tolerance again.
constexpr float kSolverTolerance = 0.00001f;

struct AirSystem {
  std::string_view description1;
  std::string_view description2;
  std::string_view unitsOfR;
  float R;
  float Gc;
};

constexpr std::array<AirSystem, 3> kAirSystems = {{
    {"Air, English Engineering units (lbf, lbm)", "    k = 1.4,   R = 53.34,   Gc = 32.174",
     "  (ft-lbf)/(lbm- R)", 53.34f, 32.174f},
    {"Air, English Engineering units (lbf, slug)", "    k = 1.4,   R = 1716,   Gc = 1.000",
     "  (ft-lbf)/(slug- R)", 1716.0f, 1.0f},
    {"Air, SI units", "    k = 1.4,   R = 286.8,   Gc = 1.000", "  (J/(kg- K)", 286.8f, 1.0f},
}};

void drawSelectionScreen(Console& console, const ColourScheme& colours) {
  usePair(console, colours, kPairMain);
  console.clearWindow();
  menuBanner(console, colours, kPairMain, 11, " Ventaro");
  console.lineEnd();
  console.printLine("This program calculates ideal-gas flow functions.");
  console.printLine("     Cp, Cv, & k are assummed constant.");
  console.lineEnd();
  console.printLine("Select a system:");
  console.lineEnd();
  console.printLine("    1)  AIR, English Engineering units (ft-lbf-lbm-sec),");
  console.lineEnd();
  console.printLine("    2)  AIR, English Gravitational units (ft-lbf-slug-sec),");
  console.lineEnd();
  console.printLine("    3)  AIR, `S`I units (m-N-kg-sec), or");
  console.lineEnd();
  console.printLine("    4)  Input k and R for a gas");
  console.lineEnd();
  console.printLine("    5)  Select properties from a table - also custom mixtures");
  console.lineEnd();
  usePair(console, colours, kPairExit);
  console.printLine("    E)  Exit ");
  usePair(console, colours, kPairMain);
  console.lineEnd();
  console.printLine("Please enter the number of your selection");
  const ColourPair& pair = colours.pair(kPairMain);
  console.setColour((pair.foreground & 15) + 16, pair.background);
  console.print("!");
  usePair(console, colours, kPairMain);
}

// Asks until `accepts` holds; a refusal sounds the bell and explains on the next line.
float askConstant(Console& console, std::string_view prompt,
                  const std::function<bool(float)>& accepts, std::string_view refusal) {
  for (;;) {
    const float value = console.readNumber(prompt, true);
    if (accepts(value)) return value;
    console.bell();
    console.printLine(refusal);
  }
}

void runUserGas(Console& console, WorkingState& state) {
  console.lineEnd();
  console.lineEnd();
  const float k = askConstant(
      console, "k (specific heat ratio) ", [](float v) { return v > 1.0f && v <= 1.7f; },
      "K is between 1 and 1.7 for all real gasses; please reenter.");
  console.lineEnd();
  const float R = askConstant(
      console, "R (gas constant for specific gas) ", [](float v) { return v > 0.0f; },
      "R is positive for all real gasses; please reenter.");
  console.lineEnd();
  const float Gc = askConstant(
      console, "G (from F=M*A/G,  lbm-32.174,  slug-1.00,  SI-1.00) ",
      [](float v) { return v > 0.0f; }, "G must be positive; please reenter.");
  selectUserGas(state, k, R, Gc);
}

}  // namespace

void selectAir(WorkingState& state, int system) {
  const AirSystem& air = kAirSystems.at(static_cast<std::size_t>(system - 1));
  state.gas.k = 1.4f;
  state.gas.R = air.R;
  state.gas.Gc = air.Gc;
  state.gas.description1 = air.description1;
  state.gas.description2 = air.description2;
  state.gas.unitsOfR = air.unitsOfR;
  state.tolerance = kSolverTolerance;
}

void selectUserGas(WorkingState& state, float k, float R, float Gc) {
  state.gas.k = k;
  state.gas.R = R;
  state.gas.Gc = Gc;
  state.gas.description1 = "User-defined gas";
  state.gas.description2 = "    K =" + formatNumberInText(k) + ",   R =" + formatNumberInText(R) +
                           ",   Gc =" + formatNumberInText(Gc);
  state.gas.unitsOfR = "(units not defined for user-defined gas)";
  state.tolerance = kSolverTolerance;
}

void selectTableGas(WorkingState& state, float k, float R, const std::string& name) {
  state.gas.k = k;
  state.gas.R = R;
  state.gas.Gc = 32.174f;
  state.gas.name = name;
  state.gas.description1 = "        " + name;
  state.gas.description2 = "   k =" + formatNumberInText(k) + ",  R =" + formatNumberInText(R);
  state.gas.unitsOfR = "  (ft-lbf)/(lbm- R)";
  state.tolerance = kSolverTolerance;
}

void runGasSelection(Console& console, WorkingState& state) {
  for (;;) {
    drawSelectionScreen(console, state.colours);
    const int key = upperKey(console.readKey());
    switch (key) {
      case '1':
      case '3':
        selectAir(state, key - '0');
        return;
      case '2':
      case kKeyEnter:
        selectAir(state, 2);
        return;
      case '4':
        runUserGas(console, state);
        return;
      case '5': {
        const TableChoice choice = runGasTable(console, state.colours);
        selectTableGas(state, choice.k, choice.R, choice.name);
        return;
      }
      case 'E':
        return;
      default:
        console.bell();
    }
  }
}

}  // namespace ventaro
