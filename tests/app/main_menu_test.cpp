// The menus are tables: every key a menu shows is one the menu acts on.
#include "app/main_menu.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flow1d/isentropic_screens.hpp"
#include "flow1d/normal_shock_screens.hpp"
#include "nozzles/cd_nozzle_screens.hpp"
#include "nozzles/converging_nozzle_screens.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

// The key a menu text offers: "1. M given" offers 1, "   C. Arithmetic" offers C.
int offeredKey(const std::string& text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string::npos || start + 1 >= text.size() || text[start + 1] != '.') return 0;
  return static_cast<unsigned char>(text[start]);
}

// The keys a calculator acts on: its options, its own keys and the standard letters it has.
std::set<int> handledKeys(const CalculatorDescription& calculator, const WorkingState& state) {
  std::set<int> keys{'E'};
  if (calculator.options)
    for (const EntryOption& option : calculator.options(state)) keys.insert(option.key);
  for (const ExtraKey& extra : calculator.keys) keys.insert(extra.key);
  if (calculator.hasArithmetic) keys.insert('C');
  if (calculator.hasNomenclature) keys.insert('L');
  if (calculator.writeTable) keys.insert('F');
  return keys;
}

struct NamedCalculator {
  const char* name;
  CalculatorDescription (*describe)();
};

class CalculatorMenus : public ::testing::TestWithParam<NamedCalculator> {};

TEST_P(CalculatorMenus, EveryKeyShownIsActedOn) {
  const CalculatorDescription calculator = GetParam().describe();
  const WorkingState state;
  const std::set<int> handled = handledKeys(calculator, state);
  std::set<int> shown;
  for (const MenuRow& row : calculator.menu.rows)
    for (const MenuCell& cell : row.cells)
      if (const int key = offeredKey(cell.text)) shown.insert(key);
  for (int key : shown) EXPECT_TRUE(handled.count(key)) << static_cast<char>(key);
  // And nothing is acted on that the menu does not show.
  for (int key : handled) EXPECT_TRUE(shown.count(key)) << static_cast<char>(key);
}

INSTANTIATE_TEST_SUITE_P(All, CalculatorMenus,
                         ::testing::Values(NamedCalculator{"isentropic", isentropicCalculator},
                                           NamedCalculator{"normalShock", normalShockCalculator},
                                           NamedCalculator{"convergingNozzle",
                                                           convergingNozzleCalculator},
                                           NamedCalculator{"cdNozzle", cdNozzleCalculator}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every main-menu row's key is the key of its entry, and every entry is either a screen or
// says it is not there yet; "E" is the menu's own.
TEST(MainMenuTable, EveryRowHasItsKey) {
  for (const MainMenuRow& row : mainMenu()) {
    for (const MainMenuEntry* entry : {&row.left, &row.right}) {
      const int key = offeredKey(std::string(entry->text));
      EXPECT_EQ(key, entry->key) << entry->text;
    }
  }
}

class MainMenuWalk : public ScreenTest {};

// Each entry opens and, left with its own way out, comes back to the main menu.
TEST_F(MainMenuWalk, EveryEntryOpensAndReturns) {
  for (const MainMenuRow& row : mainMenu()) {
    for (const MainMenuEntry* entry : {&row.left, &row.right}) {
      if (entry->key == 0 || entry->key == 'E') continue;
      SCOPED_TRACE(std::string(entry->text));
      WorkingState fresh;
      fresh.colours = testing::distinctColours();
      // Open the entry, then "E" (or any key for a screen that waits for one), "E" again for
      // a screen with its own menu, then "E" on the main menu.
      keys.type(std::string(1, static_cast<char>(entry->key)));
      keys.type("EEE");
      bool returned = false;
      run([&] {
        runMainMenu(console, fresh);
        returned = true;
      });
      EXPECT_TRUE(returned);
    }
  }
}

// A row whose calculator is not built yet says so in one line and waits for one key.
TEST_F(MainMenuWalk, MissingCalculatorSaysSo) {
  MainMenu menu = mainMenu();
  menu[0].left.action = nullptr;
  keys.type("1");
  run([&] { runMainMenu(console, state, menu); });
  EXPECT_NE(findRow("This calculator is not available yet - press any key"), 0);
}

}  // namespace
}  // namespace ventaro
