#pragma once
// What every screen shares: the banner line, the header lines, boxes, the menu prompt, hint
// lines and colour pairs. Calculators read as a title, rows and prompts on top of these.
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

// The maker's name, always written in light grey on red.
inline constexpr std::string_view kMakerName = "Wendrillo";
inline constexpr int kMakerForeground = 7;
inline constexpr int kMakerBackground = 4;
// Range hints and one-line warnings: yellow on red.
inline constexpr int kHintForeground = 14;
inline constexpr int kHintBackground = 4;
// Titles inside boxes are bright white on the screen's background.
inline constexpr int kTitleForeground = 15;

// The square-root sign followed by "(To)", used in the mass-flow labels.
inline const std::string kRootTo = std::string(1, cp437::kSquareRoot) + "(To)";
// The impulse-function ratio τ/τ*.
inline const std::string kImpulseText =
    std::string(1, cp437::kTau) + "/" + std::string(1, cp437::kTau) + "*";

// Colour pair numbers of the colour scheme.
enum Pair : int {
  kPairMain = 1,
  kPairCalculator = 2,
  kPairExit = 3,
  kPairIsentropic = 4,
  kPairPrandtlMeyer = 5,
  kPairNormalShock = 6,
  kPairWedge = 7,
  kPairFanno = 8,
  kPairConical = 9,
  kPairRayleigh = 10,
  kPairIsothermal = 11,
  kPairInjection = 12,
  kPairSimulator = 13,
  kPairGeneralized = 14,
};

void usePair(Console& console, const ColourScheme& colours, int pair);
// The pair's foreground on another background (box titles, reversed statements...).
void useForegroundOn(Console& console, int foreground, int background);

// The maker's name in light grey on red, then back to the pair.
void printMaker(Console& console, const ColourScheme& colours, int pair,
                std::string_view makerText = kMakerName);

// Menu banner: `blanks` blanks, the maker's name, then the title (which begins with a blank) in
// the pair, and a line end.
void menuBanner(Console& console, const ColourScheme& colours, int pair, int blanks,
                std::string_view title);
// Entry and result banner: the maker's name and a blank at row 1, column 1, then the title at
// column 18 in the pair, and a line end.
void entryBanner(Console& console, const ColourScheme& colours, int pair, std::string_view title);

// The three header lines: description1 and description2 at column 5, then "R has units of" and
// the units at column 20.
void headerLines(Console& console, const GasModel& gas);

// Box edges from column 1 to column `width`; tees at the given columns.
void boxTop(Console& console, int width, std::initializer_list<int> tees = {});
void boxBottom(Console& console, int width, std::initializer_list<int> tees = {});
void boxRule(Console& console, int width, std::initializer_list<int> tees = {});
// An inner row: the left bar, then the caller writes its content; rowEnd tabs to the last
// column and closes the row.
void boxRowStart(Console& console);
void boxRowEnd(Console& console, int width);
// Moves to a column of the current row: a tab, or, when the cursor is already past it (a long
// text), straight back to it, so a row never spills onto the next one.
void columnAt(Console& console, int column);
// A bar at a column (a column divider inside a row); always at that column.
void barAt(Console& console, int column);
// A whole inner row holding one text at a column.
void boxTextRow(Console& console, int width, int column, std::string_view text);
// The title row of a box: the text at a column in bright white on the pair's background.
void boxTitleRow(Console& console, const ColourScheme& colours, int pair, int width, int column,
                 std::string_view text);

// "Selection please", a blinking "!", a line end, then one key, upper-cased (unless the menu
// tells upper from lower case).
int menuSelection(Console& console, const ColourScheme& colours, int pair, bool upperCase = true);

// A range hint or warning line in yellow on red, then back to the pair.
void hintLine(Console& console, const ColourScheme& colours, int pair, std::string_view text);

// Letters a-z upper-cased; other keys unchanged.
int upperKey(int key);

}  // namespace ventaro
