/*
 * Builds the main menu as a table: eight rows, each pairing a left entry and a right entry, each
 * entry holding its key, its display text, its colour pair, the screen function it opens and, on
 * some entries, an extra flag. The table is built once and shared. runMainMenu passes it to the
 * shell's general menu loop, so adding or moving an entry means editing only this table.
 */
#include "app/main_menu.hpp"

#include "flow1d/fanno_screens.hpp"
#include "flow1d/generalized_flow_screens.hpp"
#include "flow1d/isentropic_screens.hpp"
#include "flow1d/isothermal_screens.hpp"
#include "flow1d/mass_injection_screens.hpp"
#include "flow1d/normal_shock_screens.hpp"
#include "flow1d/rayleigh_screens.hpp"
#include "flow2d/conical_shock_screens.hpp"
#include "flow2d/oblique_shock_screens.hpp"
#include "flow2d/prandtl_meyer_screens.hpp"
#include "services/arithmetic_calculator.hpp"
#include "shell/gas_selection.hpp"
#include "shell/screen.hpp"
#include "simulator/flow_simulator_screens.hpp"

namespace ventaro {

// A function-local static is built on the first call and returned by reference, so every caller
// sees the same table. The last right entry has key 0, no function and a blank text, which keeps
// the eight rows two entries wide.
const MainMenu& mainMenu() {
  // Texts carry their own blanks: the trailing blanks of some take their entry's colours.
  static const MainMenu menu = {
      {{'1', " 1. ISENTROPIC FLOW (area-1D)", kPairIsentropic, runIsentropicCalculator},
       {'P', "   P. PRANDTL-MEYER (2D)           ", kPairPrandtlMeyer, runPrandtlMeyerCalculator}},
      {{'2', " 2. NORMAL SHOCK (1D)", kPairNormalShock, runNormalShockCalculator},
       {'W', "   W. WEDGE OBLIQUE (2D)", kPairWedge, runWedgeObliqueCalculator, true}},
      {{'3', " 3. FANNO LINE (friction-1D)", kPairFanno, runFannoCalculator},
       {'T', "   T. CONICAL SHOCK (2D)           ", kPairConical, runConicalShockCalculator}},
      {{'4', " 4. RAYLEIGH LINE (heat-1D)", kPairRayleigh, runRayleighCalculator},
       {'C', "   C. Arithmetic Calculator", kPairCalculator, runArithmeticCalculator, true}},
      {{'5', " 5. ISOTHERMAL FLOW (heat & fric-1D)", kPairIsothermal, runIsothermalCalculator},
       {'E', "   E. Exit to DOS                 ", kPairExit, nullptr, true}},
      {{'6', " 6. MASS INJECTION (1D)              ", kPairInjection, runMassInjectionCalculator},
       {'G', "   G. Change Gas", kPairMain, runGasSelection}},
      {{'7', " 7. FLOW SIMULATOR (1D)              ", kPairSimulator, runFlowSimulator},
       {'R', "   R. List References", kPairMain, openReferences}},
      {{'8', " 8. Generalized 1D Flow              ", kPairGeneralized,
        runGeneralizedFlowCalculator},
       {0, "       ", kPairMain, nullptr}},
  };
  return menu;
}

void runMainMenu(Console& console, WorkingState& state) {
  // Forwards to the overload that takes an explicit table.
  runMainMenu(console, state, mainMenu());
}

}  // namespace ventaro
