#pragma once
// Screen tests: script the keys, run a screen until it has no more keys, then read the rows of
// the in-memory console and probe colours cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/key_decoder.hpp"
#include "console/memory_backend.hpp"
#include "shell/working_state.hpp"

namespace ventaro::testing {

// A colour scheme whose pairs are easy to tell apart: pair n is foreground n on background
// n mod 8.
inline ColourScheme distinctColours() {
  ColourScheme scheme;
  for (int n = 1; n <= ColourScheme::kPairs; ++n) scheme.pair(n) = ColourPair{n, n % 8};
  return scheme;
}

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    state.colours = distinctColours();
    console.setWindow(1, 22);
  }

  // Runs a screen procedure until it returns or the scripted keys run out.
  template <class Procedure>
  void run(Procedure&& procedure) {
    try {
      procedure();
    } catch (const InputEnded&) {
    }
  }

  // Types bytes as a terminal sends them: through the key decoder, the wait for the rest of a
  // sequence running out at the end.
  void typeBytes(std::string_view bytes) {
    KeyDecoder decoder;
    std::vector<Key> decoded;
    decoder.feed(bytes, decoded);
    decoder.flush(decoded);
    for (Key key : decoded) keys.press(key);
  }

  std::string row(int r) const { return console.screen().rowText(r); }
  const Cell& cell(int r, int c) const { return console.screen().at(r, c); }
  // The row of the first line containing `text`, or 0.
  int findRow(const std::string& text) const {
    for (int r = 1; r <= Console::kRows; ++r)
      if (row(r).find(text) != std::string::npos) return r;
    return 0;
  }

  MemoryBackend keys;
  Console console{keys};
  WorkingState state;
};

}  // namespace ventaro::testing
