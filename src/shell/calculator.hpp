#pragma once
// One skeleton for every calculator: a calculator is a description (its pair, its menu, its
// given-quantity options, its extra keys, its nomenclature and its table) run by one routine
// that draws the menu, reads a key and dispatches it, until "E".
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "services/entry.hpp"
#include "shell/nomenclature.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

using ScreenAction = std::function<void(Console&, WorkingState&)>;

// ---- The menu ----

// One entry of a menu row: its text at a column, in the foreground of one colour pair on the
// background of another (both the calculator's own pair unless stated).
struct MenuCell {
  int column = 9;
  std::string text;
  int foregroundPair = 0;  // 0: the calculator's pair
  int backgroundPair = 0;  // 0: the calculator's pair
};

struct MenuRow {
  std::vector<MenuCell> cells;
};

// How row 1 of a menu reads.
enum class BannerForm {
  menu,   // blanks, the maker's name, then the title in the pair
  entry,  // the maker's name and a blank from column 1, the title at column 18
};

struct MenuLayout {
  BannerForm bannerForm = BannerForm::menu;
  int bannerBlanks = 0;
  std::string bannerTitle;  // the menu form's title begins with a blank
  bool headerLines = true;  // the gas's three header lines after one empty row
  bool unitsLine = true;    // the third of them ("R has units of"); some menus leave it out
  // Drawn after that empty row instead of the three header lines, where a menu has its own.
  std::function<void(Console&, const WorkingState&)> header;
  int emptyLinesAfterHeader = 0;
  // Lines of the calculator's own between the header and the box (the injection model).
  std::vector<std::string> linesBeforeBox;
  int width = 65;
  std::string boxTitle;  // the first inner row, from column 2, in bright white
  int emptyRowsAfterTitle = 1;
  std::vector<MenuRow> rows;
  int emptyRowsAfterRows = 0;
  bool emptyLineBeforeSelection = false;
  // Keys are upper-cased before they are compared; a menu that tells case apart lists both
  // cases of its own keys (E, L, F and C are taken in either case).
  bool upperCaseKeys = true;
};

// One row of the usual two-column menu: an option on the left, a key of the calculator's own
// (C, E, F, L or another) on the right. Either text may be empty, and is then left out.
struct TwoColumnEntry {
  std::string left;
  std::string right;
  int rightPair = 0;        // the pair the right entry is written in; 0: the calculator's
  int rightBackground = 0;  // where it differs, the pair whose background it takes
};

// Appends the entries as rows, the left texts at `leftColumn`, the right ones at `rightColumn`.
void addTwoColumnRows(MenuLayout& layout, int leftColumn, int rightColumn,
                      const std::vector<TwoColumnEntry>& entries);

// Draws the menu in the pair (clearing the window first), then "Selection please!" and one
// key, upper-cased.
int drawCalculatorMenu(Console& console, const WorkingState& state, int pair,
                       const MenuLayout& layout);

// ---- Given-quantity options ----

// What a menu key that gives a quantity does: its entry screen, the one solve that turns the
// value into Mach numbers (or refuses it), and the result screen that shows them.
struct EntryOption {
  int key = 0;
  std::string symbol;  // the given quantity as failure messages name it
  EntryScreen entry;
  EntrySolve solve;
  // A value above this is answered with `warning`, shown on the way to the result screen.
  float warnAbove = std::numeric_limits<float>::infinity();
  std::string warning;
  // The result screen; unset: the calculator's own.
  std::function<void(Console&, WorkingState&, float value, const EntryAnswer&)> show;
};

// A key of a calculator's menu with a screen of its own (the nozzles, the speed of sound).
struct ExtraKey {
  int key = 0;
  ScreenAction run;
};

struct CalculatorDescription {
  int pair = 1;
  MenuLayout menu;
  // The options for the state as it stands (limits and hints may depend on the gas). Built
  // each time the menu is left for an option.
  std::function<std::vector<EntryOption>(const WorkingState&)> options;
  // The menu as it stands each time it is drawn, for a calculator whose menu shows state of
  // its own (a model, coefficients); unset: `menu`.
  std::function<MenuLayout()> currentMenu;
  std::vector<ExtraKey> keys;
  // The calculator's result screen for options without their own.
  std::function<void(Console&, WorkingState&, float value, const EntryAnswer&)> show;
  // The one line written when a solver has no answer for an accepted value; a key then
  // returns to the menu. Unset: "Error in value of M for <symbol> = <value>".
  std::function<std::string(const EntryOption&, float value, SolverStatus)> failureText;
  NomenclatureScreen nomenclature;
  bool hasNomenclature = true;
  bool hasArithmetic = true;  // "C"
  ScreenAction writeTable;    // "F"; unset: no table
  // Called before every option's entry screen (the working copy of k is set here).
  ScreenAction beforeEntry;
};

// Runs one option: entry, solve, failure line or result screen.
void runEntryOption(Console& console, WorkingState& state, const CalculatorDescription& calculator,
                    const EntryOption& option);

// The menu loop; returns on "E".
void runCalculator(Console& console, WorkingState& state, const CalculatorDescription& calculator);

// The failure line every calculator writes unless it has its own.
std::string standardFailureText(const EntryOption& option, float value, SolverStatus status);

}  // namespace ventaro
