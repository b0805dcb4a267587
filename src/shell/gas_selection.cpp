#include "shell/gas_selection.hpp"

#include <array>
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

// One way a typed constant is refused, and the message that says so.
struct ConstantLimit {
  bool (*refuses)(float value);
  std::string_view message;
};

// A typed constant of the user-defined gas: its prompt and the limits it must meet.
struct ConstantEntry {
  std::string_view prompt;
  std::array<ConstantLimit, 2> limits;
};

// R and Gc each stay within [1E-10, 1E+10]. Then R/Gc, k Gc/R and k R Gc lie within about
// [1E-20, 2E+20] for every admissible k, their square roots within [1E-10, 2E+10], and the
// mass flows and speeds of sound built on them keep nearly all of single precision's range
// (1E-38 to 3E+38) for the Mach number, pressure and temperature factors.
constexpr float kSmallestConstant = 1.0e-10f;
constexpr float kLargestConstant = 1.0e10f;
bool outsideConstantRange(float v) {
  return v > 0.0f && (v < kSmallestConstant || v > kLargestConstant);
}

// k closer to 1 is refused: k/(k-1) would pass 1000, and the powers of (1 + (k-1)/2 M^2) raised
// to it lose their digits in single precision.
constexpr float kSmallestK = 1.001f;

constexpr std::array<ConstantEntry, 3> kConstantEntries = {{
    {"k (specific heat ratio) ",
     {{{[](float v) { return !(v > 1.0f && v <= 1.7f); },
        "K is between 1 and 1.7 for all real gasses; please reenter."},
       {[](float v) { return v < kSmallestK; }, "K must be at least 1.001; please reenter."}}}},
    {"R (gas constant for specific gas) ",
     {{{[](float v) { return !(v > 0.0f); }, "R is positive for all real gasses; please reenter."},
       {outsideConstantRange, "R must be between 1E-10 and 1E+10; please reenter."}}}},
    {"G (from F=M*A/G,  lbm-32.174,  slug-1.00,  SI-1.00) ",
     {{{[](float v) { return !(v > 0.0f); }, "G must be positive; please reenter."},
       {outsideConstantRange, "G must be between 1E-10 and 1E+10; please reenter."}}}},
}};

// Asks until no limit refuses the value; a refusal sounds the bell and explains on the next
// line.
float askConstant(Console& console, const ConstantEntry& entry) {
  for (;;) {
    const float value = console.readNumber(entry.prompt, true);
    const ConstantLimit* broken = nullptr;
    for (const ConstantLimit& limit : entry.limits) {
      if (limit.refuses(value)) {
        broken = &limit;
        break;
      }
    }
    if (broken == nullptr) return value;
    console.bell();
    console.printLineOver(broken->message);
  }
}

void runUserGas(Console& console, WorkingState& state) {
  console.lineEnd();
  console.lineEnd();
  const float k = askConstant(console, kConstantEntries[0]);
  console.lineEnd();
  const float R = askConstant(console, kConstantEntries[1]);
  console.lineEnd();
  const float Gc = askConstant(console, kConstantEntries[2]);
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
