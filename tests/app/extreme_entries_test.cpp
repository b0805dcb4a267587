// Extreme entries swept through every result screen: whatever the value, the screen shows
// numbers only, and its boxes keep their edges and dividers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.hpp"
#include "support/screen_invariants.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

// Values at and beyond the ends of single precision and of each relation's range.
const std::vector<std::string> kExtremes = {
    "0",      "1",      "1e-45", "1e-40",  "1e-38", "1e-30",     "0.9999999", "1.00001",
    "1.0001", "2",      "6",     "100",    "1e15",  "4.3439e15", "1e20",      "3.4e38",
    "-1",     "0.5317", "0.53",  "2.4494", "0.378", "0.1666667",
};

struct Route {
  const char* name;
  std::string keys;   // from the main menu to the value prompt
  std::string after;  // typed after the value (a second value), if any
};

const std::vector<Route> kRoutes = {
    {"isentropic1", "11", ""},
    {"isentropic2", "12", ""},
    {"isentropic3", "13", ""},
    {"isentropic4", "14", ""},
    {"isentropic5", "15", ""},
    {"isentropic6", "16", ""},
    {"isentropic7", "17", ""},
    {"isentropic8", "18", ""},
    {"isentropic9", "19", ""},
    {"speedOfSound", "1Z", ""},
    {"shock1", "21", ""},
    {"shock2", "22", ""},
    {"shock3", "23", ""},
    {"shock4", "24", ""},
    {"shock5", "25", ""},
    {"shock6", "26", ""},
    {"shock7", "27", ""},
    {"converging1", "1A1", ""},
    {"converging2", "1A2", ""},
    {"cd1", "1B1", ""},
    {"cd3", "1B3", ""},
    {"cd2", "1B2", "0.5\r"},
    {"cd4", "1B4", "0.5\r"},
    {"cd2back", "1B2", "0.9\r"},
    {"cd4back", "1B4", "0.01\r"},
    {"injection1", "61", ""},
    {"injection2", "62", ""},
    {"injection3", "63", ""},
    {"injection4", "64", ""},
    {"injection5", "65", ""},
    {"injection6", "66", ""},
    {"injectionY2", "6Y2", ""},
    {"injectionY5", "6Y5", ""},
    {"generalized1", "81", ""},
    {"generalized2", "82", ""},
    {"generalized3", "83", ""},
    {"generalized4", "84", ""},
    {"generalizedC1", "87c-.2\r1", ""},
    {"generalizedC2", "87c-.2\r2", ""},
    {"generalizedC4", "87c-.2\r4", ""},
    {"generalizedC5", "87c-.2\r5", ""},
    {"generalizedC6", "87c-.2\r6", ""},
    {"generalizedB2", "87c-3\r2", ""},
    {"generalizedB5", "87c-3\r5", ""},
    {"generalizedF2", "87p1\r1\r1\r.1\r 2", ""},
    {"generalizedF5", "87p1\r1\r1\r.1\r 5", ""},
    // Prandtl-Meyer: each given quantity.
    {"prandtl1", "P1", ""},
    {"prandtl2", "P2", ""},
    {"prandtl3", "P3", ""},
    {"prandtl4", "P4", ""},
    {"prandtl5", "P5", ""},
    // Wedge oblique shock: the extreme as the first value (an ordinary second one after it)...
    {"wedge1", "W1", "45\r"},
    {"wedge2", "W2", "10\r"},
    {"wedge3", "W3", "2\r"},
    {"wedge4", "W4", "0.9\r"},
    {"wedge5", "W5", "1.5\r"},
    {"wedge6", "W6", "1.5\r"},
    {"wedge7", "W7", "2\r"},
    {"wedge8", "W8", "0.9\r"},
    {"wedge9", "W9", "2\r"},
    {"wedgeT", "WT", "10\r"},
    {"wedgeU", "WU", "2\r"},
    {"wedgeV", "WV", "0.9\r"},
    {"wedgeW", "WW", "1.5\r"},
    {"wedgeX", "WX", "10\r"},
    {"wedgeY", "WY", "10\r"},
    {"wedgeZ", "WZ", "10\r"},
    // ... and as the second.
    {"wedge1b", "W12\r", ""},
    {"wedge2b", "W22\r", ""},
    {"wedge3b", "W32\r", ""},
    {"wedge4b", "W42\r", ""},
    {"wedge5b", "W52\r", ""},
    {"wedge6b", "W62\r", ""},
    {"wedge7b", "W72\r", ""},
    {"wedge8b", "W80.5\r", ""},
    {"wedge9b", "W90.5\r", ""},
    {"wedgeTb", "WT40\r", ""},
    {"wedgeUb", "WU40\r", ""},
    {"wedgeVb", "WV40\r", ""},
    {"wedgeWb", "WW40\r", ""},
    {"wedgeXb", "WX3\r", ""},
    {"wedgeYb", "WY0.9\r", ""},
    {"wedgeZb", "WZ1.5\r", ""},
};

inline void PrintTo(const Route& route, std::ostream* os) {
  *os << route.name;
}

class ExtremeEntries : public testing::ScreenTest, public ::testing::WithParamInterface<Route> {};

TEST_P(ExtremeEntries, ScreensStayWhole) {
  const Route& route = GetParam();
  for (const std::string& value : kExtremes) {
    // The keys end on the result screen (or on the entry screen that refused the value).
    WorkingState fresh;
    fresh.colours = state.colours;
    keys.type(route.keys);
    keys.typeLine(value);
    keys.type(route.after);
    run([&] { runMainMenu(console, fresh); });
    EXPECT_EQ(testing::nonFiniteText(console.screen()), "") << route.name << " " << value;
    EXPECT_EQ(testing::brokenBox(console.screen()), "") << route.name << " " << value << "\n"
                                                        << console.screen().text();
    for (int m = 1; m <= MemoryBank::kCount; ++m)
      EXPECT_TRUE(std::isfinite(fresh.memories[m].value));
  }
}

INSTANTIATE_TEST_SUITE_P(Calculators, ExtremeEntries, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The conical-shock calculator: the value as M1 (followed by a cone or a shock angle), as the
// cone angle and as the shock angle.
INSTANTIATE_TEST_SUITE_P(ConicalShock, ExtremeEntries,
                         ::testing::Values(Route{"conical1", "T1", "5\r"},
                                           Route{"conical2", "T2", "40\r"},
                                           Route{"conicalCone", "T12\r", ""},
                                           Route{"conicalShock", "T22\r", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ventaro
