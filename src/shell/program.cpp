/*
 * Runs start-up and the main menu loop. startUp builds the WorkingState and loads the colour
 * scheme before the first screen, then shows the about page and the memories and selects the
 * default gas. runMainMenu redraws the whole menu after every key, gives each matching entry its
 * colour pair and then its action, and returns only on E.
 */
#include "shell/program.hpp"

#include <array>
#include <string_view>

#include "services/results.hpp"
#include "shell/colour_file.hpp"
#include "shell/gas_selection.hpp"
#include "shell/info_screens.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

constexpr int kMenuWidth = 75;
constexpr int kBorderColour = 9;

// A main-menu key that has no screen yet says so in one line and waits for one key.
void notYetAvailable(Console& console, const WorkingState& state, const MainMenuEntry& entry) {
  usePair(console, state.colours, kPairMain);
  console.lineEnd();
  hintLine(console, state.colours, kPairMain,
           " This calculator is not available yet - press any key");
  (void)entry;
  console.readKey();
}

}  // namespace

WorkingState startUp(Console& console, const std::filesystem::path& programDirectory) {
  WorkingState state;
  state.significantFigures = 5;
  console.resetWindow();
  console.clearWindow();
  // The colours are read before anything is drawn, because the about page already uses pair 1.
  state.colours = loadColourScheme(programDirectory);
  showAbout(console, state.colours);
  // Leaves every memory at zero with labels M1 to M8 before the memory display first shows them.
  state.memories.clear();
  showMemories(console, state);
  selectAir(state, 1);
  return state;
}

void drawMainMenu(Console& console, const WorkingState& state, const MainMenu& menu) {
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
  for (const MainMenuRow& row : menu) {
    boxRowStart(console);
    usePair(console, colours, row.left.pair);
    console.print(row.left.text);
    console.tab(40);
    usePair(console, colours, row.right.pair);
    console.print(row.right.text);
    // Without trailInPair, the blanks that tab writes up to the right edge are in the main pair;
    // with it, they keep the entry's pair.
    if (!row.right.trailInPair) usePair(console, colours, kPairMain);
    console.tab(kMenuWidth);
    // The closing bar is always drawn in the main pair.
    usePair(console, colours, kPairMain);
    console.printLine(std::string(1, cp437::kVertical));
  }
  boxBottom(console, kMenuWidth);
}

void runMainMenu(Console& console, WorkingState& state, const MainMenu& menu) {
  for (;;) {
    drawMainMenu(console, state, menu);
    const int key = menuSelection(console, state.colours, kPairMain);
    // menuSelection upper-cases the key, so e exits too; the window is reset and the whole console
    // cleared before returning.
    if (key == 'E') {
      console.resetWindow();
      console.clearWindow();
      return;
    }
    for (const MainMenuRow& row : menu) {
      for (const MainMenuEntry* entry : {&row.left, &row.right}) {
        // Key 0 marks filler that no keypress can match; every entry whose key matches runs, then
        // the outer loop redraws the menu.
        if (entry->key == 0 || entry->key != key) continue;
        usePair(console, state.colours, entry->pair);
        // An entry without an action shows the one-line notice instead of a screen.
        if (entry->action)
          entry->action(console, state);
        else
          notYetAvailable(console, state, *entry);
      }
    }
  }
}

void openReferences(Console& console, WorkingState& state) {
  // The whole console becomes the text window first; the memory display is redrawn once the
  // reference pages are done.
  console.resetWindow();
  showReferences(console, state.colours);
  showMemories(console, state);
}

}  // namespace ventaro
