#pragma once
// The main menu's table: every key of the menu with its text, colour pair and screen. The one
// place where the shell meets the calculators it opens.
#include "console/console.hpp"
#include "shell/program.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The eight rows of the main menu box.
const MainMenu& mainMenu();

// The main menu with its table, until "E".
void runMainMenu(Console& console, WorkingState& state);

}  // namespace ventaro
