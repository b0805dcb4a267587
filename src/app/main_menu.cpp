#include "app/main_menu.hpp"

#include "flow1d/isentropic_screens.hpp"
#include "flow1d/normal_shock_screens.hpp"
#include "services/arithmetic_calculator.hpp"
#include "shell/gas_selection.hpp"
#include "shell/screen.hpp"

namespace ventaro {

const MainMenu& mainMenu() {
  // Texts carry their own blanks: the trailing blanks of some take their entry's colours.
  static const MainMenu menu = {
      {{'1', " 1. ISENTROPIC FLOW (area-1D)", kPairIsentropic, runIsentropicCalculator},
       {'P', "   P. PRANDTL-MEYER (2D)           ", kPairPrandtlMeyer, nullptr}},
      {{'2', " 2. NORMAL SHOCK (1D)", kPairNormalShock, runNormalShockCalculator},
       {'W', "   W. WEDGE OBLIQUE (2D)", kPairWedge, nullptr, true}},
      {{'3', " 3. FANNO LINE (friction-1D)", kPairFanno, nullptr},
       {'T', "   T. CONICAL SHOCK (2D)           ", kPairConical, nullptr}},
      {{'4', " 4. RAYLEIGH LINE (heat-1D)", kPairRayleigh, nullptr},
       {'C', "   C. Arithmetic Calculator", kPairCalculator, runArithmeticCalculator, true}},
      {{'5', " 5. ISOTHERMAL FLOW (heat & fric-1D)", kPairIsothermal, nullptr},
       {'E', "   E. Exit to DOS                 ", kPairExit, nullptr, true}},
      {{'6', " 6. MASS INJECTION (1D)              ", kPairInjection, nullptr},
       {'G', "   G. Change Gas", kPairMain, runGasSelection}},
      {{'7', " 7. FLOW SIMULATOR (1D)              ", kPairSimulator, nullptr},
       {'R', "   R. List References", kPairMain, openReferences}},
      {{'8', " 8. Generalized 1D Flow              ", kPairGeneralized, nullptr},
       {0, "       ", kPairMain, nullptr}},
  };
  return menu;
}

void runMainMenu(Console& console, WorkingState& state) {
  runMainMenu(console, state, mainMenu());
}

}  // namespace ventaro
