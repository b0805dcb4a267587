// Bad input at every prompt of the program: every value entry of every calculator (found by
// walking the menus, so a new calculator is swept as soon as it is in the main menu), the menus
// themselves, and the prompts of the shell and the services (file name, table range, gas
// constants, gas table and mixture, capture, arithmetic calculator). Each input has one clear
// outcome by the rule of its kind of prompt: taken as a stated value (the session goes on
// exactly as with that value), refused with a message, or the session ended; and every session
// keeps the invariants of the fuzz target (no non-finite number on a screen, in a memory or a
// file; boxes, dividers and the memory display where they belong).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_menu.hpp"
#include "fuzz/fuzz_session.hpp"
#include "support/temp_dir.hpp"

namespace ventaro {
namespace {

namespace fs = std::filesystem;
using fuzzing::SessionReport;

// The kinds of prompt, by the rule that reads their line.
enum class Kind {
  value,      // value entry with memory recall: the leading number, 0 for none
  number,     // a whole-line number ("Redo from start" for anything else), 0 for empty
  operand,    // the arithmetic calculator's X or Y: the leading number, 0 for none
  operation,  // the arithmetic calculator's operation: the first character of the line
  fileName,   // a name to write to: any text but an empty one
  name,       // a mixture name: any text
  menu,       // one key; a key the menu does not know draws it again
  anyKey,     // one key, and every key has a meaning
};

// What an input comes to.
struct Outcome {
  enum Type {
    as,         // the session goes on exactly as with `text` typed instead
    refused,    // `text` is shown and the prompt waits again
    unchanged,  // the screen stays as it was: the session ended at once (Ctrl-C), or a menu
                // was drawn again for a key it does not know
    own,        // the prompt's own rule: only the invariants are checked
  } type = own;
  std::string text;
};

Outcome as(std::string text) {
  return {Outcome::as, std::move(text)};
}
Outcome refused(std::string text) {
  return {Outcome::refused, std::move(text)};
}
const Outcome kUnchanged{Outcome::unchanged, {}};
const Outcome kOwn{Outcome::own, {}};

const std::string kRedo = "Redo from start";
const std::string kLine300 = std::string(300, '9');
// Cursor keys, a function key and an F-key sequence, then "2".
const std::string kEscapes = "\x1b[A\x1b[1;5C\x1bOP\x1b[15~";

struct BadInput {
  const char* name;
  std::string keys;  // typed, then Enter (not for Ctrl-C or end of input); at a menu, keys
  std::map<Kind, Outcome> outcomes;
};

// Every input with its outcome at each kind of prompt. A line of 300 digits is cut at 255
// characters, which is still too large a number for single precision (a mixture name is cut
// shorter, by its own rule).
const std::vector<BadInput> kInputs = {
    {"EmptyLine",
     "",
     {{Kind::menu, kUnchanged},
      {Kind::value, as("0")},
      {Kind::number, as("0")},
      {Kind::operand, as("0")},
      {Kind::operation, refused("Not Valid")},
      {Kind::fileName, refused("Could not write  - press any key")},
      {Kind::name, as("gas")}}},
    {"Letters",
     "abc",
     {{Kind::value, as("0")},
      {Kind::number, refused(kRedo)},
      {Kind::operand, as("0")},
      {Kind::operation, as("a")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"Overflow",
     "1e999",
     {{Kind::value, refused(kRedo)},
      {Kind::number, refused(kRedo)},
      {Kind::operand, refused(kRedo)},
      {Kind::operation, as("1")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"NegativeOverflow",
     "-1e999",
     {{Kind::value, refused(kRedo)},
      {Kind::number, refused(kRedo)},
      {Kind::operand, refused(kRedo)},
      {Kind::operation, as("-")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"NaN",
     "nan",
     {{Kind::value, as("0")},
      {Kind::number, refused(kRedo)},
      {Kind::operand, as("0")},
      {Kind::operation, as("n")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"Inf",
     "inf",
     {{Kind::value, as("0")},
      {Kind::number, refused(kRedo)},
      {Kind::operand, as("0")},
      {Kind::operation, as("i")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"Zero", "0", {{Kind::fileName, as("t.csv")}, {Kind::name, as("gas")}}},
    {"NegativeZero",
     "-0",
     {{Kind::value, as("0")},
      {Kind::number, as("0")},
      {Kind::operand, as("0")},
      {Kind::operation, as("-")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"SmallestSingle", "1e-45", {{Kind::fileName, as("t.csv")}, {Kind::name, as("gas")}}},
    {"Line300",
     kLine300,
     {{Kind::value, refused(kRedo)},
      {Kind::number, refused(kRedo)},
      {Kind::operand, refused(kRedo)},
      {Kind::operation, as("9")},
      {Kind::fileName, as("t.csv")}}},
    {"EscapeSequences",
     kEscapes + "2",
     {{Kind::menu, kUnchanged},
      {Kind::value, as("2")},
      {Kind::number, as("2")},
      {Kind::operand, as("2")},
      {Kind::operation, as("2")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"CtrlC",
     "\x03",
     {{Kind::value, kUnchanged},
      {Kind::number, kUnchanged},
      {Kind::operand, kUnchanged},
      {Kind::operation, kUnchanged},
      {Kind::fileName, kUnchanged},
      {Kind::name, kUnchanged},
      {Kind::menu, kUnchanged},
      {Kind::anyKey, kUnchanged}}},
    {"DecimalComma",
     "1,5",
     {{Kind::value, as("1")},
      {Kind::number, refused(kRedo)},
      {Kind::operand, as("1")},
      {Kind::operation, as("1")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"Blanks",
     "  2  ",
     {{Kind::value, as("2")},
      {Kind::number, as("2")},
      {Kind::operand, as("2")},
      {Kind::operation, refused("Not Valid")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"ExponentD",
     "1d3",
     {{Kind::value, as("1000")},
      {Kind::number, as("1000")},
      {Kind::operand, as("1000")},
      {Kind::operation, as("1")},
      {Kind::fileName, as("t.csv")},
      {Kind::name, as("gas")}}},
    {"EndOfInput", "", {}},
};

struct Prompt {
  std::string name;
  std::string keys;  // from start-up (the about screen's key included) to the prompt
  Kind kind;
  bool enterChooses = false;  // a menu where Enter is a choice of its own
};

// Runs sessions in a scratch folder of their own, which must stay empty.
class Sessions {
 public:
  Sessions() : home_(fs::current_path()) {
    fs::current_path(scratch_.path());
    options_.programDirectory = fs::path(VENTARO_SOURCE_DIR) / "data";
    options_.scratchDirectory = scratch_.path();
  }
  ~Sessions() { fs::current_path(home_); }
  Sessions(const Sessions&) = delete;
  Sessions& operator=(const Sessions&) = delete;

  SessionReport run(const std::string& keys) const { return fuzzing::runSession(keys, options_); }

 private:
  testing::UniqueTempDir scratch_;
  fs::path home_;
  fuzzing::SessionOptions options_;
};

std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  rows.resize(25);
  return rows;
}

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Two screens alike but for the echo of what was typed: a row of `typed` may show `echo`
// where the row of `same` shows `canonical` (the last such text in the row, after the prompt).
bool alikeButEcho(const std::string& typed, const std::string& same, const std::string& echo,
                  const std::string& canonical) {
  const std::vector<std::string> a = rowsOf(typed);
  const std::vector<std::string> b = rowsOf(same);
  for (std::size_t r = 0; r < a.size(); ++r) {
    if (a[r] == b[r]) continue;
    std::string row = a[r];
    if (echo.empty()) {
      row = trimmedRight(row) + " " + canonical;
    } else {
      const std::size_t at = row.rfind(trimmedRight(echo));
      if (at == std::string::npos) return false;
      row.replace(at, trimmedRight(echo).size(), canonical);
    }
    if (trimmedRight(row) != trimmedRight(b[r])) return false;
  }
  return true;
}

bool atValueEntry(const SessionReport& report) {
  return rowsOf(report.screen)[static_cast<std::size_t>(report.cursorRow - 1)].find(
             "(Input value or M1 thru M8) ?") != std::string::npos;
}
bool atMenu(const SessionReport& report) {
  return report.screen.find("Selection please!") != std::string::npos ||
         report.screen.find("SELECTION, PLEASE!") != std::string::npos;
}

// The option keys a menu screen lists ("1. ...", "A. ...", "1) ..."), but for those that leave it,
// open the arithmetic calculator, list the nomenclature or write a table, which are swept apart.
std::string menuOptions(const std::string& screen) {
  static const std::regex option("(^| )([0-9A-Z])[.)] ");
  std::string keys;
  for (const std::string& row : rowsOf(screen)) {
    for (std::sregex_iterator it(row.begin(), row.end(), option), end; it != end; ++it) {
      const char key = (*it)[2].str()[0];
      if (std::string("ECLF").find(key) == std::string::npos && keys.find(key) == std::string::npos)
        keys += key;
    }
  }
  return keys;
}

// Walks every calculator of the main menu: its menu options, the menus they open, and the
// value entries they ask, each entry also answered with a few plain values to reach the
// entries that follow it on the way to a result.
struct Found {
  std::vector<Prompt> values;
  std::vector<Prompt> menus;
};

Found discoverPrompts(const Sessions& sessions) {
  Found found;
  std::set<std::string> seen;
  struct Node {
    std::string keys;
    std::string menuPath;  // the keys up to the last menu choice
    int menuDepth;
    int valuesTyped;  // since the last menu choice
  };
  std::vector<Node> queue;
  for (const MainMenuRow& row : mainMenu()) {
    for (const MainMenuEntry* entry : {&row.left, &row.right}) {
      if (entry->key == 0 || !entry->action ||
          std::string("CGRE").find(static_cast<char>(entry->key)) != std::string::npos)
        continue;
      const std::string keys = " " + std::string(1, static_cast<char>(entry->key));
      queue.push_back({keys, keys, 1, 0});
    }
  }
  // The generalized calculator's three ways to give its coefficients ask values of their own,
  // and its menu offers other entries for other coefficients.
  for (const std::string keys :
       {" 87c", " 87p", " 87b", " 87c-.2\r", " 87c-3\r", " 87p1\r1\r1\r.1\r "})
    queue.push_back({keys, keys, 2, 0});
  // The flow simulator's change models are chosen by a key each (C, L, P or N); the
  // parabolic ones ask the most values.
  for (const std::string direction : {" 71", " 72"}) {
    const std::string run = direction + "2\r10\r";
    for (const std::string models : {"C", "P", "NC", "NP", "NN", "NN0\rC", "NN0\rP"})
      queue.push_back({run + models, run + models, 2, 0});
  }
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const Node node = queue[i];
    const SessionReport report = sessions.run(node.keys);
    const std::vector<std::string> rows = rowsOf(report.screen);
    if (atValueEntry(report)) {
      // One entry is told from another by the menu choice that led to it and its prompt (with
      // the row above, where some prompts stand); a prompt asked again after a value (refused,
      // or answered by a message) is not new.
      const std::size_t at = static_cast<std::size_t>(report.cursorRow - 1);
      const std::string prompt =
          (at > 0 ? rows[at - 1] : "") + "|" + rows[at].substr(0, rows[at].find("(Input value"));
      if (!seen.insert(node.menuPath + "|" + prompt).second) continue;
      found.values.push_back({"value entry", node.keys, Kind::value});
      if (node.valuesTyped < 3)
        for (const char* value : {"2\r", "0.5\r", "30\r"})
          queue.push_back({node.keys + value, node.menuPath, node.menuDepth, node.valuesTyped + 1});
    } else if (atMenu(report)) {
      // A menu is told apart by all it shows when a menu key led to it (a calculator's menu
      // with another setting), by its title and options when values did.
      const std::string options = menuOptions(report.screen);
      if (!seen.insert(node.valuesTyped > 0 ? rows[0] + "|" + options : report.screen).second)
        continue;
      found.menus.push_back({"menu", node.keys, Kind::menu});
      if (node.menuDepth < 3)
        for (char key : options) {
          const std::string keys = node.keys + key;
          queue.push_back({keys, keys, node.menuDepth + 1, 0});
        }
    }
  }
  return found;
}

// The prompts of the shell and the services, which no calculator menu lists.
const std::vector<Prompt> kServicePrompts = {
    {"TableFileName", " 1F", Kind::fileName},
    {"TableFirstMach", " 1Ft.csv\r", Kind::number},
    {"TableLastMach", " 1Ft.csv\r1\r", Kind::number},
    {"TableStep", " 1Ft.csv\r1\r2\r", Kind::number},
    {"ShockTableFirstMach", " 2Ft.csv\r", Kind::number},
    {"ConicalFileName", " TF", Kind::fileName},
    {"ConicalConeAngle", " T12\r", Kind::number},
    {"GasK", " G4", Kind::number},
    {"GasR", " G41.4\r", Kind::number},
    {"GasG", " G41.4\r287\r", Kind::number},
    {"GasTableCount", " G5", Kind::number},
    {"GasTableNumber", " G51\r", Kind::number},
    {"MixtureName", " G52\r", Kind::name},
    {"MixtureComponent", " G52\rgas\r", Kind::number},
    {"MixtureFraction", " G52\rgas\r1\r", Kind::number},
    {"CaptureMemory", " 112\rM", Kind::number},
    {"CaptureItem", " 112\rM1\r", Kind::number},
    {"CalculatorX", " C", Kind::operand},
    {"CalculatorOperation", " C2\r", Kind::operation},
    {"CalculatorY", " C2\r+\r", Kind::operand},
    {"MainMenu", " ", Kind::menu},
    // Enter chooses air in English gravitational units.
    {"GasSelection", " G", Kind::menu, true},
    {"CaptureKey", " 112\r", Kind::anyKey},
};

// Sweeps one prompt with every input; returns the faults found, one a line.
std::string sweep(const Sessions& sessions, const Prompt& prompt) {
  std::string faults;
  const auto fault = [&](const BadInput& input, const std::string& what,
                         const SessionReport& report) {
    faults += prompt.name + " (" + prompt.keys + ") <- " + input.name + ": " + what + "\n" +
              report.screen + "\n";
  };
  const SessionReport atPrompt = sessions.run(prompt.keys);
  if (!atPrompt.failure.empty()) return prompt.name + ": " + atPrompt.failure + "\n";
  for (const BadInput& input : kInputs) {
    const std::string_view name = input.name;
    const bool keys = prompt.kind == Kind::menu || prompt.kind == Kind::anyKey;
    std::string typed = input.keys;
    if (name == "EndOfInput") {
      typed.clear();
    } else if (keys && name == "EmptyLine") {
      typed = "\r";
    } else if (keys && name == "EscapeSequences") {
      typed = kEscapes;  // at a menu, only keys that are no menu's
    } else if (!keys && name != "CtrlC") {
      typed += "\r";
    }
    const SessionReport report = sessions.run(prompt.keys + typed);
    if (!report.failure.empty()) {
      fault(input, report.failure, report);
      continue;
    }
    const auto found = input.outcomes.find(prompt.kind);
    Outcome outcome = found == input.outcomes.end() ? kOwn : found->second;
    if (prompt.enterChooses && name == "EmptyLine") outcome = kOwn;
    switch (outcome.type) {
      case Outcome::as: {
        const SessionReport same = sessions.run(prompt.keys + outcome.text + "\r");
        const std::string echo =
            name == "EscapeSequences" ? "2" : input.keys.substr(0, kMaxLineLength);
        if (!alikeButEcho(report.screen, same.screen, echo, outcome.text))
          fault(input, "differs from \"" + outcome.text + "\", which shows\n" + same.screen,
                report);
        break;
      }
      case Outcome::refused:
        if (report.screen.find(outcome.text) == std::string::npos)
          fault(input, "not refused with \"" + outcome.text + "\"", report);
        break;
      case Outcome::unchanged:
        if (report.screen != atPrompt.screen)
          fault(input, "did not leave the screen as it was", report);
        break;
      case Outcome::own:
        break;
    }
  }
  return faults;
}

class BadInputSweep : public ::testing::Test {
 protected:
  Sessions sessions;
};

// The walk is made once for both kinds of prompt it finds.
TEST_F(BadInputSweep, EveryValueEntryAndMenuOfEveryCalculator) {
  const Found found = discoverPrompts(sessions);
  // The walk reaches the value entries of every calculator of the main menu.
  for (const MainMenuRow& row : mainMenu()) {
    for (const MainMenuEntry* entry : {&row.left, &row.right}) {
      if (!entry->action ||
          std::string("CGRE").find(static_cast<char>(entry->key)) != std::string::npos)
        continue;
      const std::string calculator = " " + std::string(1, static_cast<char>(entry->key));
      EXPECT_TRUE(std::any_of(found.values.begin(), found.values.end(),
                              [&](const Prompt& p) { return p.keys.starts_with(calculator); }))
          << "no value entry found for main-menu key" << calculator;
    }
  }
  for (const Prompt& prompt : found.values) EXPECT_EQ(sweep(sessions, prompt), "");
  for (const Prompt& prompt : found.menus) EXPECT_EQ(sweep(sessions, prompt), "");
}

TEST_F(BadInputSweep, EveryPromptOfTheShellAndTheServices) {
  for (const Prompt& prompt : kServicePrompts) EXPECT_EQ(sweep(sessions, prompt), "");
}

}  // namespace
}  // namespace ventaro
