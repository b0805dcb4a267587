#include "nozzles/nozzle_flow.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <tuple>

namespace ventaro {
namespace {

constexpr float kAir = 1.4f;
const float kAirRg = 53.34f / 32.174f;

// ---- Converging nozzle ----

TEST(ConvergingNozzle, BackPressureAboveCriticalLeavesItUnchoked) {
  const ConvergingNozzleExit e = convergingNozzleFromBackPressure(0.6f, kAir, kAirRg);
  EXPECT_NEAR(e.criticalPressureRatio, 0.528f, 0.0005f);
  EXPECT_NEAR(e.exit.M, 0.886f, 0.0005f);
  EXPECT_NEAR(e.exit.pressureRatio, 0.6f, 1e-5f);
  EXPECT_EQ(e.statement, ConvergingNozzleStatement::backPressureEqualsExitPressure);
}

TEST(ConvergingNozzle, BackPressureBelowCriticalChokesIt) {
  for (float pb : {0.4f, 0.0f}) {
    const ConvergingNozzleExit e = convergingNozzleFromBackPressure(pb, kAir, kAirRg);
    EXPECT_EQ(e.exit.M, 1.0f) << pb;
    EXPECT_EQ(e.statement, ConvergingNozzleStatement::backPressureBelowCritical) << pb;
  }
}

TEST(ConvergingNozzle, BackPressureAtCriticalIsJustSonic) {
  const ConvergingNozzleExit e =
      convergingNozzleFromBackPressure(criticalPressureRatio(kAir), kAir, kAirRg);
  EXPECT_NEAR(e.exit.M, 1.0f, 1e-4f);
  EXPECT_EQ(e.statement, ConvergingNozzleStatement::backPressureEqualsExitPressure);
}

TEST(ConvergingNozzle, ExitMachGiven) {
  const ConvergingNozzleExit sonic = convergingNozzleFromExitMach(1.0f, kAir, kAirRg);
  EXPECT_EQ(sonic.statement, ConvergingNozzleStatement::backPressureAtMostExitPressure);
  const ConvergingNozzleExit subsonic = convergingNozzleFromExitMach(0.5f, kAir, kAirRg);
  EXPECT_EQ(subsonic.statement, ConvergingNozzleStatement::backPressureEqualsExitPressure);
  EXPECT_NEAR(subsonic.exit.areaRatio, 1.34f, 0.005f);
}

// ---- Converging-diverging nozzle designed for Mach 2 in air ----

class MachTwoNozzle : public ::testing::Test {
 protected:
  const float areaRatio = cdNozzleAreaRatio(2.0f, kAir);
  CdNozzleSections withBackPressure(float pb) const {
    return cdNozzleSections(areaRatio, pb, kAir, kAirRg);
  }
  static void expectNames(const CdNozzleSections& s, std::initializer_list<NozzleStation> names) {
    ASSERT_EQ(s.count, static_cast<int>(names.size()));
    int i = 0;
    for (NozzleStation name : names) EXPECT_EQ(s.sections[i++].station, name);
  }
};

TEST_F(MachTwoNozzle, LimitingExitStates) {
  EXPECT_NEAR(areaRatio, 1.69f, 0.005f);
  const CdNozzleLimits limits = cdNozzleLimits(areaRatio, kAir, kAirRg);
  EXPECT_NEAR(limits.subsonicExit.M, 0.372f, 0.0005f);
  EXPECT_NEAR(limits.supersonicExit.M, 2.0f, 0.0005f);
  EXPECT_NEAR(limits.shockAtExit.M, 0.577f, 0.0005f);
  EXPECT_NEAR(limits.firstCritical, 0.909f, 0.0005f);
  EXPECT_NEAR(limits.thirdCritical, 0.128f, 0.0005f);
  EXPECT_NEAR(limits.secondCritical, 0.575f, 0.0005f);
  EXPECT_EQ(limits.subsonicExit.pressureRatio, limits.firstCritical);
  EXPECT_EQ(limits.shockAtExit.pressureRatio, limits.secondCritical);
  // Behind the exit shock every value except p/Po is referred to the gas's own stagnation
  // state: its A/A* is that of My.
  EXPECT_NEAR(limits.shockAtExit.areaRatio,
              isentropicRelations(limits.shockAtExit.M, kAir, 0.0f).areaRatio, 1e-6f);
}

TEST_F(MachTwoNozzle, HighBackPressureKeepsTheFlowSubsonic) {
  const CdNozzleSections s = withBackPressure(0.95f);
  EXPECT_EQ(s.flow, CdNozzleFlow::subsonicInDiverging);
  expectNames(s, {NozzleStation::throat, NozzleStation::exit});
  EXPECT_NEAR(s.sections[1].functions.M, 0.272f, 0.0005f);
  EXPECT_NEAR(s.sections[1].functions.pressureRatio, 0.95f, 1e-5f);
  EXPECT_NEAR(s.sections[0].functions.M, 0.511f, 0.0005f);
  // The throat carries the exit's mass flow through an area Ae/At times smaller.
  EXPECT_NEAR(s.sections[0].functions.areaRatio * areaRatio, s.sections[1].functions.areaRatio,
              1e-3f);
}

TEST_F(MachTwoNozzle, IntermediateBackPressurePutsAShockInTheDivergingPart) {
  const CdNozzleSections s = withBackPressure(0.7f);
  EXPECT_EQ(s.flow, CdNozzleFlow::shockInDiverging);
  expectNames(s, {NozzleStation::throat, NozzleStation::beforeShock, NozzleStation::afterShock,
                  NozzleStation::exit});
  EXPECT_EQ(s.shock.shockMach.status, SolverStatus::converged);
  EXPECT_NEAR(s.shock.stagnationPressureRatio, 0.819f, 0.0005f);
  const IsentropicFunctions& throat = s.sections[0].functions;
  const IsentropicFunctions& before = s.sections[1].functions;
  const IsentropicFunctions& after = s.sections[2].functions;
  const IsentropicFunctions& exit = s.sections[3].functions;
  EXPECT_EQ(throat.M, 1.0f);
  EXPECT_NEAR(before.M, 1.79f, 0.005f);
  EXPECT_NEAR(before.areaRatio, 1.42f, 0.005f);
  EXPECT_NEAR(exit.M, 0.479f, 0.0005f);
  EXPECT_NEAR(exit.pressureRatio, 0.7f, 1e-4f);
  // Across the shock the static pressure jumps by py/px, both sides referred to the supply.
  const NormalShockRatios jump = normalShockRelations(kAir, before.M);
  EXPECT_NEAR(after.M, jump.My, 1e-6f);
  EXPECT_NEAR(after.pressureRatio, before.pressureRatio * jump.pressureRatio, 1e-4f);
}

TEST_F(MachTwoNozzle, LowBackPressureLeavesTheDesignFlow) {
  const CdNozzleSections s = withBackPressure(0.3f);
  EXPECT_EQ(s.flow, CdNozzleFlow::supersonicInDiverging);
  expectNames(s, {NozzleStation::throat, NozzleStation::exit});
  EXPECT_EQ(s.sections[0].functions.M, 1.0f);
  EXPECT_NEAR(s.sections[1].functions.M, 2.0f, 0.0001f);
  const std::array<float, 8> exit = s.sections[1].values();
  EXPECT_NEAR(exit[2], 0.128f, 0.0005f);  // p/Posupp
  EXPECT_NEAR(exit[7], 1.63f, 0.005f);    // M*
}

// The regime boundaries fall on the limiting ratios: p1 itself is still subsonic, p2 itself
// already has the shock (standing at the exit).
TEST_F(MachTwoNozzle, ClassificationAtTheLimitingRatios) {
  const CdNozzleLimits limits = cdNozzleLimits(areaRatio, kAir, kAirRg);
  const struct {
    float pb;
    CdNozzleFlow flow;
  } cases[] = {
      {1.0f, CdNozzleFlow::subsonicInDiverging},
      {limits.firstCritical, CdNozzleFlow::subsonicInDiverging},
      {std::nextafter(limits.firstCritical, 0.0f), CdNozzleFlow::shockInDiverging},
      {limits.secondCritical, CdNozzleFlow::shockInDiverging},
      {std::nextafter(limits.secondCritical, 0.0f), CdNozzleFlow::supersonicInDiverging},
      {limits.thirdCritical, CdNozzleFlow::supersonicInDiverging},
      {0.0f, CdNozzleFlow::supersonicInDiverging},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyCdNozzle(limits, c.pb), c.flow) << c.pb;
}

// A nozzle designed for a subsonic exit Mach number still has both exit solutions.
TEST(CdNozzle, SubsonicDesignMachIsTheSubsonicRoot) {
  const CdNozzleLimits limits = cdNozzleLimits(cdNozzleAreaRatio(0.5f, kAir), kAir, kAirRg);
  EXPECT_NEAR(limits.subsonicExit.M, 0.5f, 0.0005f);
  EXPECT_GT(limits.supersonicExit.M, 1.0f);
  EXPECT_NEAR(limits.supersonicExit.areaRatio, limits.areaRatio, 1e-4f);
}

// A back pressure a hair under p1 puts a shock of vanishing strength at the throat, however
// slow the subsonic exit flow: Mx stays on the supersonic side of 1 and close to it.
TEST(CdNozzle, BackPressureJustUnderFirstCriticalPutsAWeakShockAtTheThroat) {
  for (float k : {1.4f, 1.1f, 1.67f}) {
    for (float designMach : {2.0f, 5.0f}) {
      const float areaRatio = cdNozzleAreaRatio(designMach, k);
      const float pb = std::nextafter(cdNozzleLimits(areaRatio, k, kAirRg).firstCritical, 0.0f);
      const CdNozzleSections s = cdNozzleSections(areaRatio, pb, k, kAirRg);
      ASSERT_EQ(s.flow, CdNozzleFlow::shockInDiverging) << k << " " << designMach;
      EXPECT_EQ(s.shock.shockMach.status, SolverStatus::converged);
      EXPECT_GE(s.shock.shockMach.M, 1.0f) << k << " " << designMach;
      EXPECT_LT(s.shock.shockMach.M, 1.01f) << k << " " << designMach;
    }
  }
}

// With no back pressure at all the flow is supersonic, even for the extreme area ratio of a
// zero design Mach number (whose p2 underflows to 0).
TEST(CdNozzle, VacuumIsSupersonicInTheDivergingPart) {
  for (float designMach : {2.0f, 0.0f}) {
    const CdNozzleSections s =
        cdNozzleSections(cdNozzleAreaRatio(designMach, kAir), 0.0f, kAir, kAirRg);
    EXPECT_EQ(s.flow, CdNozzleFlow::supersonicInDiverging) << designMach;
  }
}

// Near M = 1 the area ratio of the design Mach number rounds to a hair below 1 for some
// design Mach numbers; the nozzle is then taken as one of no area change, whose exit Mach
// numbers and limiting pressures are those of M = 1 (rather than no solution and NaN).
TEST(CdNozzle, DesignMachNextToOneIsANozzleOfNoAreaChange) {
  for (float designMach : {1.0001f, 0.9999f, 1.00001f}) {
    const float areaRatio = cdNozzleAreaRatio(designMach, kAir);
    EXPECT_GE(areaRatio, 1.0f) << designMach;
    const CdNozzleLimits limits = cdNozzleLimits(areaRatio, kAir, kAirRg);
    EXPECT_NEAR(limits.exitMach.subsonic, 1.0f, 0.01f) << designMach;
    EXPECT_NEAR(limits.exitMach.supersonic, 1.0f, 0.01f) << designMach;
    for (float p : {limits.firstCritical, limits.secondCritical, limits.thirdCritical})
      EXPECT_NEAR(p, 0.528f, 0.01f) << designMach;
    // A back pressure just under the supply's is plain subsonic flow ending at pb.
    const CdNozzleSections s = cdNozzleSections(areaRatio, 0.9999f, kAir, kAirRg);
    EXPECT_EQ(s.flow, CdNozzleFlow::subsonicInDiverging) << designMach;
    EXPECT_NEAR(s.sections[1].functions.pressureRatio, 0.9999f, 1e-6f) << designMach;
  }
}

// With the back pressure equal to the supply pressure nothing flows, at the exit or the throat.
TEST(CdNozzle, BackPressureAtSupplyPressureIsRest) {
  const CdNozzleSections s = cdNozzleSections(cdNozzleAreaRatio(2.0f, kAir), 1.0f, kAir, kAirRg);
  ASSERT_EQ(s.flow, CdNozzleFlow::subsonicInDiverging);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.sections[i].functions.M, 0.0f) << i;
    EXPECT_EQ(s.sections[i].functions.areaRatio, kInfiniteAreaRatio) << i;
    EXPECT_EQ(s.sections[i].functions.pressureRatio, 1.0f) << i;
  }
}

// In a nozzle of enormous area ratio (a zero design Mach number) the exit mass-flow function
// underflows; the shock still takes the stagnation-pressure ratio that leaves the all but
// resting exit at the back pressure, so the exit pressure is pb and the shock has strength.
TEST(CdNozzle, EnormousAreaRatioStillPlacesTheShock) {
  struct Case {
    float areaRatio, pb;
  };
  for (const Case& c : {Case{cdNozzleAreaRatio(0.0f, kAir), 0.99f}, Case{3e38f, 0.5f}}) {
    const CdNozzleSections s = cdNozzleSections(c.areaRatio, c.pb, kAir, kAirRg);
    ASSERT_EQ(s.flow, CdNozzleFlow::shockInDiverging) << c.pb;
    EXPECT_NEAR(s.shock.stagnationPressureRatio, c.pb, 1e-6f) << c.pb;
    EXPECT_NEAR(shockStagnationPressureRatio(kAir, s.shock.shockMach.M), c.pb, 1e-4f) << c.pb;
    EXPECT_NEAR(s.sections[3].functions.pressureRatio, c.pb, 1e-6f) << c.pb;
  }
}

// ---- Shock position across the whole shock regime, three gases ----

using ShockSweepCase = std::tuple<float, float>;  // k, Mdesign

class ShockSweep : public ::testing::TestWithParam<ShockSweepCase> {};

// As the back pressure rises from p2 toward p1 the shock moves upstream from the exit toward
// the throat, always ending at the back pressure, and the Newton iteration always settles.
TEST_P(ShockSweep, ShockMovesUpstreamAsBackPressureRises) {
  const auto [k, designMach] = GetParam();
  const float areaRatio = cdNozzleAreaRatio(designMach, k);
  const CdNozzleLimits limits = cdNozzleLimits(areaRatio, k, kAirRg);
  float previousShockArea = areaRatio + 1e-3f;
  for (int i = 0; i < 20; ++i) {
    const float pb =
        limits.secondCritical + (limits.firstCritical - limits.secondCritical) * (i + 0.5f) / 20.0f;
    const CdNozzleSections s = cdNozzleSections(areaRatio, pb, k, kAirRg);
    ASSERT_EQ(s.flow, CdNozzleFlow::shockInDiverging) << pb;
    ASSERT_EQ(s.shock.shockMach.status, SolverStatus::converged) << pb;
    const float shockArea = s.sections[1].functions.areaRatio;
    EXPECT_GT(shockArea, 1.0f) << pb;
    EXPECT_LT(shockArea, previousShockArea) << pb;
    EXPECT_NEAR(s.sections[3].functions.pressureRatio, pb, 2e-4f) << pb;
    previousShockArea = shockArea;
  }
}

INSTANTIATE_TEST_SUITE_P(Gases, ShockSweep,
                         ::testing::Combine(::testing::Values(1.4f, 1.3f, 1.67f),
                                            ::testing::Values(1.5f, 2.0f, 3.0f)));

}  // namespace
}  // namespace ventaro
