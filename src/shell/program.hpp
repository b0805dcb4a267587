#pragma once
// Start-up and the main menu: the program's entry once a console exists.
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// Start-up in order: significant figures, clear the console, the colour file (looked for here,
// then in `programDirectory`), the about screen, memories cleared and shown, the default gas.
// Throws StartupError when the colour file is missing or short.
WorkingState startUp(Console& console, const std::filesystem::path& programDirectory);

using ScreenProcedure = std::function<void(Console&, WorkingState&)>;

// One entry of the main menu: the key that opens it, its text, its colour pair (set before
// its screen runs) and its screen. An entry without a screen says so when chosen; an entry
// with key 0 is blank filler.
struct MainMenuEntry {
  int key = 0;
  std::string_view text;
  int pair = 1;
  ScreenProcedure action;
  bool trailInPair = false;  // the blanks up to the right edge take this entry's pair
};

// A row of the menu box: an entry on the left and one from column 40.
struct MainMenuRow {
  MainMenuEntry left;
  MainMenuEntry right;
};

using MainMenu = std::vector<MainMenuRow>;

// The main menu until "E", which clears the whole console.
void runMainMenu(Console& console, WorkingState& state, const MainMenu& menu);

// The main menu's screen only.
void drawMainMenu(Console& console, const WorkingState& state, const MainMenu& menu);

// "R": the references on the whole console, then the memory display again.
void openReferences(Console& console, WorkingState& state);

}  // namespace ventaro
