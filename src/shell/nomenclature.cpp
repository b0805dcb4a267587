/*
 * Draws one calculator's nomenclature page from a NomenclatureScreen description: the banner, then
 * the intro lines in the colour chosen by IntroColour. Each symbol row follows, with its optional
 * second text at column 40, then the requested blank rows and a wait for a key.
 */
#include "shell/nomenclature.hpp"

#include "shell/screen.hpp"

namespace ventaro {

void showNomenclature(Console& console, const ColourScheme& colours,
                      const NomenclatureScreen& screen) {
  usePair(console, colours, screen.pair);
  console.clearWindow();
  menuBanner(console, colours, screen.pair, screen.blanksBeforeMaker, screen.title);
  console.lineEnd();
  // Every intro choice except mainPair keeps the screen pair's background; mainPair also takes
  // pair 1's background.
  const int background = colours.pair(screen.pair).background;
  switch (screen.introColour) {
    case IntroColour::screenPair:
      break;
    case IntroColour::mainPairForeground:
      console.setColour(colours.pair(kPairMain).foreground, background);
      break;
    case IntroColour::blueForeground:
      console.setColour(1, background);
      break;
    case IntroColour::mainPair:
      usePair(console, colours, kPairMain);
      break;
  }
  for (const std::string& line : screen.intro) console.printLine(line);
  // Returns to the screen's pair so the symbol rows and the prompt are not drawn in the intro
  // colour.
  usePair(console, colours, screen.pair);
  console.lineEnd();
  for (const NomenclatureRow& row : screen.rows) {
    console.print(row.left);
    if (!row.right.empty()) {
      console.tab(40);
      console.print(row.right);
    }
    console.lineEnd();
  }
  for (int i = 0; i < screen.emptyRowsBeforePrompt; ++i) console.lineEnd();
  console.print("press any key to continue");
  console.readKey();
}

}  // namespace ventaro
