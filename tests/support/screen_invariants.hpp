#pragma once
// Checks every screen must pass whatever was typed: no number text that is not a number, and
// every box intact (edges and dividers at the columns its top and bottom edges give them).
#include <cctype>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/screen_buffer.hpp"

namespace ventaro::testing {

// "NaN", "nan", "Inf" or "inf" anywhere in rows 1 to 25: the text of a non-finite number.
inline std::string nonFiniteText(const ScreenBuffer& screen) {
  for (int r = 1; r <= 25; ++r) {
    const std::string text = screen.rowText(r);
    for (const char* bad : {"NaN", "nan", "Inf", "inf"}) {
      const auto at = text.find(bad);
      if (at == std::string::npos) continue;
      // Words of the program's own texts that contain the letters ("information", "infinite")
      // are not numbers: a number's text is preceded by a blank, a sign or a digit.
      const char before = at == 0 ? ' ' : text[at - 1];
      const char after = at + 3 < text.size() ? text[at + 3] : ' ';
      const bool inWord = std::isalpha(static_cast<unsigned char>(before)) ||
                          std::isalpha(static_cast<unsigned char>(after));
      if (!inWord) return "row " + std::to_string(r) + ": " + text;
    }
  }
  return {};
}

// The first box whose edges or dividers are broken, described; empty when all are intact.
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
      if (bottom > 22) return where + "no bottom edge";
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
