#pragma once
#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The about screen, shown once at start-up; waits for a key.
void showAbout(Console& console, const ColourScheme& colours);
// The references, two pages; each waits for a key. Needs the whole console as text window.
void showReferences(Console& console, const ColourScheme& colours);

}  // namespace ventaro
