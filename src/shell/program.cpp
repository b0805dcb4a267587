#include "shell/program.hpp"

#include <array>
#include <string_view>

#include "flow1d/isentropic_screens.hpp"
#include "flow1d/normal_shock_screens.hpp"
#include "services/arithmetic_calculator.hpp"
#include "services/results.hpp"
#include "shell/colour_file.hpp"
#include "shell/gas_selection.hpp"
#include "shell/info_screens.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr int kMenuWidth = 75;
constexpr int kBorderColour = 9;

struct MenuRow {
  std::string_view left;
  int leftPair;
  std::string_view right;
  int rightPair;
  bool trailInRightPair;  // the blanks up to the right edge take the right entry's pair
};

constexpr std::array<MenuRow, 8> kMenuRows = {{
    {" 1. ISENTROPIC FLOW (area-1D)", kPairIsentropic, "   P. PRANDTL-MEYER (2D)           ",
     kPairPrandtlMeyer, false},
    {" 2. NORMAL SHOCK (1D)", kPairNormalShock, "   W. WEDGE OBLIQUE (2D)", kPairWedge, true},
    {" 3. FANNO LINE (friction-1D)", kPairFanno, "   T. CONICAL SHOCK (2D)           ",
     kPairConical, false},
    {" 4. RAYLEIGH LINE (heat-1D)", kPairRayleigh, "   C. Arithmetic Calculator", kPairCalculator,
     true},
    {" 5. ISOTHERMAL FLOW (heat & fric-1D)", kPairIsothermal, "   E. Exit to DOS                 ",
     kPairExit, true},
    {" 6. MASS INJECTION (1D)              ", kPairInjection, "   G. Change Gas", kPairMain, false},
    {" 7. FLOW SIMULATOR (1D)              ", kPairSimulator, "   R. List References", kPairMain,
     false},
    {" 8. Generalized 1D Flow              ", kPairGeneralized, "       ", kPairMain, false},
}};

using ScreenProcedure = void (*)(Console&, WorkingState&);

// What each main-menu key opens, and the colour pair set before it runs.
struct MenuAction {
  int key;
  int pair;
  ScreenProcedure run;
};

void openReferences(Console& console, WorkingState& state) {
  console.resetWindow();
  showReferences(console, state.colours);
  showMemories(console, state);
}

const std::array<MenuAction, 5> kMenuActions = {{
    {'1', kPairIsentropic, runIsentropicCalculator},
    {'2', kPairNormalShock, runNormalShockCalculator},
    {'C', kPairMain, runArithmeticCalculator},
    {'G', kPairMain, runGasSelection},
    {'R', kPairMain, openReferences},
}};

}  // namespace

WorkingState startUp(Console& console, const std::filesystem::path& programDirectory) {
  WorkingState state;
  state.significantFigures = 5;
  console.resetWindow();
  console.clearWindow();
  state.colours = loadColourScheme(programDirectory);
  showAbout(console, state.colours);
  state.memories.clear();
  showMemories(console, state);
  selectAir(state, 1);
  return state;
}

void drawMainMenu(Console& console, const WorkingState& state) {
  const ColourScheme& colours = state.colours;
  usePair(console, colours, kPairMain);
  console.setBorder(kBorderColour);
  console.clearWindow();
  menuBanner(console, colours, kPairMain, 9, " Ventaro");
  console.lineEnd();
  headerLines(console, state.gas);
  console.lineEnd();
  boxTop(console, kMenuWidth);
  boxTextRow(console, kMenuWidth, 11, "                        MAIN MENU");
  boxTextRow(console, kMenuWidth, 2, "");
  for (const MenuRow& row : kMenuRows) {
    boxRowStart(console);
    usePair(console, colours, row.leftPair);
    console.print(row.left);
    console.tab(40);
    usePair(console, colours, row.rightPair);
    console.print(row.right);
    if (!row.trailInRightPair) usePair(console, colours, kPairMain);
    console.tab(kMenuWidth);
    usePair(console, colours, kPairMain);
    console.printLine(std::string(1, cp437::kVertical));
  }
  boxBottom(console, kMenuWidth);
}

void runMainMenu(Console& console, WorkingState& state) {
  for (;;) {
    drawMainMenu(console, state);
    const int key = menuSelection(console, state.colours, kPairMain);
    if (key == 'E') {
      console.resetWindow();
      console.clearWindow();
      return;
    }
    for (const MenuAction& action : kMenuActions) {
      if (action.key != key) continue;
      usePair(console, state.colours, action.pair);
      action.run(console, state);
      break;
    }
  }
}

}  // namespace ventaro
