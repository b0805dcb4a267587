#include "flow1d/isothermal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/flow_reference.hpp"

namespace ventaro {
namespace {

namespace ref = reference;

constexpr float kAir = 1.4f;

ref::Isothermal exact(float k, double M) {
  return ref::isothermal(static_cast<double>(k), M);
}

// The Mach number in [lo, hi] of a value of one isothermal function, bracketed in double.
template <typename Field>
double exactMach(float k, Field field, double given, double lo, double hi) {
  return ref::bracketRoot([&](double M) { return exact(k, M).*field; }, given, lo, hi);
}

double criticalMach(float k) {
  return 1.0 / std::sqrt(static_cast<double>(k));
}
// Po/Po*t has its minimum at M = sqrt(2/(k+1)).
double bottomMach(float k) {
  return std::sqrt(2.0 / (static_cast<double>(k) + 1.0));
}

#define EXPECT_FIFTH_DIGIT(value, expected) \
  EXPECT_NEAR(value, expected, ref::fifthDigitUnit(expected))

// A function recomputed at the Mach number found gives back the value it was found from, to one
// unit of the fifth digit or to what one unit in the last place of M moves the function.
#define EXPECT_ROUND_TRIP(field, k, M, given)                                              \
  EXPECT_NEAR(isothermalRelations(k, M).*field, given,                                     \
              ref::fifthDigitUnit(given) +                                                 \
                  std::fabs(isothermalRelations(k, std::nextafter(M, 2.0f * (M))).*field - \
                            isothermalRelations(k, M).*field))

// ---- Relations ----

TEST(IsothermalRelations, HalfTheSpeedOfSoundInAir) {
  const IsothermalFunctions f = isothermalRelations(kAir, 0.5f);
  EXPECT_NEAR(f.pressureRatio, 1.6903f, 0.00005f);
  EXPECT_NEAR(f.stagnationTemperatureRatio, 0.91875f, 0.000005f);
  EXPECT_NEAR(f.velocityRatio, 0.59161f, 0.000005f);
  EXPECT_EQ(f.densityRatio, f.pressureRatio);
  EXPECT_NEAR(f.stagnationPressureRatio, 1.2565f, 0.00005f);
  EXPECT_NEAR(f.frictionLength, 0.80732f, 0.000005f);
}

TEST(IsothermalRelations, StagnantGasGivesTheInfinityMarker) {
  const IsothermalFunctions f = isothermalRelations(kAir, 0.0f);
  EXPECT_EQ(f.pressureRatio, kInfiniteRatio);
  EXPECT_EQ(f.densityRatio, kInfiniteRatio);
  EXPECT_EQ(f.stagnationPressureRatio, kInfiniteRatio);
  EXPECT_EQ(f.frictionLength, kInfiniteRatio);
  EXPECT_EQ(f.velocityRatio, 0.0f);
  EXPECT_EQ(f.stagnationTemperatureRatio, isothermalStagnationTemperatureLimit(kAir));
  EXPECT_EQ(f.entropy, kInfiniteRatio);
}

// The critical Mach number, as the single nearest 1/sqrt(k), is the reference state: every
// ratio 1 and no friction length or entropy left (its rounding would leave 1E-15).
TEST(IsothermalRelations, CriticalMachIsTheReference) {
  for (float k : {1.001f, 1.1f, 1.3f, 1.4f, 1.67f}) {
    const IsothermalFunctions f = isothermalRelations(k, isothermalCriticalMach(k));
    for (float ratio : {f.pressureRatio, f.velocityRatio, f.densityRatio,
                        f.stagnationTemperatureRatio, f.stagnationPressureRatio}) {
      EXPECT_EQ(ratio, 1.0f) << k;
    }
    EXPECT_EQ(f.frictionLength, 0.0f) << k;
    EXPECT_EQ(f.entropy, 0.0f) << k;
  }
  EXPECT_NEAR(isothermalCriticalMach(kAir), 0.845154f, 0.0000005f);
  // The limit of To/To*t rounded once: for air exactly .875, as the entry message shows it.
  EXPECT_EQ(isothermalStagnationTemperatureLimit(kAir), 0.875f);
}

TEST(IsothermalRelations, FiniteOverTheWholeRange) {
  for (float k : {1.001f, 1.1f, 1.4f, 1.7f}) {
    std::vector<float> machs = {std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::denorm_min()};
    for (float M = 1e-38f; M < 3e38f; M *= 3.7f) machs.push_back(M);
    for (float M : machs) {
      const IsothermalFunctions f = isothermalRelations(k, M);
      for (float value : {f.pressureRatio, f.stagnationTemperatureRatio, f.velocityRatio,
                          f.densityRatio, f.stagnationPressureRatio, f.frictionLength, f.entropy}) {
        ASSERT_TRUE(std::isfinite(value)) << k << " " << M;
      }
    }
  }
}

// ---- Closed forms ----

TEST(IsothermalClosedForms, StagnationTemperatureAtAndAboveItsLimit) {
  const float C = isothermalStagnationTemperatureLimit(kAir);
  EXPECT_EQ(isothermalMachFromStagnationTemperatureRatio(kAir, C).status, SolverStatus::noSolution);
  const float above = std::nextafter(C, 1.0f);
  const MachSolution s = isothermalMachFromStagnationTemperatureRatio(kAir, above);
  ASSERT_EQ(s.status, SolverStatus::converged);
  EXPECT_NEAR(s.M, exactMach(kAir, &ref::Isothermal::To, above, 0.0, 1e100), 1e-5 * s.M);
  // Past the largest single no Mach number has this pressure ratio.
  EXPECT_EQ(isothermalMachFromPressureRatio(kAir, 1e-45f).status, SolverStatus::noSolution);
}

// ---- 4fLmax/D ----

TEST(IsothermalFrictionInverse, QuotedSolutionsForAir) {
  const MachPair both = isothermalMachFromFrictionLength(kAir, 1.0f);
  ASSERT_TRUE(both.hasLow && both.hasHigh);
  EXPECT_NEAR(both.low, 0.47648f, 0.000005f);
  EXPECT_NEAR(both.high, 2.1222f, 0.00005f);
  // The high-Mach solution lies above the cap of 20 and is dropped.
  const MachPair lowOnly = isothermalMachFromFrictionLength(kAir, 10.0f);
  EXPECT_TRUE(lowOnly.hasLow);
  EXPECT_FALSE(lowOnly.hasHigh);
  EXPECT_NEAR(lowOnly.low, 0.22908f, 0.000005f);
}

// From 4fLmax/D = 88.52 on the exponential of the high iteration overflowed, the high Mach
// number became infinite and |inf - inf| NaN, so the change test never passed. 100 is a long
// pipe of ordinary length.
TEST(IsothermalFrictionInverse, LongPipesEnd) {
  for (float k : {1.1f, kAir, 1.67f}) {
    for (float F : {88.52f, 100.0f, 1e4f, 1e30f, 3e38f}) {
      const MachPair p = isothermalMachFromFrictionLength(k, F);
      ASSERT_TRUE(isSolved(p.status)) << k << " " << F;
      EXPECT_FALSE(p.hasHigh) << k << " " << F;
      EXPECT_NEAR(p.low, exactMach(k, &ref::Isothermal::F, F, 1e-100, criticalMach(k)),
                  1e-5 * p.low)
          << k << " " << F;
    }
  }
  EXPECT_NEAR(isothermalMachFromFrictionLength(kAir, 100.0f).low, 0.082221f, 0.0000005f);
}

// Near Mc both iterations crawl (the low one is also held 0.00001 below Mc) and stopped on a
// short step; they are finished on the residual of 4fLmax/D. A value too small to tell its
// roots from Mc gives Mc on both sides.
TEST(IsothermalFrictionInverse, NearCriticalSolutionsAreFinished) {
  for (float k : {1.1f, kAir, 1.67f}) {
    const double Mc = criticalMach(k);
    for (float F : {1e-4f, 1e-6f, 1e-9f}) {
      const MachPair p = isothermalMachFromFrictionLength(k, F);
      ASSERT_TRUE(isSolved(p.status) && p.hasHigh) << k << " " << F;
      EXPECT_FIFTH_DIGIT(p.low, exactMach(k, &ref::Isothermal::F, F, 1e-100, Mc)) << F;
      EXPECT_FIFTH_DIGIT(p.high, exactMach(k, &ref::Isothermal::F, F, Mc, 1e100)) << F;
    }
    const MachPair tiny = isothermalMachFromFrictionLength(k, 1e-30f);
    EXPECT_EQ(tiny.low, isothermalCriticalMach(k));
    EXPECT_EQ(tiny.high, isothermalCriticalMach(k));
  }
}

// ---- Po/Po*t ----

TEST(IsothermalStagnationPressureInverse, QuotedSolutionsForAir) {
  const MachPair p = isothermalMachFromStagnationPressureRatio(kAir, 1.5f);
  EXPECT_NEAR(p.low, 0.39268f, 0.000005f);
  EXPECT_NEAR(p.high, 1.6727f, 0.00005f);
  EXPECT_EQ(isothermalMachFromStagnationPressureRatio(kAir, 0.999f).status,
            SolverStatus::noSolution);
}

// Po/Po*t has a minimum below 1 (0.99510 at M = 0.9129 for air), so Po/Po*t = 1 has two states:
// the critical one, Mc itself, on the low side, and 0.98333 on the high side. Each column is
// one of them, and each gives back Po/Po*t = 1.
TEST(IsothermalStagnationPressureInverse, UnitRatioIsTheCriticalStateAndItsPartner) {
  const MachPair p = isothermalMachFromStagnationPressureRatio(kAir, 1.0f);
  ASSERT_TRUE(isSolved(p.status) && p.hasLow && p.hasHigh);
  EXPECT_EQ(p.low, isothermalCriticalMach(kAir));
  EXPECT_NEAR(p.high, 0.98333f, 0.000005f);
  EXPECT_FIFTH_DIGIT(isothermalRelations(kAir, p.low).stagnationPressureRatio, 1.0);
  EXPECT_FIFTH_DIGIT(isothermalRelations(kAir, p.high).stagnationPressureRatio, 1.0);
  EXPECT_NEAR(
      isothermalRelations(kAir, static_cast<float>(bottomMach(kAir))).stagnationPressureRatio,
      0.99510f, 0.000005f);
  // Just above 1 the two solutions move off these two continuously.
  const MachPair above = isothermalMachFromStagnationPressureRatio(kAir, 1.0001f);
  EXPECT_LT(above.low, p.low);
  EXPECT_NEAR(above.low, p.low, 0.001f);
  EXPECT_GT(above.high, p.high);
  EXPECT_NEAR(above.high, p.high, 0.001f);
}

// ---- Round trips on both branches against double-precision solutions ----

class IsothermalRoundTrip : public ::testing::TestWithParam<float> {
 protected:
  float k() const { return GetParam(); }
  double Mc() const { return criticalMach(k()); }
  std::vector<double> grid() const {
    std::vector<double> g = {0.001, 0.01, 0.1, 0.3, 0.5, 0.7,  0.8,  0.9,
                             1.01,  1.5,  2.0, 3.0, 5.0, 10.0, 15.0, 19.0};
    for (double f : {0.99, 0.999, 0.9999, 1.0001, 1.001, 1.01}) g.push_back(Mc() * f);
    return g;
  }
};

TEST_P(IsothermalRoundTrip, ClosedForms) {
  for (double M : grid()) {
    const ref::Isothermal e = exact(k(), M);
    const float P = static_cast<float>(e.P);
    const MachSolution fromP = isothermalMachFromPressureRatio(k(), P);
    EXPECT_FIFTH_DIGIT(fromP.M, exactMach(k(), &ref::Isothermal::P, P, 1e-100, 1e100)) << M;
    EXPECT_ROUND_TRIP(&IsothermalFunctions::pressureRatio, k(), fromP.M, P) << M;
    const float V = static_cast<float>(e.V);
    const MachSolution fromV = isothermalMachFromVelocityRatio(k(), V);
    EXPECT_FIFTH_DIGIT(fromV.M, exactMach(k(), &ref::Isothermal::V, V, 1e-100, 1e100)) << M;
    EXPECT_ROUND_TRIP(&IsothermalFunctions::velocityRatio, k(), fromV.M, V) << M;
    const float To = static_cast<float>(e.To);
    const MachSolution fromTo = isothermalMachFromStagnationTemperatureRatio(k(), To);
    // For small M (and k near 1) To/To*t rounds to its limit, which no Mach number reaches.
    if (!(To > isothermalStagnationTemperatureLimit(k()))) continue;
    ASSERT_EQ(fromTo.status, SolverStatus::converged) << M;
    EXPECT_FIFTH_DIGIT(fromTo.M, exactMach(k(), &ref::Isothermal::To, To, 1e-100, 1e100)) << M;
    EXPECT_ROUND_TRIP(&IsothermalFunctions::stagnationTemperatureRatio, k(), fromTo.M, To) << M;
  }
}

TEST_P(IsothermalRoundTrip, FrictionLengthOnBothBranches) {
  for (double M : grid()) {
    const float given = static_cast<float>(exact(k(), M).F);
    const MachPair p = isothermalMachFromFrictionLength(k(), given);
    ASSERT_TRUE(isSolved(p.status)) << M;
    if (M < Mc()) {
      EXPECT_FIFTH_DIGIT(p.low, exactMach(k(), &ref::Isothermal::F, given, 1e-100, Mc())) << M;
      EXPECT_ROUND_TRIP(&IsothermalFunctions::frictionLength, k(), p.low, given) << M;
    } else {
      ASSERT_TRUE(p.hasHigh) << M;
      EXPECT_FIFTH_DIGIT(p.high, exactMach(k(), &ref::Isothermal::F, given, Mc(), 1e100)) << M;
      EXPECT_ROUND_TRIP(&IsothermalFunctions::frictionLength, k(), p.high, given) << M;
    }
  }
}

TEST_P(IsothermalRoundTrip, StagnationPressureOnBothBranches) {
  const double bottom = bottomMach(k());
  for (double M : grid()) {
    const float given = static_cast<float>(exact(k(), M).Po);
    if (!(given >= 1.0f && given < 1e38f)) continue;  // outside the accepted range
    const MachPair p = isothermalMachFromStagnationPressureRatio(k(), given);
    ASSERT_TRUE(isSolved(p.status)) << M;
    if (M < bottom) {
      EXPECT_FIFTH_DIGIT(p.low, exactMach(k(), &ref::Isothermal::Po, given, 1e-100, bottom)) << M;
      EXPECT_ROUND_TRIP(&IsothermalFunctions::stagnationPressureRatio, k(), p.low, given) << M;
    } else {
      EXPECT_FIFTH_DIGIT(p.high, exactMach(k(), &ref::Isothermal::Po, given, bottom, 1e100)) << M;
      EXPECT_ROUND_TRIP(&IsothermalFunctions::stagnationPressureRatio, k(), p.high, given) << M;
    }
  }
}

TEST_P(IsothermalRoundTrip, RelationsAgainstDoublePrecision) {
  for (double M : grid()) {
    const float m = static_cast<float>(M);
    if (m == isothermalCriticalMach(k())) continue;  // the reference state itself
    const IsothermalFunctions f = isothermalRelations(k(), m);
    const ref::Isothermal e = exact(k(), m);
    EXPECT_FIFTH_DIGIT(f.pressureRatio, e.P) << M;
    EXPECT_FIFTH_DIGIT(f.stagnationTemperatureRatio, e.To) << M;
    EXPECT_FIFTH_DIGIT(f.velocityRatio, e.V) << M;
    EXPECT_FIFTH_DIGIT(f.densityRatio, e.rho) << M;
    if (e.Po < 1e38) {
      EXPECT_FIFTH_DIGIT(f.stagnationPressureRatio, e.Po) << M;
    }
    EXPECT_FIFTH_DIGIT(f.frictionLength, e.F) << M;
    EXPECT_FIFTH_DIGIT(f.entropy, e.ds) << M;
  }
}

INSTANTIATE_TEST_SUITE_P(Gases, IsothermalRoundTrip,
                         ::testing::Values(1.1f, 1.3f, 1.4f, 1.67f, 1.01f, 1.001f),
                         [](const auto& info) { return ref::gasCaseName(info.param); });

}  // namespace
}  // namespace ventaro
