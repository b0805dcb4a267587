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
  EXPECT_NEAR(normalShockEntropyRise(kAir, 2.0f), 0.131f, 0.0005f);
}

// A shock of vanishing strength changes nothing and makes no entropy.
TEST(NormalShockRelations, SonicUpstreamIsNoShock) {
  for (float k : {1.4f, 1.3f, 1.67f}) {
    const NormalShockRatios r = normalShockRelations(k, 1.0f);
    for (float ratio : {r.My, r.temperatureRatio, r.pressureRatio, r.stagnationPressureRatio,
                        r.densityRatio, r.velocityRatio}) {
      EXPECT_FLOAT_EQ(ratio, 1.0f) << "k = " << k;
    }
    EXPECT_EQ(normalShockEntropyRise(k, 1.0f), 0.0f);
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
    const float entropy = normalShockEntropyRise(kAir, Mx);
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

namespace ventaro {
namespace {

// ln(Poy/Pox) in double precision. Near Mx = 1 from the relation rewritten with log1p (the
// arguments of the logarithms as written are rounded against 1 even in double precision).
double exactLogRatio(double k, double M) {
  const double M2 = M * M;
  if (M < 1.5) {
    const double e = (M - 1.0) * (M + 1.0);
    const double beta = (k - 1.0) / (k + 1.0);
    const double gamma = 2.0 * k / (k + 1.0);
    return k / (k - 1.0) * (std::log1p(e) - std::log1p(beta * e)) -
           std::log1p(gamma * e) / (k - 1.0);
  }
  return k / (k - 1.0) * std::log((k + 1.0) / 2.0 * M2 / (1.0 + (k - 1.0) / 2.0 * M2)) -
         std::log(2.0 * k / (k + 1.0) * M2 - (k - 1.0) / (k + 1.0)) / (k - 1.0);
}

// A weak shock raises the entropy by a small positive amount, cubic in Mx^2 - 1: never the
// rounding noise of either sign that the temperature and pressure form gives.
TEST(WeakShockEntropy, PositiveAndRightToTheFifthDigit) {
  for (double k : {1.01, 1.1, 1.3, 1.4, 1.67}) {
    for (float Mx = 1.0001f; Mx <= 1.1f; Mx *= 1.003f) {
      const double exact = -(static_cast<double>(static_cast<float>(k)) - 1.0) *
                           exactLogRatio(static_cast<float>(k), Mx);
      const float rise = normalShockEntropyRise(static_cast<float>(k), Mx);
      EXPECT_GT(rise, 0.0f) << k << " " << Mx;
      EXPECT_NEAR(rise, exact, 2e-5 * exact) << k << " " << Mx;
    }
  }
  EXPECT_NEAR(normalShockEntropyRise(1.4f, 1.001f), 5.2e-10f, 0.05e-10f);
  EXPECT_NEAR(normalShockEntropyRise(1.4f, 1.01f), 5.08e-7f, 0.01e-7f);
}

// Strong shocks: Poy/Pox stays right where single precision can hold it, and its inverse
// finds the Mach number from the smallest ratios.
TEST(StrongShocks, StagnationPressureRatioDoesNotUnderflowEarly) {
  const float ratio = normalShockRelations(1.4f, 5e7f).stagnationPressureRatio;
  EXPECT_NEAR(ratio, 1.15e-36f, 0.01e-36f);
  const MachSolution s = machFromStagnationPressureRatio(1.4f, 1e-38f);
  ASSERT_TRUE(isSolved(s.status));
  EXPECT_NEAR(std::exp(exactLogRatio(1.4, s.M)), 1e-38, 1e-43);
}

// k near 1: the powers k/(k-1) of the relation overflow, the logarithms do not. Where the
// ratio itself is too small for single precision (k = 1.01 at Mx = 100: about 1E-169) its
// logarithm is still right.
TEST(StrongShocks, NearlyIsothermalGasesStayFinite) {
  for (float k : {1.01f, 1.001f}) {
    for (float Mx : {1.56f, 2.0f, 5.0f, 100.0f}) {
      const double exact = exactLogRatio(k, Mx);
      EXPECT_NEAR(shockStagnationPressureLogRatio(k, Mx), exact, 1e-5 * std::fabs(exact))
          << k << " " << Mx;
      const NormalShockRatios r = normalShockRelations(k, Mx);
      EXPECT_TRUE(std::isfinite(r.stagnationPressureRatio)) << k << " " << Mx;
      if (r.stagnationPressureRatio < 1e-30f) continue;
      const MachSolution s = machFromStagnationPressureRatio(k, r.stagnationPressureRatio);
      ASSERT_TRUE(isSolved(s.status)) << k << " " << Mx;
      EXPECT_NEAR(s.M, Mx, 1e-4f * Mx) << k << " " << Mx;
    }
  }
}

}  // namespace
}  // namespace ventaro
