#pragma once
// The whole program behind main(): picks the back end, runs start-up and the main menu, and
// turns the ways a run can end into an exit status.
#include <filesystem>

#include "console/console.hpp"

namespace ventaro {

// Runs the program on a console; returns the exit status. Start-up failures are reported on
// standard error with a non-zero status; the end of input ends the run normally.
int runOnConsole(Console& console, const std::filesystem::path& programDirectory);

// main(): a terminal when standard input is one, otherwise headless on stdin/stdout.
int runApplication(const char* argv0);

}  // namespace ventaro
