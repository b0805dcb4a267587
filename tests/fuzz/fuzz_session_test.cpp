// The fuzz target's session itself: its file sandbox, its limits, its reading of the keys, and
// the checks it makes, each shown once on a session or a screen built for it.
#include "fuzz/fuzz_session.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/memory_backend.hpp"
#include "services/results.hpp"
#include "support/screen_invariants.hpp"
#include "support/temp_dir.hpp"

namespace ventaro::fuzzing {
namespace {

namespace fs = std::filesystem;

class FuzzSession : public ::testing::Test {
 protected:
  FuzzSession() : home_(fs::current_path()) {
    fs::current_path(scratch_.path());
    options_.programDirectory = fs::path(VENTARO_SOURCE_DIR) / "data";
    options_.scratchDirectory = scratch_.path();
  }
  ~FuzzSession() override { fs::current_path(home_); }

  SessionReport run(std::string_view keys) { return runSession(keys, options_); }

  testing::UniqueTempDir scratch_;
  fs::path home_;
  SessionOptions options_;
};

TEST_F(FuzzSession, TableFileIsCheckedLineByLineAndNeverReachesTheDisk) {
  const SessionReport report = run(" 1Ft.csv\r1\r2\r1\rEE");
  EXPECT_EQ(report.failure, "");
  EXPECT_EQ(report.filesOpened, 1);
  EXPECT_EQ(report.linesWritten, 4);  // title, header, M = 1 and M = 2
  EXPECT_TRUE(fs::is_empty(scratch_.path()));
}

// A typed path outside the scratch folder goes to the sandbox like any other name.
TEST_F(FuzzSession, AbsolutePathStaysInTheSandbox) {
  const fs::path outside = scratch_.path().parent_path() / "ventaro-fuzz-outside.csv";
  const SessionReport report = run(" 1F" + outside.string() + "\r1\r1\r0\r");
  EXPECT_EQ(report.failure, "");
  EXPECT_EQ(report.filesOpened, 1);
  EXPECT_FALSE(fs::exists(outside));
}

// The sandbox refuses the names a disk refuses, and fills up for a name holding "full", so
// both of the writer's failures are reached.
TEST_F(FuzzSession, SandboxFailsLikeADisk) {
  for (const std::string name : {"", "*.csv", "folder/"}) {
    const SessionReport report = run(" 1F" + name + "\r");
    EXPECT_EQ(report.failure, "") << name;
    EXPECT_EQ(report.filesOpened, 0) << name;
    EXPECT_NE(report.screen.find("Could not write " + name + " - press any key"), std::string::npos)
        << report.screen;
  }
  const SessionReport full = run(" 1Ffull.csv\r1\r500\r1\r");
  EXPECT_EQ(full.failure, "");
  EXPECT_NE(full.screen.find("Could not write full.csv - press any key"), std::string::npos)
      << full.screen;
}

// A run that asks for a million rows ends at the session's limit.
TEST_F(FuzzSession, TableEndsAtTheSessionsStepLimit) {
  options_.stepLimit = 50;
  const SessionReport report = run(" 2Ft.csv\r1\r1e6\r1\r");
  EXPECT_EQ(report.failure, "");
  EXPECT_EQ(report.linesWritten, 52);
  EXPECT_NE(report.screen.find("Table stopped after 50 Mach numbers - press any key"),
            std::string::npos)
      << report.screen;
}

// A simulator run takes no more increments than the session allows.
TEST_F(FuzzSession, SimulatorRunIsKeptShort) {
  options_.stepLimit = 50;
  const SessionReport report = run(" 71.5\r51\r");
  EXPECT_EQ(report.failure, "");
  EXPECT_NE(report.screen.find("No. of increments must be <= 50"), std::string::npos)
      << report.screen;
}

// Escape typed while a long table runs stops it, the rows so far written.
TEST_F(FuzzSession, EscapeStopsALongTable) {
  const SessionReport report = run(" 1Ft.csv\r0\r1e6\r1\r\x1b");
  EXPECT_EQ(report.failure, "");
  EXPECT_EQ(report.linesWritten, 4096 + 2);
  EXPECT_NE(report.screen.find("Table stopped by Escape at M = 4095 - press any key"),
            std::string::npos)
      << report.screen;
}

// What the user typed shows as typed: "nan" echoed in a field, or named as a mixture, is not a
// number the program made.
TEST_F(FuzzSession, TypedTextIsNotTakenForANumber) {
  EXPECT_EQ(run(" 11nan").failure, "");
  EXPECT_EQ(run(" 11nan\r").failure, "");
  EXPECT_EQ(run(" G52\rinf\r").failure, "");
}

// Ctrl-C ends the session at once, as it ends the program in a terminal.
TEST_F(FuzzSession, CtrlCEndsTheSession) {
  const SessionReport before = run(" 1");
  const SessionReport stopped = run(std::string(" 1\x03") + "EG1E");
  EXPECT_EQ(stopped.failure, "");
  EXPECT_EQ(stopped.waits, before.waits);
  EXPECT_EQ(stopped.screen, before.screen);
}

TEST(FuzzChecks, NonFiniteNumberTextIsFoundOutsideWords) {
  struct Case {
    std::string_view text;
    bool found;
  };
  const Case cases[] = {
      {" NaN , 1 ", true},        {"M = -Inf", true},          {" 2 ,inf", true},
      {"(1) M ---- = nan", true}, {"information", false},      {"Infinite", false},
      {"press any key", false},   {"Rayleigh Line Inf", true}, {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::findNonFiniteNumber(c.text) != std::string_view::npos, c.found) << c.text;
  }
}

TEST(FuzzChecks, MemoryDisplayBarsAreFoundOutOfPlace) {
  MemoryBackend keys;
  Console console(keys);
  WorkingState state;
  showMemories(console, state);
  EXPECT_EQ(testing::brokenMemoryDisplay(console.screen()), "");

  ScreenBuffer moved = console.screen();
  std::swap(moved.at(24, 20), moved.at(24, 21));
  EXPECT_EQ(testing::brokenMemoryDisplay(moved), "row 24: no bar at column 20");
  ScreenBuffer extra = console.screen();
  extra.at(25, 30).ch = static_cast<unsigned char>(cp437::kDoubleVertical);
  EXPECT_EQ(testing::brokenMemoryDisplay(extra), "row 25: a bar out of place");
  ScreenBuffer scrolled = console.screen();
  for (int c = 1; c <= 80; ++c) scrolled.at(23, c) = console.screen().at(24, c);
  EXPECT_NE(testing::brokenMemoryDisplay(scrolled), "");
}

}  // namespace
}  // namespace ventaro::fuzzing
