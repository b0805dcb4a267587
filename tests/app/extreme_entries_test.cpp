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
    {"isentropic1", "11", ""},    {"isentropic2", "12", ""}, {"isentropic3", "13", ""},
    {"isentropic4", "14", ""},    {"isentropic5", "15", ""}, {"isentropic6", "16", ""},
    {"isentropic7", "17", ""},    {"isentropic8", "18", ""}, {"isentropic9", "19", ""},
    {"speedOfSound", "1Z", ""},   {"shock1", "21", ""},      {"shock2", "22", ""},
    {"shock3", "23", ""},         {"shock4", "24", ""},      {"shock5", "25", ""},
    {"shock6", "26", ""},         {"shock7", "27", ""},      {"converging1", "1A1", ""},
    {"converging2", "1A2", ""},   {"cd1", "1B1", ""},        {"cd3", "1B3", ""},
    {"cd2", "1B2", "0.5\r"},      {"cd4", "1B4", "0.5\r"},   {"cd2back", "1B2", "0.9\r"},
    {"cd4back", "1B4", "0.01\r"},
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

}  // namespace
}  // namespace ventaro
