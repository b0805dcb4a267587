/*
 * Tests of the converging-diverging nozzle calculator, driven by typed keys and checked through
 * the rows, the cell colours and the results list it leaves behind. The fixture's helpers queue
 * keys in the memory backend and then run the calculator once on the shared console and state, so
 * each test types everything before calling runNozzle. The cases cover the menu, the limiting
 * states from a design Mach number or from an area ratio, the three back-pressure regimes with
 * their section tables, entries at and next to Mach 1, refused entries and the nomenclature page.
 */
#include "nozzles/cd_nozzle_screens.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_test.hpp"

namespace ventaro {
namespace {

using testing::ScreenTest;

class CdNozzleScreensTest : public ScreenTest {
 protected:
  // Option 2: the design Mach number, then the back-pressure ratio.
  void designAndBackPressure(const std::string& design, const std::string& backPressure) {
    // The menu choice is one key with no Enter; the two numbers are typed as lines, each ending
    // with Enter.
    keys.type("2");
    keys.typeLine(design);
    keys.typeLine(backPressure);
  }
  void runNozzle() {
    // Every key must be queued before this call, because the calculator reads them from the
    // backend while it runs.
    run([&] { runCdNozzle(console, state); });
  }
  // Items are numbered from 1, as on the screens, where (1) is the first value shown.
  float item(int n) const { return state.results.item(n).value; }
};

TEST_F(CdNozzleScreensTest, Menu) {
  // No keys are queued, so what is checked is the menu as first drawn.
  runNozzle();
  EXPECT_EQ(row(1), "Wendrillo Converging-Diverging Nozzle Calculator");
  EXPECT_EQ(row(8), "│              CONVERGING-DIVERGING NOZZLE FUNCTIONS                 │");
  EXPECT_EQ(row(10), "│   1. Mdesign given find pback/Po ratios and other functions        │");
  EXPECT_EQ(row(16), "│   C. Arithmetic Calculator                                         │");
  EXPECT_EQ(row(18), "Selection please!");
  // L in pair 1's foreground on this screen's background, E and C in their own pairs.
  EXPECT_EQ(cell(14, 5).fg, 1);
  EXPECT_EQ(cell(14, 5).bg, 4);
  EXPECT_EQ(cell(15, 5).fg, 3);
  EXPECT_EQ(cell(15, 5).bg, 3);
  EXPECT_EQ(cell(16, 5).fg, 2);
  EXPECT_EQ(cell(16, 5).bg, 2);
  EXPECT_EQ(cell(8, 20).fg, 15);
}

TEST_F(CdNozzleScreensTest, DesignMachTwoLimitingStates) {
  // Option 1 with design Mach 2 fills three columns of eight functions: items 1 to 8 for subsonic
  // flow, 9 to 16 for supersonic flow and 17 to 24 for a normal shock at the exit, so item 17 is
  // the .57735 shown on row 11.
  keys.type("1");
  keys.typeLine("2");
  runNozzle();
  EXPECT_EQ(row(1), "Wendrillo Converging-Diverging Nozzle Function Calculator");
  EXPECT_EQ(row(3), "    Air, English Engineering units (lbf, lbm)");
  EXPECT_EQ(row(7),
            "│                          NOZZLE EXIT FLOW FUNCTIONS                         │");
  EXPECT_EQ(row(8),
            "├────────────────────────────────┬────────────────────┬───────────────────────┤");
  EXPECT_EQ(row(9),
            "│                Subsonic Flow   │   Supersonic Flow  │  Normal Shock Just    │");
  EXPECT_EQ(row(10),
            "│                 to the Exit    │     to the Exit    │   Inside the Exit     │");
  EXPECT_EQ(row(11),
            "│Mexit --------- = .37224    (1) │    2          (9)  │   .57735     (17)     │");
  EXPECT_EQ(row(13),
            "│pexit/Posupp -- = .90876    (3) │    .1278      (11) │   .57512     (19)     │");
  EXPECT_EQ(row(16),
            "│w√(To)/(PoA) -- = .31514    (6) │    .31514     (14) │   .43716     (22)     │");
  EXPECT_EQ(row(18),
            "│Mexit* -------- = .40224    (8) │    1.633      (16) │   .61237     (24)     │");
  EXPECT_EQ(row(19),
            "└────────────────────────────────┴────────────────────┴───────────────────────┘");
  EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  EXPECT_EQ(state.results.length, 24);
  EXPECT_EQ(state.results.item(1).label, "Mex");
  EXPECT_EQ(state.results.item(11).label, "pex");
  EXPECT_EQ(state.results.item(24).label, "M*");
  EXPECT_FLOAT_EQ(item(17), 0.57735f);
  EXPECT_FLOAT_EQ(item(19), 0.57512f);
}

// The area ratio itself gives the same three states as the design Mach number of that ratio.
TEST_F(CdNozzleScreensTest, AreaRatioLimitingStates) {
  keys.type("3");
  // 1.6875 is the area ratio of a Mach 2 nozzle for air, so the results match the design-Mach
  // test: item 1 is .37224 and item 9 is 2.
  keys.typeLine("1.6875");
  runNozzle();
  EXPECT_NEAR(item(1), 0.37224f, 2e-5f);
  EXPECT_NEAR(item(9), 2.0f, 1e-4f);
  EXPECT_NEAR(item(11), 0.1278f, 1e-4f);
}

TEST_F(CdNozzleScreensTest, BackPressureRegimes) {
  struct Case {
    const char* backPressure;
    const char* statement;
    int items;
    float throatMach, exitMach, exitPressure;
  };
  // Two sections (throat and exit) give 16 items and four sections with a shock give 32. In the
  // supersonic case the exit pressure is the design .1278 and not the 0.3 typed.
  for (const Case& c :
       {Case{"0.95", "The flow is subsonic in the diverging section.", 16, 0.511f, 0.272f, 0.95f},
        Case{"0.7", "There is a normal shock in the diverging section.", 32, 1.0f, 0.479f, 0.7f},
        Case{"0.3", "The flow is supersonic in the diverging section.", 16, 1.0f, 2.0f, 0.1278f}}) {
    SCOPED_TRACE(c.backPressure);
    // Each case starts from a fresh backend, so keys left over from the previous case are not
    // read.
    keys = MemoryBackend{};
    designAndBackPressure("2", c.backPressure);
    runNozzle();
    EXPECT_EQ(row(6), c.statement);
    EXPECT_EQ(state.results.length, c.items);
    EXPECT_NEAR(item(1), c.throatMach, 1e-3f);
    const int exit = c.items - 8;  // the last section
    EXPECT_NEAR(item(exit + 1), c.exitMach, 1e-3f);
    // Worked for 16 items: exit is 8, so the exit Mach number is item 9 and the exit pressure
    // ratio is item 11.
    EXPECT_NEAR(item(exit + 3), c.exitPressure, 1e-4f);
    EXPECT_EQ(row(21), "           Press M for memory, any other key to return to menu.");
  }
}

TEST_F(CdNozzleScreensTest, ShockSectionTable) {
  // Pair 4 is given foreground 3 on background 1, so the checks below can tell the pair from its
  // reverse.
  state.colours.pair(4) = ColourPair{3, 1};
  designAndBackPressure("2", "0.7");
  runNozzle();
  EXPECT_EQ(row(8),
            "┌────────────────────────────────────────────────────────────────────────────┐");
  EXPECT_EQ(row(9),
            "│                               SECTION FUNCTIONS                            │");
  EXPECT_EQ(row(10),
            "├──────────────────┬─────────────┬─────────────┬─────────────┬───────────────┤");
  EXPECT_EQ(row(11),
            "│    Functions     │   throat    │before shock │ after shock │ nozzle exit   │");
  // The shock takes the flow from Mach 1.7856 to .61975, and it leaves the nozzle at .47904, the
  // exit Mach number BackPressureRegimes expects for 0.7.
  EXPECT_EQ(row(12),
            "│Msect --------- = │(1) 1        │(9) 1.7856   │(17) .61975  │(25) .47904    │");
  EXPECT_EQ(row(13),
            "│Asect/Asect* -- = │(2) 1        │(10) 1.4235  │(18) 1.1659  │(26) 1.3821    │");
  EXPECT_EQ(row(14),
            "│psect/Posupp -- = │(3) .52828   │(11) .17791  │(19) .63213  │(27) .7        │");
  EXPECT_EQ(row(19),
            "│Msect* -------- = │(8) 1        │(16) 1.5285  │(24) .65424  │(32) .51312    │");
  EXPECT_EQ(row(20),
            "└──────────────────┴─────────────┴─────────────┴─────────────┴───────────────┘");
  EXPECT_EQ(state.results.item(9).label, "Msec");
  EXPECT_EQ(state.results.item(13).label, "rosec");
  EXPECT_EQ(state.results.item(32).label, "M*");
  // The statement in the pair's colours reversed; the title in bright white.
  EXPECT_EQ(cell(6, 1).fg, 1);
  EXPECT_EQ(cell(6, 1).bg, 3);
  EXPECT_EQ(cell(12, 2).fg, 3);
  EXPECT_EQ(cell(12, 2).bg, 1);
  EXPECT_EQ(cell(9, 40).fg, 15);
  EXPECT_EQ(cell(9, 40).bg, 1);
}

TEST_F(CdNozzleScreensTest, TwoSectionTable) {
  // A subsonic back pressure leaves only the throat and exit columns, so the table is narrower
  // than the four-section one.
  designAndBackPressure("2", "0.95");
  runNozzle();
  EXPECT_EQ(row(9), "│                 SECTION FUNCTIONS              │");
  EXPECT_EQ(row(11), "│    Functions     │   throat    │ nozzle exit   │");
  EXPECT_EQ(row(12), "│Msect --------- = │(1) .51121   │(9) .27169     │");
  EXPECT_EQ(row(20), "└──────────────────┴─────────────┴───────────────┘");
}

// A design Mach number next to 1 is a nozzle without area change: M = 1 at the exit, the
// three limiting pressures all p*/Po, and no NaN anywhere.
TEST_F(CdNozzleScreensTest, DesignMachNextToOne) {
  keys.type("1");
  // 1.0001 rather than 1, because exactly 1 is refused as a converging nozzle (next test).
  keys.typeLine("1.0001");
  runNozzle();
  EXPECT_EQ(state.results.length, 24);
  EXPECT_EQ(row(11),
            "│Mexit --------- = 1         (1) │    1          (9)  │   1          (17)     │");
  EXPECT_EQ(row(13),
            "│pexit/Posupp -- = .52828    (3) │    .52828     (11) │   .52828     (19)     │");
  for (int r = 11; r <= 18; ++r) EXPECT_EQ(row(r).find("NaN"), std::string::npos) << r;
}

TEST_F(CdNozzleScreensTest, DesignMachOneIsAConvergingNozzle) {
  keys.type("1");
  keys.typeLine("1");
  runNozzle();
  EXPECT_EQ(row(8), "You have specified a converging nozzle.");
  EXPECT_EQ(row(10), "press any key to continue");
}

// After the message the entry is asked afresh, and a proper nozzle is then accepted.
TEST_F(CdNozzleScreensTest, DesignMachOneThenTwo) {
  keys.type("1");
  keys.typeLine("1");
  // The space answers "press any key" under the message; the calculator then asks for the design
  // Mach number again.
  keys.type(" ");
  keys.typeLine("2");
  runNozzle();
  EXPECT_EQ(state.results.length, 24);
  EXPECT_NEAR(item(9), 2.0f, 1e-4f);
}

TEST_F(CdNozzleScreensTest, EntryScreensAndRefusals) {
  struct Case {
    const char* keys;
    const char* range;
    const char* prompt;
    int promptRow;
  };
  // These key strings end their lines with "\n" inside type rather than with typeLine.
  for (const Case& c : {
           // A negative design Mach number and an area ratio of 1 clear and redraw the screen.
           Case{"1-1\n", "Mdesign must be a positive number", "Mdesign ------- =", 5},
           Case{"31\n", "Aexit/Athroat must be greater than 1", "Aexit/Athroat ---- =", 5},
           // A back pressure out of range asks again below, on the same screen.
           Case{"22\n1.5\n", "Mdesign must be a positive number", "pback/Posupp ---------- =", 13},
       }) {
    SCOPED_TRACE(c.keys);
    keys = MemoryBackend{};
    keys.type(c.keys);
    runNozzle();
    EXPECT_EQ(row(1), "Wendrillo Converging-Diverging Nozzle Function Calculator");
    EXPECT_EQ(row(3), c.range);
    // The prompt text runs straight into the entry hint, with no space between them.
    EXPECT_EQ(row(c.promptRow), std::string(c.prompt) + "(Input value or M1 thru M8) ?");
    // The range line stands in the calculator's own colours.
    EXPECT_EQ(cell(3, 1).fg, 4);
  }
}

TEST_F(CdNozzleScreensTest, BackPressurePrompt) {
  // After a valid design Mach number, the back-pressure range stands on row 8 and its prompt on
  // row 10.
  keys.type("2");
  keys.typeLine("2");
  runNozzle();
  EXPECT_EQ(row(8), "pback/Posupp must be in the range of 0 to 1");
  EXPECT_EQ(row(10), "pback/Posupp ---------- =(Input value or M1 thru M8) ?");
}

TEST_F(CdNozzleScreensTest, Nomenclature) {
  // L opens the nomenclature page, which ends with its own "press any key" line.
  keys.type("L");
  runNozzle();
  EXPECT_EQ(row(3), "The converging-diverging nozzle function calculator models 1-D, steady,");
  EXPECT_EQ(row(7), "subscripts                             superscripts");
  EXPECT_EQ(row(13), "M = Mach Number = V/a                  ro = density");
  EXPECT_EQ(row(16), "A = flow area                          w√(To)/(PoA) = stagn. press. mass");
  EXPECT_EQ(row(21), "press any key to continue");
}

}  // namespace
}  // namespace ventaro
