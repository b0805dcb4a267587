/*
 * Screen tests for the shell: main menu, reference pages, start-up, gas selection and the gas
 * table. Each test queues keys on ScreenTest's scripted backend and then calls a screen function,
 * directly when the keys lead it to return and otherwise through run. It then checks text rows,
 * cell colours, the console window or the WorkingState left behind. In the test colours, pair n is
 * foreground n on background n mod 8, as the probes in EntryColours rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/main_menu.hpp"
#include "console/number_format.hpp"
#include "shell/gas_selection.hpp"
#include "shell/gas_table.hpp"
#include "shell/info_screens.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

class MainMenuTest : public ScreenTest {};

TEST_F(MainMenuTest, RowsAndHeader) {
  run([&] { runMainMenu(console, state); });
  EXPECT_EQ(row(1), "         Wendrillo Ventaro");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(4), "        k = 1.4,   R = 53.34,   Gc = 32.174");
  EXPECT_EQ(row(5), "                   R has units of  (ft-lbf)/(lbm- R)");
  // The top edge is a corner, 73 horizontal lines and a corner, 75 columns in all.
  EXPECT_EQ(
      row(7), "┌" + std::string() + [] {
        std::string line;
        for (int i = 0; i < 73; ++i) line += "─";
        return line;
      }() + "┐");
  EXPECT_EQ(row(8), "│                                 MAIN MENU                               │");
  EXPECT_EQ(row(10), "│ 1. ISENTROPIC FLOW (area-1D)            P. PRANDTL-MEYER (2D)           │");
  EXPECT_EQ(row(14), "│ 5. ISOTHERMAL FLOW (heat & fric-1D)     E. Exit to DOS                  │");
  EXPECT_EQ(row(17), "│ 8. Generalized 1D Flow                                                  │");
  EXPECT_EQ(row(19), "Selection please!");
  EXPECT_EQ(console.border(), 9);
}

// Each entry stands in its colour pair; the blanks after a right entry take pair 1 except
// on the rows of W, C and E.
TEST_F(MainMenuTest, EntryColours) {
  run([&] { runMainMenu(console, state); });
  struct Probe {
    int row, col, pair;
  };
  for (const Probe& p :
       {Probe{10, 3, 4}, Probe{10, 45, 5}, Probe{11, 3, 6}, Probe{11, 45, 7}, Probe{11, 70, 7},
        Probe{16, 70, 1}, Probe{13, 45, 2}, Probe{13, 70, 2}, Probe{14, 70, 3}, Probe{15, 70, 1},
        Probe{17, 3, 14}, Probe{17, 38, 14}, Probe{8, 40, 1}}) {
    // A probe such as (17, 3, 14) expects foreground 14 and background 14 % 8 = 6.
    EXPECT_EQ(cell(p.row, p.col).fg, p.pair) << p.row << "," << p.col;
    EXPECT_EQ(cell(p.row, p.col).bg, p.pair % 8) << p.row << "," << p.col;
  }
  // The "!" blinks.
  EXPECT_EQ(cell(19, 17).fg, 1 + 16);
}

TEST_F(MainMenuTest, UnknownAndLowerCaseKeysRedraw) {
  // "9" and the lower-case "x" are not entries, and the menu shows its prompt again after them.
  keys.type("9x");
  run([&] { runMainMenu(console, state); });
  EXPECT_EQ(row(19), "Selection please!");
}

TEST_F(MainMenuTest, ExitClearsTheWholeConsole) {
  // The lower-case "e" exits, so runMainMenu returns without run. Twenty-four newlines mean
  // twenty-five blank rows, and the window bottom is back at 25.
  keys.type("e");
  runMainMenu(console, state);
  EXPECT_EQ(console.screen().text(), std::string(24, '\n'));
  EXPECT_EQ(console.windowBottom(), 25);
}

TEST_F(MainMenuTest, ReferencesThenMemoriesAgain) {
  // "R" opens the references, and the two blanks pass their two pages. The memory box is back at
  // row 23, and the window again ends at 22, above it. The frame character is three bytes in
  // UTF-8, hence substr(0, 3).
  keys.type("R  ");
  run([&] { runMainMenu(console, state); });
  EXPECT_EQ(row(19), "Selection please!");
  EXPECT_EQ(row(23).substr(0, 3), "║");
  EXPECT_EQ(console.windowBottom(), 22);
}

// Page 2 uses rows 1 to 24, so it needs the whole console.
TEST_F(MainMenuTest, ReferencePagesFillTheWholeConsole) {
  // The window is reset first, so the page can reach row 24.
  console.resetWindow();
  keys.type(" ");
  run([&] { showReferences(console, state.colours); });
  // find returns a byte offset. The left frame character is several bytes, so its size plus 31
  // lands on column 33.
  EXPECT_EQ(row(4).find("References"), std::string("│").size() + 31);  // column 33
  EXPECT_NE(row(17).find("Used for conical shocks"), std::string::npos);
  EXPECT_EQ(row(22).substr(0, 3), "└");
  EXPECT_EQ(row(24), "Press any key to continue");
  for (int r = 2; r <= 21; ++r) {
    // Rows 2 to 21 hold the same frame character code at column 74 and a blank at column 75.
    EXPECT_EQ(console.screen().at(r, 74).ch, 0xB3) << r;
    EXPECT_EQ(console.screen().at(r, 75).ch, ' ') << r;
  }
}

class StartUpTest : public ScreenTest {
 protected:
  std::filesystem::path dataDir() const {
    // The shipped data folder, which startUp reads the colour file from.
    return std::filesystem::path(VENTARO_SOURCE_DIR) / "data";
  }
};

// The about screen waits for its key before the memories and the main menu appear.
TEST_F(StartUpTest, AboutScreenThenMemoriesThenMenu) {
  // With no keys queued, start-up stops at the about screen, so the memory header is not yet on
  // screen.
  run([&] { startUp(console, dataDir()); });
  EXPECT_EQ(row(2), "│                            Wendrillo                                   │");
  EXPECT_EQ(row(24), "Press any key to continue");
  EXPECT_EQ(findRow("Mem 1/Mem 5"), 0);

  keys.type(" ");
  // A second start-up, this time with a key to pass the about screen. It shows all eight memories
  // at 0, takes pair 1 from the shipped colours and leaves the window at rows 1 to 22.
  WorkingState started = startUp(console, dataDir());
  EXPECT_EQ(row(23),
            "║  Mem 1/Mem 5     ║  Mem 2/Mem 6     ║  Mem 3/Mem 7      ║  Mem 4/Mem 8     ║");
  EXPECT_EQ(row(24),
            "║M1 =  0           ║M2 =  0           ║M3 =  0            ║M4 =  0           ║");
  EXPECT_EQ(row(25),
            "║M5 =  0           ║M6 =  0           ║M7 =  0            ║M8 =  0           ║");
  EXPECT_EQ(started.gas.description1, "Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(started.colours.pair(1).foreground, 15);
  EXPECT_EQ(console.windowTop(), 1);
  EXPECT_EQ(console.windowBottom(), 22);
}

TEST_F(StartUpTest, ChangedColourFileChangesTheMenu) {
  const auto dir = std::filesystem::temp_directory_path() / "ventaro-startup-colours";
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "scrnclrs.dat");
    // Pair 1 becomes 15 on 1 and pair 4 becomes 10 on 2. The fifteenth record is ignored.
    out << "15,1,main\n0,3,calc\n15,4,exit\n10,2,isentropic\n";
    for (int i = 5; i <= 14; ++i) out << "7,0,x\n";
    out << "1,1,ignored fifteenth\n";
  }
  const auto here = std::filesystem::current_path();
  // The working directory points at the folder so the file is found there. It is restored before
  // the menu is drawn.
  std::filesystem::current_path(dir);
  keys.type(" ");
  WorkingState started = startUp(console, dir);
  std::filesystem::current_path(here);
  run([&] { runMainMenu(console, started); });
  // Cell (8, 40) is drawn in pair 1 and cell (10, 3) in pair 4, the same cells EntryColours
  // probes.
  EXPECT_EQ(cell(8, 40).fg, 15);
  EXPECT_EQ(cell(8, 40).bg, 1);
  EXPECT_EQ(cell(10, 3).fg, 10);
  EXPECT_EQ(cell(10, 3).bg, 2);
}

class GasSelectionTest : public ScreenTest {};

TEST_F(GasSelectionTest, EnterSelectsSlugUnits) {
  // Enter picks slug units: R becomes 1716 and Gc becomes 1.
  keys.press(kKeyEnter);
  runGasSelection(console, state);
  EXPECT_EQ(state.gas.description1, "Air, English Engineering units (lbf, slug)");
  EXPECT_FLOAT_EQ(state.gas.R, 1716.0f);
  EXPECT_FLOAT_EQ(state.gas.Gc, 1.0f);
}

TEST_F(GasSelectionTest, ScreenTextsAndExit) {
  // "?" is unknown and rings one bell; "e" leaves with the gas unchanged.
  keys.type("?e");
  runGasSelection(console, state);
  EXPECT_EQ(keys.bells(), 1);
  EXPECT_EQ(row(1), "           Wendrillo Ventaro");
  EXPECT_EQ(row(12), "    3)  AIR, `S`I units (m-N-kg-sec), or");
  EXPECT_EQ(row(18), "    E)  Exit");
  EXPECT_EQ(cell(18, 6).fg, 3);
  EXPECT_EQ(row(21), "!");
  EXPECT_EQ(cell(21, 1).fg, 1 + 16);
  EXPECT_EQ(state.gas.description1, "Air, English Engineering units (lbf, lbm)");
}

TEST_F(GasSelectionTest, SiUnits) {
  keys.type("3");
  runGasSelection(console, state);
  EXPECT_EQ(state.gas.unitsOfR, "  (J/(kg- K)");
  EXPECT_FLOAT_EQ(state.gas.R, 286.8f);
}

TEST_F(GasSelectionTest, UserGasRefusalsAndHeader) {
  // Tolerance starts at 1 so the check below shows that choosing a user gas sets it to 0.00001.
  state.tolerance = 1.0f;
  keys.type("4");
  // The lines are k, then R, then Gc. k takes "1" and "1.71" as refusals before "1.7"; R refuses
  // "0" and "-3" before "2000"; Gc refuses "0" before "1". These five refusals give five bells.
  for (const char* line : {"1", "1.71", "1.7", "0", "-3", "2000", "0", "1"}) keys.typeLine(line);
  runGasSelection(console, state);
  EXPECT_EQ(keys.bells(), 5);
  EXPECT_FLOAT_EQ(state.gas.k, 1.7f);
  EXPECT_FLOAT_EQ(state.gas.R, 2000.0f);
  EXPECT_FLOAT_EQ(state.gas.Gc, 1.0f);
  EXPECT_FLOAT_EQ(state.tolerance, 0.00001f);
  EXPECT_EQ(state.gas.description1, "User-defined gas");
  EXPECT_EQ(state.gas.description2, "    K = 1.7,   R = 2000,   Gc = 1");
  EXPECT_EQ(state.gas.unitsOfR, "(units not defined for user-defined gas)");
  EXPECT_NE(findRow("K is between 1 and 1.7 for all real gasses; please reenter."), 0);
  EXPECT_NE(findRow("R is positive for all real gasses; please reenter."), 0);
  EXPECT_NE(findRow("G must be positive; please reenter."), 0);

  // The menu shows description1 indented, and unitsOfR follows "units of" with no blank between.
  run([&] { runMainMenu(console, state); });
  EXPECT_EQ(row(3), "    User-defined gas");
  EXPECT_EQ(row(5), "                   R has units of(units not defined for user-defined gas)");
}

class GasTableTest : public ScreenTest {};

TEST_F(GasTableTest, AirFromTheTable) {
  // One component, gas 2, then a key to continue. R is 1545.4 divided by the molecular weight,
  // 28.966 for this gas.
  keys.typeLine("1");
  keys.typeLine("2");
  keys.type(" ");
  const TableChoice choice = runGasTable(console, state.colours);
  EXPECT_EQ(choice.name, "Air");
  EXPECT_FLOAT_EQ(choice.k, 1.4f);
  EXPECT_FLOAT_EQ(choice.R, 1545.4f / 28.966f);
  EXPECT_EQ(row(21).substr(0, 43), "Values for Air are; k =  1.4  and MW =  28.");
}

TEST_F(GasTableTest, TableScreen) {
  run([&] { runGasTable(console, state.colours); });
  EXPECT_EQ(row(1), "              Wendrillo Gas Properties Calculator");
  EXPECT_EQ(row(4), "│ 1   Acetylene          15   Deuterium           29   Hydrogen cloride  │");
  EXPECT_EQ(row(17), "│ 14   Chlorine          28   Hydrogen            42   Xenon             │");
  EXPECT_EQ(row(19), "  Remember the assumption of a perfect gas with constant Cp and Cv");
  EXPECT_EQ(row(21), "How many components in your mixture (1 is OK) ?");
}

TEST_F(GasTableTest, HeliumArgonMixture) {
  // Two components named HeAr: gas 27 at fraction 0.5, then gas 4, whose fraction is not asked. k
  // = 0.5 × 1.66 + 0.5 × 1.67 = 1.665 and MW = 21.9753, so R = 1545.4 / 21.9753 ≈ 70.3.
  keys.typeLine("2");
  keys.typeLine("HeAr");
  keys.typeLine("27");
  keys.typeLine("0.5");
  keys.typeLine("4");
  keys.type(" ");
  const TableChoice choice = runGasTable(console, state.colours);
  const float k = 0.5f * 1.66f + 0.5f * 1.67f;
  const float mw = 0.5f * 4.0026f + 0.5f * 39.948f;
  EXPECT_EQ(choice.name, "HeAr");
  EXPECT_FLOAT_EQ(choice.k, k);
  EXPECT_FLOAT_EQ(choice.R, 1545.4f / mw);
  EXPECT_NEAR(choice.R, 70.3f, 0.05f);
}

// Out-of-range gas numbers and counts are refused with a message and asked again.
TEST_F(GasTableTest, RefusalsOfCountsAndGasNumbers) {
  // The counts "0" and "1.5" are refused, each followed by a key, and "1" is taken. The gas
  // numbers "0", "43" and "-1" are refused the same way, and "2.4" is taken, giving Air as gas 2
  // does.
  for (const char* line : {"0", "1.5", "1", "0", "43", "-1", "2.4"}) {
    keys.typeLine(line);
    if (std::string(line) != "1" && std::string(line) != "2.4") keys.type(" ");
  }
  keys.type(" ");
  const TableChoice choice = runGasTable(console, state.colours);
  EXPECT_EQ(choice.name, "Air");
}

TEST_F(GasTableTest, FractionsThatOverflowTheTotalAreTakenBack) {
  // Three components: each fraction must be below 1 and the running total must not exceed 1.001.
  // The last gas takes 1 − (0.7 + 0.2) = 0.1.
  keys.typeLine("3");
  keys.typeLine("mix");
  keys.typeLine("36");  // nitrogen
  keys.typeLine("0.7");
  keys.typeLine("38");  // oxygen
  keys.typeLine("1");   // refused: not below 1
  keys.type(" ");
  keys.typeLine("0.7");  // refused: total above 1.001
  keys.type(" ");
  keys.typeLine("0.2");
  keys.typeLine("4");  // argon takes the rest
  keys.type(" ");
  const TableChoice choice = runGasTable(console, state.colours);
  float sumK = 0.0f, sumMW = 0.0f;
  sumK += 0.7f * 1.4f;
  sumMW += 0.7f * 28.0134f;
  sumK += 0.2f * 1.4f;
  sumMW += 0.2f * 31.9988f;
  const float rest = 1.0f - (0.7f + 0.2f);
  sumK += rest * 1.67f;
  sumMW += rest * 39.948f;
  EXPECT_NEAR(choice.k, sumK, 1e-5f);
  EXPECT_NEAR(choice.R, 1545.4f / sumMW, 1e-3f);
  EXPECT_NEAR(rest, 0.1f, 1e-6f);
}

TEST_F(GasTableTest, TableGasKeepsEnglishUnits) {
  // SI units are chosen first, so the checks show that a table gas brings back Gc = 32.174 and the
  // English units of R. Its description2 formats R = 1545.4 / 4.0026 with formatNumberInText.
  selectAir(state, 3);
  keys.type("5");
  keys.typeLine("1");
  keys.typeLine("27");
  keys.type(" ");
  runGasSelection(console, state);
  EXPECT_FLOAT_EQ(state.gas.Gc, 32.174f);
  EXPECT_EQ(state.gas.unitsOfR, "  (ft-lbf)/(lbm- R)");
  EXPECT_EQ(state.gas.description1, "        Helium");
  EXPECT_EQ(state.gas.description2, "   k = 1.66,  R =" + formatNumberInText(1545.4f / 4.0026f));
}

}  // namespace
}  // namespace ventaro
