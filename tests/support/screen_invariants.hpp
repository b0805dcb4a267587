#pragma once
// Checks every screen must pass whatever was typed: no number text that is not a number, every
// box intact (edges and dividers at the columns its top and bottom edges give them), and the
// memory display whole on its three rows.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/screen_buffer.hpp"

namespace ventaro::testing {

// Where the text of a non-finite number ("NaN", "nan", "Inf" or "inf") starts in a text, looking
// from `from`; npos when there is none. Words of the program's own texts that contain the
// letters ("information", "infinite") are not numbers: a number's text is not joined to a letter.
inline std::size_t findNonFiniteNumber(std::string_view text, std::size_t from = 0) {
  std::size_t best = std::string_view::npos;
  for (const char* bad : {"NaN", "nan", "Inf", "inf"}) {
    for (std::size_t at = text.find(bad, from); at != std::string_view::npos && at < best;
         at = text.find(bad, at + 1)) {
      const char before = at == 0 ? ' ' : text[at - 1];
      const char after = at + 3 < text.size() ? text[at + 3] : ' ';
      const bool inWord = std::isalpha(static_cast<unsigned char>(before)) ||
                          std::isalpha(static_cast<unsigned char>(after));
      if (!inWord) best = at;
    }
  }
  return best;
}

// The first row of rows 1 to 25 that shows a non-finite number, described; empty when none does.
inline std::string nonFiniteText(const ScreenBuffer& screen) {
  for (int r = 1; r <= 25; ++r) {
    const std::string text = screen.rowText(r);
    if (findNonFiniteNumber(text) != std::string::npos)
      return "row " + std::to_string(r) + ": " + text;
  }
  return {};
}

// A row's characters as the console holds them (code page 437), all 80 of them.
inline std::string rowBytes(const ScreenBuffer& screen, int row) {
  std::string text(80, ' ');
  for (int c = 1; c <= 80; ++c)
    text[static_cast<std::size_t>(c - 1)] = static_cast<char>(screen.at(row, c).ch);
  return text;
}

// The columns of the memory display's bars on rows 23 to 25.
inline constexpr int kMemoryBarColumns[] = {1, 20, 39, 59, 78};

// Describes the first fault of the memory display on rows 23 to 25 (its heading moved, a bar
// missing or one too many); empty when it stands as drawn.
inline std::string brokenMemoryDisplay(const ScreenBuffer& screen) {
  const std::string heading = rowBytes(screen, 23);
  if (heading.find("  Mem 1/Mem 5") != 1) return "row 23 is not the memory heading: " + heading;
  for (int r = 23; r <= 25; ++r) {
    const std::string row = rowBytes(screen, r);
    int bars = 0;
    for (char ch : row) bars += ch == cp437::kDoubleVertical;
    for (int c : kMemoryBarColumns) {
      if (row[static_cast<std::size_t>(c - 1)] != cp437::kDoubleVertical)
        return "row " + std::to_string(r) + ": no bar at column " + std::to_string(c);
    }
    if (bars != 5) return "row " + std::to_string(r) + ": a bar out of place";
  }
  return {};
}

// The first box whose edges or dividers are broken, described; empty when all are intact. A
// box without a bottom edge is checked as far as its rows go.
inline std::string brokenBox(const ScreenBuffer& screen) {
  using namespace cp437;
  const auto at = [&](int r, int c) { return static_cast<char>(screen.at(r, c).ch); };
  for (int top = 1; top <= 22; ++top) {
    for (int left = 1; left <= 80; ++left) {
      if (at(top, left) != kUpperLeft) continue;
      int right = left + 1;
      while (right <= 80 && at(top, right) == kHorizontal) ++right;
      if (right > 80 || at(top, right) != kUpperRight) continue;
      int bottom = top + 1;
      while (bottom <= 22 && at(bottom, left) != kLowerLeft) ++bottom;
      const std::string where =
          "box at row " + std::to_string(top) + ", column " + std::to_string(left) + ": ";
      if (bottom > 22) {
        // A box left open below (a run that stopped with a message under its last row): its
        // rows, as far as they go, keep both edges.
        for (int r = top + 1; r <= 22; ++r) {
          const char first = at(r, left);
          if (first != kVertical && first != kTeeRight) break;
          const char last = at(r, right);
          if (last != kVertical && last != kTeeLeft)
            return where + "edge moved in row " + std::to_string(r);
        }
        continue;
      }
      if (at(bottom, right) != kLowerRight) return where + "bottom edge ends elsewhere";
      std::vector<int> dividers;
      for (int c = left + 1; c < right; ++c)
        if (at(bottom, c) == kTeeUp) dividers.push_back(c);
      bool belowRule = false;
      for (int r = top + 1; r < bottom; ++r) {
        const char first = at(r, left);
        const char last = at(r, right);
        if ((first != kVertical && first != kTeeRight) || (last != kVertical && last != kTeeLeft))
          return where + "edge moved in row " + std::to_string(r);
        if (first == kTeeRight) {
          belowRule = true;
          continue;
        }
        if (!belowRule) continue;
        for (int c : dividers) {
          if (at(r, c) != kVertical)
            return where + "divider at column " + std::to_string(c) + " moved in row " +
                   std::to_string(r);
        }
      }
    }
  }
  return {};
}

}  // namespace ventaro::testing
