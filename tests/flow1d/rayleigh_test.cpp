#include "flow1d/rayleigh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/flow_reference.hpp"

namespace ventaro {
namespace {

namespace ref = reference;

constexpr float kAir = 1.4f;

ref::Rayleigh exact(float k, double M) {
  return ref::rayleigh(static_cast<double>(k), M);
}

// The Mach number in [lo, hi] of a value of one Rayleigh function, bracketed in double.
template <typename Field>
double exactMach(float k, Field field, double given, double lo, double hi) {
  return ref::bracketRoot([&](double M) { return exact(k, M).*field; }, given, lo, hi);
}

#define EXPECT_FIFTH_DIGIT(value, expected) \
  EXPECT_NEAR(value, expected, ref::fifthDigitUnit(expected))

// A function recomputed at the Mach number found gives back the value it was found from, to one
// unit of the fifth digit or to what one unit in the last place of M moves the function.
#define EXPECT_ROUND_TRIP(field, k, M, given)                                            \
  EXPECT_NEAR(rayleighRelations(k, M).*field, given,                                     \
              ref::fifthDigitUnit(given) +                                               \
                  std::fabs(rayleighRelations(k, std::nextafter(M, 2.0f * (M))).*field - \
                            rayleighRelations(k, M).*field))

// ---- Relations ----

TEST(RayleighRelations, MachTwoInAir) {
  const RayleighFunctions f = rayleighRelations(kAir, 2.0f);
  EXPECT_NEAR(f.stagnationTemperatureRatio, 0.79339f, 0.000005f);
  EXPECT_NEAR(f.temperatureRatio, 0.52893f, 0.000005f);
  EXPECT_NEAR(f.velocityRatio, 1.4545f, 0.00005f);
  EXPECT_NEAR(f.pressureRatio, 0.36364f, 0.000005f);
  EXPECT_NEAR(f.stagnationPressureRatio, 1.5031f, 0.00005f);
}

TEST(RayleighRelations, SonicStateIsTheReference) {
  for (float k : {1.001f, 1.1f, 1.3f, 1.4f, 1.67f}) {
    const RayleighFunctions f = rayleighRelations(k, 1.0f);
    for (float ratio : {f.stagnationTemperatureRatio, f.temperatureRatio, f.velocityRatio,
                        f.pressureRatio, f.stagnationPressureRatio}) {
      EXPECT_EQ(ratio, 1.0f) << k;
    }
    EXPECT_EQ(f.entropy, 0.0f) << k;
  }
}

// At rest: no stagnation temperature, temperature or velocity relative to the sonic state,
// p/p* = k + 1, Po/Po* at its low-Mach limit, and the entropy shown as the infinity marker.
TEST(RayleighRelations, StagnantGas) {
  const RayleighFunctions f = rayleighRelations(kAir, 0.0f);
  EXPECT_EQ(f.stagnationTemperatureRatio, 0.0f);
  EXPECT_EQ(f.temperatureRatio, 0.0f);
  EXPECT_EQ(f.velocityRatio, 0.0f);
  EXPECT_FLOAT_EQ(f.pressureRatio, 2.4f);
  EXPECT_EQ(f.stagnationPressureRatio, rayleighStagnationPressureLimit(kAir));
  EXPECT_NEAR(rayleighStagnationPressureLimit(kAir), 1.26788f, 0.000005f);
  EXPECT_EQ(f.entropy, kInfiniteRatio);
}

TEST(RayleighRelations, FiniteOverTheWholeRange) {
  for (float k : {1.001f, 1.1f, 1.4f, 1.7f}) {
    std::vector<float> machs = {std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::denorm_min()};
    for (float M = 1e-38f; M < 3e38f; M *= 3.7f) machs.push_back(M);
    for (float M : machs) {
      const RayleighFunctions f = rayleighRelations(k, M);
      for (float value : {f.stagnationTemperatureRatio, f.temperatureRatio, f.velocityRatio,
                          f.pressureRatio, f.stagnationPressureRatio, f.entropy}) {
        ASSERT_TRUE(std::isfinite(value)) << k << " " << M;
      }
    }
  }
}

// ---- To/To* ----

TEST(RayleighStagnationTemperatureInverse, QuotedSolutionsForAir) {
  const MachPair both = rayleighMachFromStagnationTemperatureRatio(kAir, 0.8f);
  ASSERT_TRUE(both.hasLow && both.hasHigh);
  EXPECT_NEAR(both.low, 0.58305f, 0.000005f);
  EXPECT_NEAR(both.high, 1.9674f, 0.00005f);
  // Below (k^2-1)/k^2 there is no high-Mach state.
  const MachPair lowOnly = rayleighMachFromStagnationTemperatureRatio(kAir, 0.2f);
  EXPECT_TRUE(lowOnly.hasLow);
  EXPECT_FALSE(lowOnly.hasHigh);
  EXPECT_NEAR(lowOnly.low, 0.21651f, 0.000005f);
  const MachPair sonic = rayleighMachFromStagnationTemperatureRatio(kAir, 1.0f);
  EXPECT_EQ(sonic.low, 1.0f);
  EXPECT_EQ(sonic.high, 1.0f);
}

// The quadratic formula as written cancels on the low root: 9 % off at To/To* = 1E-06, and
// across a band near (k^2-1)/k^2 (0.4898 for air gave .36651 for .37797, 0.48979589 gave -0,
// k = 1.1 at 0.17355375 gave NaN). At the limit itself a = 0 must not divide by zero.
TEST(RayleighStagnationTemperatureInverse, LowRootKeepsItsDigits) {
  struct Case {
    float k;
    float t;
  };
  for (const Case c :
       {Case{kAir, 1e-6f}, Case{kAir, 0.4898f}, Case{kAir, 0.48979589f}, Case{1.1f, 0.17355375f},
        Case{kAir, rayleighStagnationTemperatureLimit(kAir)},
        Case{1.67f, rayleighStagnationTemperatureLimit(1.67f)}}) {
    const MachPair p = rayleighMachFromStagnationTemperatureRatio(c.k, c.t);
    ASSERT_TRUE(p.hasLow) << c.t;
    EXPECT_GT(p.low, 0.0f) << c.t;
    EXPECT_FIFTH_DIGIT(p.low, exactMach(c.k, &ref::Rayleigh::To, c.t, 0.0, 1.0))
        << c.k << " " << c.t;
    if (p.hasHigh) {
      EXPECT_FIFTH_DIGIT(p.high, exactMach(c.k, &ref::Rayleigh::To, c.t, 1.0, 1e100)) << c.t;
    }
  }
  EXPECT_NEAR(rayleighMachFromStagnationTemperatureRatio(kAir, 0.4898f).low, 0.37797f, 0.000005f);
}

// ---- T/T* ----

// The low root as written loses its digits for small T/T* (2.2 % off at 1E-06, M = 0 from
// 1E-08, after which the two-solution screen showed an entropy of minus infinity).
TEST(RayleighTemperatureInverse, SmallTemperatureRatios) {
  for (float T : {1e-6f, 1e-8f, 1e-20f, 1e-44f}) {
    const MachPair p = rayleighMachFromTemperatureRatio(kAir, T);
    ASSERT_TRUE(p.hasLow && p.hasHigh) << T;
    EXPECT_NEAR(p.low, exactMach(kAir, &ref::Rayleigh::T, T, 1e-100, 1.0 / std::sqrt(1.4)),
                2e-6 * p.low)
        << T;
    EXPECT_TRUE(std::isfinite(rayleighRelations(kAir, p.low).entropy)) << T;
  }
}

// At the largest T/T* the discriminant rounded negative (k = 1.33: NaN in both columns) or
// left two different roots (k = 1.67: .77362 and .77402 for .77382 twice). A value at the
// limit is the double root; one just below it has two roots straddling 1/sqrt(k).
TEST(RayleighTemperatureInverse, LargestTemperatureIsTheDoubleRoot) {
  for (float k : {1.1f, 1.3f, 1.33f, 1.4f, 1.67f}) {
    const float limit = rayleighTemperatureLimit(k);
    const MachPair atLimit = rayleighMachFromTemperatureRatio(k, limit);
    ASSERT_TRUE(atLimit.hasLow && atLimit.hasHigh) << k;
    EXPECT_EQ(atLimit.low, atLimit.high) << k;
    EXPECT_FLOAT_EQ(atLimit.low, 1.0f / std::sqrt(k)) << k;

    const float below = std::nextafter(limit, 0.0f);
    const MachPair p = rayleighMachFromTemperatureRatio(k, below);
    const double top = 1.0 / std::sqrt(static_cast<double>(k));
    EXPECT_FIFTH_DIGIT(p.low, exactMach(k, &ref::Rayleigh::T, below, 1e-100, top)) << k;
    EXPECT_FIFTH_DIGIT(p.high, exactMach(k, &ref::Rayleigh::T, below, top, 1e100)) << k;
    EXPECT_LE(p.low, p.high) << k;
  }
  EXPECT_EQ(rayleighMachFromTemperatureRatio(kAir, 1.03f).status, SolverStatus::noSolution);
}

// ---- V/V*, p/p* ----

TEST(RayleighClosedForms, LimitsOfVelocityAndPressure) {
  EXPECT_EQ(rayleighMachFromVelocityRatio(kAir, 0.0f).M, 0.0f);
  EXPECT_EQ(rayleighMachFromVelocityRatio(kAir, rayleighVelocityLimit(kAir)).status,
            SolverStatus::noSolution);
  const MachSolution atPmax = rayleighMachFromPressureRatio(kAir, rayleighPressureLimit(kAir));
  EXPECT_EQ(atPmax.status, SolverStatus::converged);
  EXPECT_EQ(atPmax.M, 0.0f);
  EXPECT_EQ(rayleighMachFromPressureRatio(kAir, 2.5f).status, SolverStatus::noSolution);
}

// ---- Po/Po* ----

TEST(RayleighStagnationPressureInverse, LowSolutionOnlyBelowTheLimit) {
  const MachPair both = rayleighMachFromStagnationPressureRatio(kAir, 1.2f);
  EXPECT_TRUE(both.hasLow && both.hasHigh);
  for (float P : {1.2679f, 1.5f, rayleighStagnationPressureLimit(kAir)}) {
    const MachPair highOnly = rayleighMachFromStagnationPressureRatio(kAir, P);
    EXPECT_FALSE(highOnly.hasLow) << P;
    EXPECT_TRUE(highOnly.hasHigh) << P;
    EXPECT_FIFTH_DIGIT(highOnly.high, exactMach(kAir, &ref::Rayleigh::Po, P, 1.0, 1e100)) << P;
  }
  const MachPair sonic = rayleighMachFromStagnationPressureRatio(kAir, 1.0f);
  EXPECT_EQ(sonic.low, 1.0f);
  EXPECT_EQ(sonic.high, 1.0f);
}

// Near P = 1 the fixed-point iterations stopped on their first short step, wrong in the third
// digit; they are finished on the residual of Po/Po*.
TEST(RayleighStagnationPressureInverse, SlowConvergenceNearSonicIsFinished) {
  for (float k : {1.1f, kAir, 1.67f}) {
    for (float P : {1.00001f, 1.0000001f, 1.001f}) {
      const MachPair p = rayleighMachFromStagnationPressureRatio(k, P);
      ASSERT_TRUE(isSolved(p.status)) << P;
      EXPECT_FIFTH_DIGIT(p.low, exactMach(k, &ref::Rayleigh::Po, P, 0.0, 1.0)) << k << " " << P;
      EXPECT_FIFTH_DIGIT(p.high, exactMach(k, &ref::Rayleigh::Po, P, 1.0, 1e100)) << k << " " << P;
    }
  }
}

TEST(RayleighStagnationPressureInverse, HugeRatiosEnd) {
  for (float k : {1.1f, kAir, 1.67f}) {
    const MachPair p = rayleighMachFromStagnationPressureRatio(k, 3e38f);
    ASSERT_TRUE(isSolved(p.status)) << k;
    EXPECT_FIFTH_DIGIT(rayleighRelations(k, p.high).stagnationPressureRatio, 3e38f) << k;
  }
}

// ---- Round trips on both branches against double-precision solutions ----

class RayleighRoundTrip : public ::testing::TestWithParam<float> {
 protected:
  float k() const { return GetParam(); }
  double top() const { return 1.0 / std::sqrt(static_cast<double>(k())); }  // T/T* peaks here
};

const std::vector<double> kLowGrid = {0.001, 0.01, 0.05, 0.1,  0.2,  0.3,   0.5,
                                      0.7,   0.8,  0.9,  0.95, 0.99, 0.995, 0.999};
const std::vector<double> kHighGrid = {1.001, 1.005, 1.01, 1.05, 1.1, 1.2,
                                       1.5,   2.0,   3.0,  5.0,  8.0, 10.0};

TEST_P(RayleighRoundTrip, StagnationTemperatureOnBothBranches) {
  for (double M : kLowGrid) {
    const float given = static_cast<float>(exact(k(), M).To);
    const MachPair p = rayleighMachFromStagnationTemperatureRatio(k(), given);
    ASSERT_TRUE(p.hasLow) << M;
    EXPECT_FIFTH_DIGIT(p.low, exactMach(k(), &ref::Rayleigh::To, given, 0.0, 1.0)) << M;
    EXPECT_ROUND_TRIP(&RayleighFunctions::stagnationTemperatureRatio, k(), p.low, given) << M;
  }
  for (double M : kHighGrid) {
    const float given = static_cast<float>(exact(k(), M).To);
    const MachPair p = rayleighMachFromStagnationTemperatureRatio(k(), given);
    ASSERT_TRUE(p.hasHigh) << M;
    EXPECT_FIFTH_DIGIT(p.high, exactMach(k(), &ref::Rayleigh::To, given, 1.0, 1e100)) << M;
    EXPECT_ROUND_TRIP(&RayleighFunctions::stagnationTemperatureRatio, k(), p.high, given) << M;
  }
}

TEST_P(RayleighRoundTrip, TemperatureOnBothBranches) {
  std::vector<double> grid = kLowGrid;
  grid.insert(grid.end(), kHighGrid.begin(), kHighGrid.end());
  for (double M : grid) {
    const float given = static_cast<float>(exact(k(), M).T);
    const MachPair p = rayleighMachFromTemperatureRatio(k(), given);
    ASSERT_TRUE(p.hasLow && p.hasHigh) << M;
    const float found = M < top() ? p.low : p.high;
    const double expected = M < top() ? exactMach(k(), &ref::Rayleigh::T, given, 1e-100, top())
                                      : exactMach(k(), &ref::Rayleigh::T, given, top(), 1e100);
    EXPECT_FIFTH_DIGIT(found, expected) << M;
    EXPECT_ROUND_TRIP(&RayleighFunctions::temperatureRatio, k(), found, given) << M;
  }
}

TEST_P(RayleighRoundTrip, VelocityAndPressure) {
  std::vector<double> grid = kLowGrid;
  grid.insert(grid.end(), kHighGrid.begin(), kHighGrid.end());
  for (double M : grid) {
    const float V = static_cast<float>(exact(k(), M).V);
    const MachSolution fromV = rayleighMachFromVelocityRatio(k(), V);
    EXPECT_FIFTH_DIGIT(fromV.M, exactMach(k(), &ref::Rayleigh::V, V, 0.0, 1e100)) << M;
    EXPECT_ROUND_TRIP(&RayleighFunctions::velocityRatio, k(), fromV.M, V) << M;
    const float P = static_cast<float>(exact(k(), M).p);
    const MachSolution fromP = rayleighMachFromPressureRatio(k(), P);
    EXPECT_FIFTH_DIGIT(fromP.M, exactMach(k(), &ref::Rayleigh::p, P, 0.0, 1e100)) << M;
    EXPECT_ROUND_TRIP(&RayleighFunctions::pressureRatio, k(), fromP.M, P) << M;
  }
}

// Close to M = 0 the low branch is set by how near P lies to the limit Po/Po*(0), which a
// single knows only to its last place: below M = 0.1 the Mach number is not resolved to five
// digits (at 0.05 it is one or two units off), and the grid starts there.
TEST_P(RayleighRoundTrip, StagnationPressureOnBothBranches) {
  for (double M : kLowGrid) {
    if (M < 0.1) continue;
    const float given = static_cast<float>(exact(k(), M).Po);
    const MachPair p = rayleighMachFromStagnationPressureRatio(k(), given);
    ASSERT_TRUE(isSolved(p.status) && p.hasLow) << M;
    EXPECT_FIFTH_DIGIT(p.low, exactMach(k(), &ref::Rayleigh::Po, given, 0.0, 1.0)) << M;
    EXPECT_ROUND_TRIP(&RayleighFunctions::stagnationPressureRatio, k(), p.low, given) << M;
  }
  for (double M : kHighGrid) {
    const float given = static_cast<float>(exact(k(), M).Po);
    if (!(given < 1e38f)) continue;  // k near 1: past single precision
    const MachPair p = rayleighMachFromStagnationPressureRatio(k(), given);
    ASSERT_TRUE(isSolved(p.status)) << M;
    EXPECT_FIFTH_DIGIT(p.high, exactMach(k(), &ref::Rayleigh::Po, given, 1.0, 1e100)) << M;
    EXPECT_ROUND_TRIP(&RayleighFunctions::stagnationPressureRatio, k(), p.high, given) << M;
  }
}

TEST_P(RayleighRoundTrip, RelationsAgainstDoublePrecision) {
  std::vector<double> grid = kLowGrid;
  grid.insert(grid.end(), kHighGrid.begin(), kHighGrid.end());
  for (double M : grid) {
    const float m = static_cast<float>(M);
    const RayleighFunctions f = rayleighRelations(k(), m);
    const ref::Rayleigh e = exact(k(), m);
    EXPECT_FIFTH_DIGIT(f.stagnationTemperatureRatio, e.To) << M;
    EXPECT_FIFTH_DIGIT(f.temperatureRatio, e.T) << M;
    EXPECT_FIFTH_DIGIT(f.velocityRatio, e.V) << M;
    EXPECT_FIFTH_DIGIT(f.pressureRatio, e.p) << M;
    if (e.Po < 1e38) {
      EXPECT_FIFTH_DIGIT(f.stagnationPressureRatio, e.Po) << M;
    }
    EXPECT_FIFTH_DIGIT(f.entropy, e.ds) << M;
  }
}

INSTANTIATE_TEST_SUITE_P(Gases, RayleighRoundTrip,
                         ::testing::Values(1.1f, 1.3f, 1.4f, 1.67f, 1.01f, 1.001f),
                         [](const auto& info) { return ref::gasCaseName(info.param); });

}  // namespace
}  // namespace ventaro
