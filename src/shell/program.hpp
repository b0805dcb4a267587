#pragma once
// Start-up and the main menu: the program's entry once a console exists.
#include <filesystem>

#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// Start-up in order: significant figures, clear the console, the colour file (looked for here,
// then in `programDirectory`), the about screen, memories cleared and shown, the default gas.
// Throws StartupError when the colour file is missing or short.
WorkingState startUp(Console& console, const std::filesystem::path& programDirectory);

// The main menu until "E", which clears the whole console.
void runMainMenu(Console& console, WorkingState& state);

// The main menu's screen only.
void drawMainMenu(Console& console, const WorkingState& state);

}  // namespace ventaro
