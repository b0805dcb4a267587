/*
 * Builds the converging-diverging nozzle calculator: a menu whose four numbered keys ask for a
 * nozzle, either by design Mach number or by Aexit/Athroat, and then show either its three
 * limiting exit states or, after also asking pback/Posupp, the sections of interest. The numbers
 * come from the nozzle_flow functions, using the working state's k and Rg. The screens here only
 * lay those numbers out in boxed tables. On both result screens, every showResult call falls
 * between startResults and captureResults. runCdNozzle passes the assembled description to
 * runCalculator.
 */
#include "nozzles/cd_nozzle_screens.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "console/number_format.hpp"
#include "nozzles/nozzle_flow.hpp"
#include "services/arithmetic_calculator.hpp"
#include "services/entry.hpp"
#include "services/results.hpp"
#include "services/value_entry.hpp"
#include "shell/calculator.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// Every screen, entry and box of this calculator draws in the isentropic calculator's colour pair.
constexpr int kPair = kPairIsentropic;
constexpr int kMenuWidth = 70;
constexpr std::string_view kScreenTitle = " Converging-Diverging Nozzle Function Calculator";

// Row 1 of every screen but the menu: the maker's name from column 1, then the title.
void banner(Console& console, const WorkingState& state) {
  console.locate(1, 1);
  printMaker(console, state.colours, kPair);
  console.printLine(kScreenTitle);
}

void clearScreen(Console& console, const WorkingState& state) {
  usePair(console, state.colours, kPair);
  console.clearWindow();
}

// The station names as the section table heads its rows.
std::string_view stationName(NozzleStation station) {
  // The leading spaces pad each name to sit under the 14-column section slots that showSections
  // draws.
  switch (station) {
    case NozzleStation::throat:
      return "   throat";
    case NozzleStation::exit:
      return " nozzle exit";
    case NozzleStation::beforeShock:
      return "before shock";
    case NozzleStation::afterShock:
      return " after shock";
  }
  // Reached only by a value outside the four enumerators, so that every path returns something.
  return "";
}

// ---- Menu ----

MenuLayout menuLayout() {
  MenuLayout layout;
  layout.bannerTitle = " Converging-Diverging Nozzle Calculator";
  layout.emptyLinesAfterHeader = 1;
  layout.width = kMenuWidth;
  layout.boxTitle = "              CONVERGING-DIVERGING NOZZLE FUNCTIONS";
  // The four numbered rows give no colour pairs, so they keep the defaults, while the L, E and C
  // rows set their own.
  layout.rows = {
      {{{5, "1. Mdesign given find pback/Po ratios and other functions"}}},
      {{{5, "2. Mdesign and pback/Po given"}}},
      {{{5, "3. Aexit/Athroat given find pback/Po ratios and other functions"}}},
      {{{5, "4. Aexit/Athroat and pback/Po given"}}},
      // The main pair's foreground on this calculator's background.
      {{{5, "L. List Nomenclature", kPairMain, kPair}}},
      {{{5, "E. Exit to Main Menu", kPairExit, kPairExit}}},
      {{{5, "C. Arithmetic Calculator", kPairCalculator, kPairCalculator}}},
  };
  return layout;
}

// ---- Entry ----

EntryScreen nozzleEntry(std::string_view range, std::string_view prompt,
                        std::function<bool(float)> accepts) {
  EntryScreen screen;
  screen.pair = kPair;
  // The title is drawn through the shared banner, so entry screens and result screens open with
  // the same row 1.
  screen.title = [](Console& c, const WorkingState& s) { banner(c, s); };
  // The range line is in the calculator's own colours, not in the warning colours.
  screen.hint = std::string(range);
  screen.hintInPair = true;
  screen.prompt = std::string(prompt);
  screen.accepts = std::move(accepts);
  screen.refusal = Refusal::clearAndDraw;
  screen.lineAfterEntry = true;
  return screen;
}

// The area ratio from the design Mach number. Mdesign = 1 is a converging nozzle: it is
// answered with a message and asked again.
float askDesignAreaRatio(Console& console, const WorkingState& state) {
  // Loops only for Mdesign exactly 1; any other accepted value returns at once.
  for (;;) {
    const float design =
        askEntry(console, state,
                 nozzleEntry("Mdesign must be a positive number",
                             "Mdesign ------- =", [](float v) { return v >= 0.0f; }));
    // For example, with k = 1.4, entering 2 gives A/A* at M = 2, which is 1.6875.
    // cdNozzleAreaRatio raises a ratio that rounds below 1 up to 1.
    if (design != 1.0f) return cdNozzleAreaRatio(design, state.gas.k);
    console.lineEnd();
    console.printLine("You have specified a converging nozzle.");
    console.lineEnd();
    console.print("press any key to continue");
    console.readKey();
  }
}

float askAreaRatio(Console& console, const WorkingState& state) {
  return askEntry(console, state,
                  nozzleEntry("Aexit/Athroat must be greater than 1",
                              "Aexit/Athroat ---- =", [](float v) { return v > 1.0f; }));
}

// Asked on the same screen, below the nozzle's entry.
float askBackPressure(Console& console, const WorkingState& state) {
  // The range line is printed once, before the loop; a value outside [0, 1] only brings the prompt
  // back.
  console.lineEnd();
  console.printLine("pback/Posupp must be in the range of 0 to 1");
  for (;;) {
    console.lineEnd();
    console.print("pback/Posupp ---------- =");
    const float value = enterValue(console, state.memories);
    console.lineEnd();
    if (value >= 0.0f && value <= 1.0f) return value;
  }
}

// The head shared by both result screens: banner, empty row, the two gas descriptions.
void resultHead(Console& console, const WorkingState& state) {
  clearScreen(console, state);
  banner(console, state);
  console.lineEnd();
  console.tab(5);
  console.printLine(state.gas.description1);
  console.tab(5);
  console.printLine(state.gas.description2);
  console.lineEnd();
}

// The eight labels of the value rows; the exit screen and the section table name the same
// functions for their own stations.
std::array<std::string, 8> valueLabels(std::string_view station, std::string_view mStar) {
  // Only the station "exit" gets the exit-specific M, A and T labels; any other station gets the
  // "sect" ones. The p and rho labels splice in the station text, so "sect" gives "psect/Posupp --
  // =" and "rhosect/rhoo -- =".
  const std::string s(station);
  return {s == "exit" ? "Mexit --------- =" : "Msect --------- =",
          s == "exit" ? "Aexit/Aexit* -- =" : "Asect/Asect* -- =",
          "p" + s + "/Posupp -- =",
          s == "exit" ? "Texit/Toexit -- =" : "Tsect/Tosect -- =",
          "rho" + s + "/rhoo -- =",
          "w" + kRootTo + "/(PoA) -- =",
          "w" + kRootTo + "/(pA) --- =",
          std::string(mStar)};
}

// ---- Three limiting exit states ----

constexpr std::array<std::string_view, 8> kExitItemLabels = {"Mex",  "A/A*", "pex", "Tex",
                                                             "rho/", "w/Po", "w/p", "M*"};

// The three columns are the subsonic, supersonic and shock-just-inside exit states of
// cdNozzleLimits. Items are numbered column by column, so the pressure row carries items 3, 11 and
// 19.
void showLimitingStates(Console& console, WorkingState& state, const CdNozzleLimits& limits) {
  constexpr int kWidth = 79;
  const ColourScheme& colours = state.colours;
  // values() returns the eight functions in the same order as valueLabels and kExitItemLabels, so
  // a single row index picks matching label, value and short label.
  const std::array<std::array<float, 8>, 3> columns = {
      NozzleSection{NozzleStation::exit, limits.subsonicExit}.values(),
      NozzleSection{NozzleStation::exit, limits.supersonicExit}.values(),
      NozzleSection{NozzleStation::exit, limits.shockAtExit}.values()};
  const auto labels = valueLabels("exit", "Mexit* -------- =");

  resultHead(console, state);
  boxTop(console, kWidth);
  boxTitleRow(console, colours, kPair, kWidth, 20, "        NOZZLE EXIT FLOW FUNCTIONS");
  boxRule(console, kWidth, {34, 55});
  // Two heading rows, each split into three texts that sit between the bars at columns 34 and 55.
  constexpr std::array<std::array<std::string_view, 3>, 2> kHeadings = {{
      {"Subsonic Flow", "Supersonic Flow", "Normal Shock Just"},
      {" to the Exit", "  to the Exit", " Inside the Exit "},
  }};
  for (const auto& heading : kHeadings) {
    boxRowStart(console);
    console.tab(18);
    console.print(heading[0]);
    barAt(console, 34);
    console.tab(38);
    console.print(heading[1]);
    barAt(console, 55);
    console.tab(58);
    console.print(heading[2]);
    boxRowEnd(console, kWidth);
  }

  startResults(state);
  for (int row = 0; row < 8; ++row) {
    const auto value = [&](int column) {
      // Column-major numbering: column 0 gives items 1-8, column 1 gives 9-16 and column 2 gives
      // 17-24. This matches the "(n)" texts printed beside the values.
      const int item = 8 * column + row + 1;
      showResult(console, state, item,
                 columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)],
                 kExitItemLabels[static_cast<std::size_t>(row)]);
    };
    const std::string first = std::to_string(row + 1);
    const std::string second = std::to_string(row + 9);
    boxRowStart(console);
    console.print(labels[static_cast<std::size_t>(row)]);
    value(0);
    columnAt(console, 30);
    console.print(("(" + first + ")    ").substr(0, 4));
    barAt(console, 34);
    console.tab(38);
    value(1);
    columnAt(console, 50);
    console.print(("(" + second + ")    ").substr(0, 5));
    barAt(console, 55);
    console.tab(58);
    value(2);
    columnAt(console, 70);
    console.print("(" + std::to_string(row + 17) + ")");
    columnAt(console, kWidth);
    console.printLine(std::string(1, cp437::kVertical));
  }
  boxBottom(console, kWidth, {34, 55});
  console.lineEnd();
  captureResults(console, state);
}

// ---- Section table ----

constexpr std::array<std::string_view, 8> kSectionItemLabels = {"Msec",  "Asec", "psec", "Tsec",
                                                                "rosec", "w/Po", "w/p",  "M*"};

std::string_view statementOf(CdNozzleFlow flow) {
  switch (flow) {
    case CdNozzleFlow::subsonicInDiverging:
      return "The flow is subsonic in the diverging section.";
    case CdNozzleFlow::supersonicInDiverging:
      return "The flow is supersonic in the diverging section.";
    case CdNozzleFlow::shockInDiverging:
      break;
  }
  // Reached for shockInDiverging, and for any value outside the enumerators.
  return "There is a normal shock in the diverging section.";
}

void showSections(Console& console, WorkingState& state, const CdNozzleSections& table) {
  const ColourScheme& colours = state.colours;
  const int n = table.count;
  // The box grows with the station count: n = 2 gives width 50 and dividers at columns 20 and 34,
  // while n = 4 gives width 78 and dividers at 20, 34, 48 and 62.
  const int width = 14 * n + 22;
  const auto divider = [](int section) { return 14 * section + 6; };
  const auto labels = valueLabels("sect", "Msect* -------- =");

  resultHead(console, state);
  // The statement stands out in the pair's colours reversed.
  const ColourPair& pair = colours.pair(kPair);
  // Background and foreground are swapped, and usePair restores the normal pair right after the
  // statement.
  console.setColour(pair.background, pair.foreground);
  console.printLine(statementOf(table.flow));
  usePair(console, colours, kPair);
  console.lineEnd();

  // A rule with a tee under each section divider.
  const auto edge = [&](char left, char right, char tee) {
    std::string line(static_cast<std::size_t>(width), cp437::kHorizontal);
    line.front() = left;
    line.back() = right;
    // Dividers are 1-based columns and the string is 0-based, so the divider at column 20 puts its
    // tee at index 19.
    for (int s = 1; s <= n; ++s) line[static_cast<std::size_t>(divider(s) - 1)] = tee;
    console.printLine(line);
  };
  boxTop(console, width);
  // The title starts at column 7n + 5, which is 19 for two stations and 33 for four.
  boxTitleRow(console, colours, kPair, width, 7 * n + 5, "SECTION FUNCTIONS");
  edge(cp437::kTeeRight, cp437::kTeeLeft, cp437::kTeeDown);
  boxRowStart(console);
  console.print("    Functions");
  for (int s = 1; s <= n; ++s) {
    barAt(console, divider(s));
    // Only the first `count` entries of the sections array are drawn: two stations, or four when a
    // shock is present.
    console.print(stationName(table.sections[static_cast<std::size_t>(s - 1)].station));
  }
  boxRowEnd(console, width);

  startResults(state);
  for (int row = 0; row < 8; ++row) {
    boxRowStart(console);
    console.print(labels[static_cast<std::size_t>(row)]);
    for (int s = 1; s <= n; ++s) {
      // Station-major numbering: with a shock, the throat gives items 1-8, before shock 9-16,
      // after shock 17-24 and exit 25-32. Each "(n)" is printed right after its divider, ahead of
      // the value.
      const int item = 8 * (s - 1) + row + 1;
      barAt(console, divider(s));
      console.print("(" + std::to_string(item) + ")");
      showResult(
          console, state, item,
          table.sections[static_cast<std::size_t>(s - 1)].values()[static_cast<std::size_t>(row)],
          kSectionItemLabels[static_cast<std::size_t>(row)]);
    }
    columnAt(console, width);
    console.printLine(std::string(1, cp437::kVertical));
  }
  edge(cp437::kLowerLeft, cp437::kLowerRight, cp437::kTeeUp);
  console.lineEnd();
  captureResults(console, state);
}

// ---- Nomenclature ----

NomenclatureScreen nomenclature() {
  // Each row of the list pairs a left-column entry with a right-column entry; an empty string
  // leaves that side blank.
  return {kPair,
          0,
          " Converging-Diverging Nozzle Function Calculator",
          IntroColour::screenPair,
          {"The converging-diverging nozzle function calculator models 1-D, steady,",
           "adiabatic, frictionless, flow through a c-d nozzle.  The nozzle exits",
           "into a region of back pressure pb or pback."},
          {
              {"subscripts", "superscripts"},
              {"o - isentropic stagnation state", "* - M = 1 state reached isentropically"},
              {"exit - at the exit of the nozzle", ""},
              {"supp - nozzle supply condition", ""},
              {"b or back - at the state of the back pressure", ""},
              {"", ""},
              {"M = Mach Number = V/a", "ro = density"},
              {"M*= V/a*", ""},
              {"p or P = pressure ", "T = Temperature"},
              {"A = flow area", "w" + kRootTo + "/(PoA) = stagn. press. mass"},
              {"V = Velocity", "              flow function"},
              {"a = speed of sound", "w" + kRootTo + "/(pA) = static press. mass"},
              {"w = mass flowrate", "              flow function"},
          },
          1};
}

// Options 1 and 3 show the limiting states of a nozzle; 2 and 4 ask for a back pressure too
// and show the sections of interest.
void limitingStates(Console& console, WorkingState& state, bool fromDesign) {
  // Options 1 and 2 start from Mdesign (through askDesignAreaRatio); options 3 and 4 start from
  // Ae/At directly. Both paths end in the same area ratio argument.
  const float areaRatio =
      fromDesign ? askDesignAreaRatio(console, state) : askAreaRatio(console, state);
  showLimitingStates(console, state, cdNozzleLimits(areaRatio, state.gas.k, state.gas.Rg()));
}

void sections(Console& console, WorkingState& state, bool fromDesign) {
  const float areaRatio =
      fromDesign ? askDesignAreaRatio(console, state) : askAreaRatio(console, state);
  // The back pressure is asked only after the area ratio is accepted. It is then passed with k and
  // Rg to cdNozzleSections, which picks the regime and the stations.
  const float backPressure = askBackPressure(console, state);
  showSections(console, state,
               cdNozzleSections(areaRatio, backPressure, state.gas.k, state.gas.Rg()));
}

}  // namespace

CalculatorDescription cdNozzleCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  // Only the numbered options are bound here. The boolean selects the design-Mach entry (true) or
  // the area-ratio entry (false).
  calculator.keys = {
      {'1', [](Console& c, WorkingState& s) { limitingStates(c, s, true); }},
      {'2', [](Console& c, WorkingState& s) { sections(c, s, true); }},
      {'3', [](Console& c, WorkingState& s) { limitingStates(c, s, false); }},
      {'4', [](Console& c, WorkingState& s) { sections(c, s, false); }},
  };
  calculator.nomenclature = nomenclature();
  return calculator;
}

void runCdNozzle(Console& console, WorkingState& state) {
  // The description is rebuilt on each call, before runCalculator takes over the menu loop.
  runCalculator(console, state, cdNozzleCalculator());
}

}  // namespace ventaro
