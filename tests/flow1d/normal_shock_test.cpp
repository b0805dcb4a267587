#include "flow1d/normal_shock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace ventaro {
namespace {

constexpr float kAir = 1.4f;

TEST(NormalShockRelations, MachTwoInAir) {
  const NormalShockRatios r = normalShockRelations(kAir, 2.0f);
  EXPECT_NEAR(r.My, 0.577f, 0.0005f);
  EXPECT_NEAR(r.temperatureRatio, 1.69f, 0.005f);
  EXPECT_NEAR(r.pressureRatio, 4.5f, 0.00001f);
  EXPECT_NEAR(r.stagnationPressureRatio, 0.721f, 0.0005f);
  EXPECT_NEAR(r.densityRatio, 2.67f, 0.005f);
  EXPECT_NEAR(r.velocityRatio, 0.375f, 0.0005f);
  EXPECT_NEAR(normalShockEntropyChange(kAir, r.temperatureRatio, r.pressureRatio), 0.131f, 0.0005f);
}

// A shock of vanishing strength changes nothing and makes no entropy.
TEST(NormalShockRelations, SonicUpstreamIsNoShock) {
  for (float k : {1.4f, 1.3f, 1.67f}) {
    const NormalShockRatios r = normalShockRelations(k, 1.0f);
    for (float ratio : {r.My, r.temperatureRatio, r.pressureRatio, r.stagnationPressureRatio,
                        r.densityRatio, r.velocityRatio}) {
      EXPECT_FLOAT_EQ(ratio, 1.0f) << "k = " << k;
    }
    EXPECT_NEAR(normalShockEntropyChange(k, r.temperatureRatio, r.pressureRatio), 0.0f, 1e-6f);
  }
}

// For very strong shocks intermediate products of the temperature ratio and the powers in the
// entropy formula overflow single precision while Ty/Tx and the entropy rise do not.
TEST(NormalShockRelations, VeryStrongShocksStayFinite) {
  for (float Mx : {2.0f, 1e6f, 1e10f, 1e15f, 1e17f}) {
    const NormalShockRatios r = normalShockRelations(kAir, Mx);
    const double M2 = static_cast<double>(Mx) * Mx;
    const double temperatureRatio = (1.0 + 0.2 * M2) * (7.0 * M2 - 1.0) / (7.2 * M2);
    EXPECT_NEAR(r.temperatureRatio, temperatureRatio, 1e-5 * temperatureRatio) << Mx;
    const double expected = 1.4 * std::log(static_cast<double>(r.temperatureRatio)) -
                            0.4 * std::log(static_cast<double>(r.pressureRatio));
    const float entropy = normalShockEntropyChange(kAir, r.temperatureRatio, r.pressureRatio);
    ASSERT_TRUE(std::isfinite(entropy)) << Mx;
    EXPECT_NEAR(entropy, expected, 1e-5 * std::fabs(expected)) << Mx;
  }
}

TEST(NormalShockLimits, StrongShockLimitsForAir) {
  EXPECT_NEAR(normalShockMinimumMy(kAir), 0.378f, 0.0005f);
  EXPECT_FLOAT_EQ(normalShockMaximumDensityRatio(kAir), 6.0f);
  EXPECT_FLOAT_EQ(normalShockMinimumVelocityRatio(kAir), 1.0f / 6.0f);
  // The strongest shock approaches the limits without reaching them.
  const NormalShockRatios r = normalShockRelations(kAir, 100.0f);
  EXPECT_GT(r.My, normalShockMinimumMy(kAir));
  EXPECT_LT(r.densityRatio, normalShockMaximumDensityRatio(kAir));
}

// The analytic slope of Poy/Pox against a central difference.
TEST(ShockStagnationPressureRatio, SlopeMatchesTheFunction) {
  for (float k : {1.4f, 1.3f, 1.67f}) {
    for (float M : {1.2f, 1.5f, 2.0f, 3.0f, 6.0f}) {
      const float h = 0.01f;
      const float difference =
          (shockStagnationPressureRatio(k, M + h) - shockStagnationPressureRatio(k, M - h)) /
          (2.0f * h);
      const float slope = shockStagnationPressureRatioSlope(k, M);
      EXPECT_NEAR(slope, difference, 1e-3f * std::fabs(slope) + 1e-5f) << k << " " << M;
    }
  }
}

// ---- Round trips: each inverse gives back the Mx its downstream value came from. ----

using ShockCase = std::tuple<float, float>;  // k, Mx

class NormalShockRoundTrip : public ::testing::TestWithParam<ShockCase> {
 protected:
  float k() const { return std::get<0>(GetParam()); }
  float Mx() const { return std::get<1>(GetParam()); }
  NormalShockRatios ratios() const { return normalShockRelations(k(), Mx()); }
};

TEST_P(NormalShockRoundTrip, ClosedForms) {
  const NormalShockRatios r = ratios();
  const float tolerance = 1e-5f * Mx();
  EXPECT_NEAR(machFromMy(k(), r.My), Mx(), tolerance);
  EXPECT_NEAR(machFromTemperatureRatio(k(), r.temperatureRatio), Mx(), tolerance);
  EXPECT_NEAR(machFromPressureRatio(k(), r.pressureRatio), Mx(), tolerance);
  EXPECT_NEAR(machFromDensityRatio(k(), r.densityRatio), Mx(), tolerance);
  EXPECT_NEAR(machFromDensityRatio(k(), 1.0f / r.velocityRatio), Mx(), tolerance);
}

// Weak shocks (Mx close to 1) are the hard case: Poy/Pox differs from 1 only in the sixth
// decimal there, and the Newton steps shrink slowly toward the triple root at 1.
TEST_P(NormalShockRoundTrip, StagnationPressureNewton) {
  const MachSolution s = machFromStagnationPressureRatio(k(), ratios().stagnationPressureRatio);
  EXPECT_EQ(s.status, SolverStatus::converged);
  EXPECT_NEAR(s.M, Mx(), 1e-4f * Mx());
  EXPECT_LE(s.iterations, 30);
}

INSTANTIATE_TEST_SUITE_P(Gases, NormalShockRoundTrip,
                         ::testing::Combine(::testing::Values(1.4f, 1.3f, 1.67f),
                                            ::testing::Values(1.0f, 1.02f, 1.05f, 1.2f, 1.5f, 2.0f,
                                                              3.0f, 5.0f, 10.0f)));

// ---- Newton iteration on Poy/Pox ----

TEST(StagnationPressureInverse, HalfTheStagnationPressure) {
  const MachSolution s = machFromStagnationPressureRatio(kAir, 0.5f);
  EXPECT_EQ(s.status, SolverStatus::converged);
  EXPECT_NEAR(s.M, 2.50f, 0.005f);
  EXPECT_EQ(s.iterations, 4);
}

// No loss of stagnation pressure: the iteration closes linearly on Mx = 1 from above.
TEST(StagnationPressureInverse, NoLossEndsAtMachOne) {
  for (float k : {1.4f, 1.3f, 1.67f}) {
    const MachSolution s = machFromStagnationPressureRatio(k, 1.0f);
    EXPECT_EQ(s.status, SolverStatus::converged);
    EXPECT_NEAR(s.M, 1.0f, 0.0001f) << k;
    EXPECT_GE(s.M, 1.0f) << k;
    EXPECT_NEAR(s.iterations, 25, 3) << k;
  }
}

// Over the whole range of losses the iteration settles within 14 passes for air, and a
// tighter tolerance (the nozzle's) still settles, without rounding noise keeping it going.
TEST(StagnationPressureInverse, SettlesQuicklyOverTheRange) {
  int most = 0;
  for (float P = 0.0001f; P < 1.0f; P += 0.0007f) {
    for (float tolerance : {0.00001f, 0.000004f}) {
      const MachSolution s = machFromStagnationPressureRatio(kAir, P, tolerance);
      ASSERT_TRUE(isSolved(s.status)) << P;
      most = std::max(most, s.iterations);
    }
  }
  EXPECT_LE(most, 14);
}

// For k near 1 the rounding noise of Poy/Pox approaches the nozzle's tolerance; at these
// values the estimates used to circle the root for ever, one noisy step either side of it.
TEST(StagnationPressureInverse, RoundingNoiseDoesNotKeepItGoing) {
  const float k = 1.1f;
  for (float P : {0.874829054f, 0.9104774f, 0.988302946f}) {
    const MachSolution s = machFromStagnationPressureRatio(k, P, 0.000004f);
    EXPECT_TRUE(isSolved(s.status)) << P;
    EXPECT_LE(s.iterations, 20) << P;
    EXPECT_NEAR(shockStagnationPressureRatio(k, s.M), P, 5e-6f) << P;  // its noise level
  }
}

TEST(StagnationPressureInverse, NoStagnationPressureHasNoSolution) {
  EXPECT_EQ(machFromStagnationPressureRatio(kAir, 0.0f).status, SolverStatus::noSolution);
  EXPECT_EQ(machFromStagnationPressureRatio(kAir, -0.5f).status, SolverStatus::noSolution);
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

// The weak end of the shock: a given value of 1 is Mx = 1 exactly, an Mx a hair below 1 is
// raised to 1, and a shock of no strength makes no entropy.
TEST(WeakShock, SettlesAtMachOneAndMakesNoEntropy) {
  EXPECT_EQ(settleShockMach(1.0000001f, 1.0f), 1.0f);
  EXPECT_EQ(settleShockMach(0.9999999f, 1.2f), 1.0f);
  EXPECT_EQ(settleShockMach(1.5f, 1.2f), 1.5f);
  for (float k : {1.1f, 1.3f, 1.4f, 1.67f}) {
    NormalShockState state;
    state.Mx = 1.0f;
    updateNormalShock(state, k);
    EXPECT_EQ(normalShockEntropyRise(state, k), 0.0f) << k;
    state.Mx = 2.0f;
    updateNormalShock(state, k);
    EXPECT_GT(normalShockEntropyRise(state, k), 0.0f) << k;
  }
}

}  // namespace
}  // namespace ventaro
