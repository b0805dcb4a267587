/*
 * Draws a calculator's menu from its layout and runs the menu loop that dispatches each key.
 * runCalculator redraws the menu on every pass, from currentMenu when it is set. A key is tried
 * against the extra keys, then the given-quantity options, then L, C and F; E returns. An option
 * goes through runEntryOption: the beforeEntry hook if set, askAndSolve, a possible warning, then
 * either a failure line and a key wait or the result screen.
 */
#include "shell/calculator.hpp"

#include <utility>

#include "console/number_format.hpp"
#include "services/arithmetic_calculator.hpp"
#include "shell/screen.hpp"

namespace ventaro {

int drawCalculatorMenu(Console& console, const WorkingState& state, int pair,
                       const MenuLayout& layout) {
  const ColourScheme& colours = state.colours;
  usePair(console, colours, pair);
  console.clearWindow();
  if (layout.bannerForm == BannerForm::menu) {
    menuBanner(console, colours, pair, layout.bannerBlanks, layout.bannerTitle);
  } else {
    entryBanner(console, colours, pair, layout.bannerTitle);
  }
  // A custom header replaces the gas header lines, but the empty row before it is written in both
  // cases.
  if (layout.header) {
    console.lineEnd();
    layout.header(console, state);
  } else if (layout.headerLines) {
    console.lineEnd();
    if (layout.unitsLine) {
      headerLines(console, state.gas);
    } else {
      console.tab(5);
      console.printLine(state.gas.description1);
      console.tab(5);
      console.printLine(state.gas.description2);
    }
  }
  for (int i = 0; i < layout.emptyLinesAfterHeader; ++i) console.lineEnd();
  for (const std::string& line : layout.linesBeforeBox) console.printLine(line);
  boxTop(console, layout.width);
  boxTitleRow(console, colours, pair, layout.width, 2, layout.boxTitle);
  for (int i = 0; i < layout.emptyRowsAfterTitle; ++i) boxTextRow(console, layout.width, 2, "");
  for (const MenuRow& row : layout.rows) {
    boxRowStart(console);
    for (const MenuCell& cell : row.cells) {
      console.tab(cell.column);
      // A pair of 0 means the calculator's own. Foreground and background may come from different
      // pairs: foregroundPair 3 with backgroundPair 0 writes pair 3's foreground on the
      // calculator's background.
      const int foreground = cell.foregroundPair == 0 ? pair : cell.foregroundPair;
      const int background = cell.backgroundPair == 0 ? pair : cell.backgroundPair;
      console.setColour(colours.pair(foreground).foreground, colours.pair(background).background);
      console.print(cell.text);
      // The calculator's pair is restored after each cell, so the box edge and the gaps between
      // cells are not drawn in that cell's colours.
      usePair(console, colours, pair);
    }
    boxRowEnd(console, layout.width);
  }
  for (int i = 0; i < layout.emptyRowsAfterRows; ++i) boxTextRow(console, layout.width, 2, "");
  boxBottom(console, layout.width);
  if (layout.emptyLineBeforeSelection) console.lineEnd();
  return menuSelection(console, colours, pair, layout.upperCaseKeys);
}

void addTwoColumnRows(MenuLayout& layout, int leftColumn, int rightColumn,
                      const std::vector<TwoColumnEntry>& entries) {
  for (const TwoColumnEntry& entry : entries) {
    MenuRow row;
    if (!entry.left.empty()) row.cells.push_back({leftColumn, entry.left});
    if (!entry.right.empty()) {
      // With no rightBackground, the background comes from rightPair as well. When both are 0,
      // drawCalculatorMenu reads both as the calculator's pair.
      const int background = entry.rightBackground != 0 ? entry.rightBackground : entry.rightPair;
      row.cells.push_back({rightColumn, entry.right, entry.rightPair, background});
    }
    layout.rows.push_back(std::move(row));
  }
}

std::string standardFailureText(const EntryOption& option, float value, SolverStatus status) {
  const std::string given = option.symbol + " = " + formatNumber(value);
  // Only an iteration cap has its own wording; every other unsolved status reads as an error in M.
  if (status == SolverStatus::iterationCapReached) {
    return "The iteration for M did not settle for " + given;
  }
  return "Error in value of M for " + given;
}

void runEntryOption(Console& console, WorkingState& state, const CalculatorDescription& calculator,
                    const EntryOption& option) {
  if (calculator.beforeEntry) calculator.beforeEntry(console, state);
  const EnteredValue entered = askAndSolve(console, state, option.entry, option.solve);
  // warnAbove defaults to infinity, so an option that leaves it unset never warns, since no float
  // compares greater than infinity.
  if (entered.value > option.warnAbove) {
    // The warning stands only until the result screen clears the window.
    console.printLine(option.warning);
    console.refresh();
  }
  if (!isSolved(entered.answer.status)) {
    console.printLine(calculator.failureText
                          ? calculator.failureText(option, entered.value, entered.answer.status)
                          : standardFailureText(option, entered.value, entered.answer.status));
    console.readKey();
    return;
  }
  // The option's own result screen takes precedence. When neither is set, nothing is shown and the
  // loop redraws the menu.
  const auto& show = option.show ? option.show : calculator.show;
  if (show) show(console, state, entered.value, entered.answer);
}

void runCalculator(Console& console, WorkingState& state, const CalculatorDescription& calculator) {
  for (;;) {
    const int typed =
        drawCalculatorMenu(console, state, calculator.pair,
                           calculator.currentMenu ? calculator.currentMenu() : calculator.menu);
    // The standard letters are taken in either case, also where a menu tells case apart.
    const int key = typed;
    // Extra keys and options compare against the key exactly as the menu returned it; only E, L, C
    // and F use the upper-cased letter.
    const int letter = upperKey(typed);
    if (letter == 'E') return;
    bool handled = false;
    // Extra keys are checked before options, so an extra key that shares a key with an option
    // shadows it.
    for (const ExtraKey& extra : calculator.keys) {
      if (extra.key != key) continue;
      extra.run(console, state);
      handled = true;
      break;
    }
    if (handled) continue;
    if (calculator.options) {
      // Options are rebuilt from the current state for every key no extra key took, so limits
      // follow gas changes made on earlier screens.
      const std::vector<EntryOption> options = calculator.options(state);
      for (const EntryOption& option : options) {
        if (option.key != key) continue;
        runEntryOption(console, state, calculator, option);
        handled = true;
        break;
      }
    }
    if (handled) continue;
    // A key that matches nothing here is ignored without a bell, and the menu is simply drawn
    // again.
    if (letter == 'L' && calculator.hasNomenclature) {
      showNomenclature(console, state.colours, calculator.nomenclature);
    } else if (letter == 'C' && calculator.hasArithmetic) {
      runArithmeticCalculator(console, state);
    } else if (letter == 'F' && calculator.writeTable) {
      calculator.writeTable(console, state);
    }
  }
}

}  // namespace ventaro
