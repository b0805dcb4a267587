#pragma once
// The nomenclature screens of the calculators: a banner, a few lines that say what the model
// describes, the symbols in one or two columns, and a wait for a key.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

struct NomenclatureRow {
  std::string left;
  std::string right;  // at column 40; none when empty
};

enum class IntroColour {
  screenPair,          // the screen's own pair
  mainPairForeground,  // pair 1's foreground on the screen's background
  blueForeground,      // colour 1 on the screen's background
  mainPair,            // pair 1, foreground and background
};

struct NomenclatureScreen {
  int pair = 1;
  int blanksBeforeMaker = 0;  // the banner's leading blanks
  std::string title;          // follows the maker's name; begins with a blank
  IntroColour introColour = IntroColour::screenPair;
  std::vector<std::string> intro;
  std::vector<NomenclatureRow> rows;
  int emptyRowsBeforePrompt = 1;
};

// Clears the window, draws the screen and waits for a key.
void showNomenclature(Console& console, const ColourScheme& colours,
                      const NomenclatureScreen& screen);

}  // namespace ventaro
