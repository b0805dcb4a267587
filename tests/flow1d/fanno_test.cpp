#include "flow1d/fanno.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/flow_reference.hpp"

namespace ventaro {
namespace {

namespace ref = reference;

constexpr float kAir = 1.4f;

ref::Fanno exact(float k, double M) {
  return ref::fanno(static_cast<double>(k), M);
}

// The subsonic and supersonic Mach numbers of a value of one Fanno function, bracketed in
// double precision.
template <typename Field>
double exactSubsonic(float k, Field field, double given) {
  return ref::bracketRoot([&](double M) { return exact(k, M).*field; }, given, 1e-100, 1.0);
}
template <typename Field>
double exactSupersonic(float k, Field field, double given) {
  return ref::bracketRoot([&](double M) { return exact(k, M).*field; }, given, 1.0, 1e30);
}

#define EXPECT_FIFTH_DIGIT(value, expected) \
  EXPECT_NEAR(value, expected, ref::fifthDigitUnit(expected))

// A function recomputed at the Mach number found gives back the value it was found from, to one
// unit of the fifth digit or to what one unit in the last place of M moves the function (near
// M = 1, where 4fLmax/D has a double zero, a single M cannot hold the state any closer).
#define EXPECT_ROUND_TRIP(field, k, M, given)                                         \
  EXPECT_NEAR(fannoRelations(k, M).*field, given,                                     \
              ref::fifthDigitUnit(given) +                                            \
                  std::fabs(fannoRelations(k, std::nextafter(M, 2.0f * (M))).*field - \
                            fannoRelations(k, M).*field))

// ---- Relations ----

struct QuotedFanno {
  float M;
  float p, V, rho, T, Po, F, ds;
};

// The tabulated values for air, to three figures.
TEST(FannoRelations, TabulatedValuesForAir) {
  for (const QuotedFanno& q :
       {QuotedFanno{2.0f, 0.408f, 1.63f, 0.612f, 0.667f, 1.69f, 0.305f, -0.209f},
        QuotedFanno{0.5f, 2.14f, 0.535f, 1.87f, 1.14f, 1.34f, 1.07f, -0.117f}}) {
    const FannoFunctions f = fannoRelations(kAir, q.M);
    const auto third = [](float x) { return 0.5f * ref::fifthDigitUnit(x) * 100.0f; };
    EXPECT_NEAR(f.pressureRatio, q.p, third(q.p)) << q.M;
    EXPECT_NEAR(f.velocityRatio, q.V, third(q.V)) << q.M;
    EXPECT_NEAR(f.densityRatio, q.rho, third(q.rho)) << q.M;
    EXPECT_NEAR(f.temperatureRatio, q.T, third(q.T)) << q.M;
    EXPECT_NEAR(f.stagnationPressureRatio, q.Po, third(q.Po)) << q.M;
    EXPECT_NEAR(f.frictionLength, q.F, third(q.F)) << q.M;
    EXPECT_NEAR(f.entropy, q.ds, third(q.ds)) << q.M;
  }
}

TEST(FannoRelations, SonicStateIsTheReference) {
  for (float k : {1.001f, 1.1f, 1.3f, 1.4f, 1.67f}) {
    const FannoFunctions f = fannoRelations(k, 1.0f);
    for (float ratio : {f.pressureRatio, f.velocityRatio, f.densityRatio, f.temperatureRatio,
                        f.stagnationPressureRatio}) {
      EXPECT_EQ(ratio, 1.0f) << k;
    }
    EXPECT_EQ(f.frictionLength, 0.0f) << k;
    EXPECT_EQ(f.entropy, 0.0f) << k;
  }
}

// At rest the unbounded functions are the program's infinity (the entropy, which falls without
// bound, included) instead of a division by zero.
TEST(FannoRelations, StagnantGasGivesTheInfinityMarker) {
  const FannoFunctions f = fannoRelations(kAir, 0.0f);
  EXPECT_EQ(f.pressureRatio, kInfiniteRatio);
  EXPECT_EQ(f.velocityRatio, 0.0f);
  EXPECT_EQ(f.densityRatio, kInfiniteRatio);
  EXPECT_FLOAT_EQ(f.temperatureRatio, 1.2f);
  EXPECT_EQ(f.stagnationPressureRatio, kInfiniteRatio);
  EXPECT_EQ(f.frictionLength, kInfiniteRatio);
  EXPECT_EQ(f.entropy, kInfiniteRatio);
}

TEST(FannoRelations, SupersonicFrictionLimitForAir) {
  EXPECT_NEAR(fannoFrictionLimit(kAir), 0.82151, 0.000005);
  EXPECT_FLOAT_EQ(fannoVelocityLimit(kAir), std::sqrt(6.0f));
  EXPECT_FLOAT_EQ(fannoTemperatureLimit(kAir), 1.2f);
}

// Near M = 1 the terms of 4fLmax/D as written cancel (3.5 % off at 0.999, 11 % at 1.001,
// negative at 0.9999); the entropy has the same cancellation.
TEST(FannoRelations, FrictionLengthAndEntropyKeepTheirDigitsNearSonic) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    for (float M : {0.9999f, 0.999f, 0.99f, 1.001f, 1.0001f, 1.01f}) {
      const FannoFunctions f = fannoRelations(k, M);
      EXPECT_GT(f.frictionLength, 0.0f) << k << " " << M;
      EXPECT_FIFTH_DIGIT(f.frictionLength, exact(k, M).F) << k << " " << M;
      EXPECT_FIFTH_DIGIT(f.entropy, exact(k, M).ds) << k << " " << M;
    }
  }
}

// Po/Po* as written squares before it takes the root and overflows at M = 1E+04 for air and at
// M = 50 for k = 1.1; only a ratio past the largest single is infinite.
TEST(FannoRelations, StagnationPressureOverflowsOnlyWhereTheRatioDoes) {
  EXPECT_FIFTH_DIGIT(fannoRelations(kAir, 1e4f).stagnationPressureRatio, exact(kAir, 1e4).Po);
  EXPECT_FIFTH_DIGIT(fannoRelations(1.1f, 50.0f).stagnationPressureRatio, exact(1.1f, 50.0).Po);
  EXPECT_FIFTH_DIGIT(fannoRelations(1.1f, 300.0f).stagnationPressureRatio, exact(1.1f, 300.0).Po);
  EXPECT_EQ(fannoRelations(1.1f, 1e4f).stagnationPressureRatio, kInfiniteRatio);
}

// Every function of every Mach number a single can hold is a finite number.
TEST(FannoRelations, FiniteOverTheWholeRange) {
  for (float k : {1.001f, 1.1f, 1.4f, 1.7f}) {
    std::vector<float> machs = {std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::denorm_min()};
    for (float M = 1e-38f; M < 3e38f; M *= 3.7f) machs.push_back(M);
    for (float M : machs) {
      const FannoFunctions f = fannoRelations(k, M);
      for (float value : {f.pressureRatio, f.velocityRatio, f.densityRatio, f.temperatureRatio,
                          f.stagnationPressureRatio, f.frictionLength, f.entropy}) {
        ASSERT_TRUE(std::isfinite(value)) << k << " " << M;
      }
    }
  }
}

// ---- Closed-form inverses ----

// M from p/p* as written cancels for large p/p* (0.3 % off at 1000, M = 0 from about 3000,
// after which the result screen shows 9.9E+37 instead of the value typed).
TEST(FannoInverse, LargePressureRatiosKeepTheirMachNumber) {
  for (float P : {1000.0f, 3000.0f, 1e10f, 1e30f, 3e38f}) {
    const MachSolution s = fannoMachFromPressureRatio(kAir, P);
    ASSERT_EQ(s.status, SolverStatus::converged) << P;
    EXPECT_GT(s.M, 0.0f) << P;
    EXPECT_NEAR(s.M, exactSubsonic(kAir, &ref::Fanno::p, P), 2e-6 * s.M) << P;
    EXPECT_FIFTH_DIGIT(fannoRelations(kAir, s.M).pressureRatio, P) << P;
  }
}

TEST(FannoInverse, ClosedFormsRefuseValuesOutsideTheirRange) {
  EXPECT_EQ(fannoMachFromPressureRatio(kAir, 0.0f).status, SolverStatus::noSolution);
  EXPECT_EQ(fannoMachFromVelocityRatio(kAir, fannoVelocityLimit(kAir)).status,
            SolverStatus::noSolution);
  EXPECT_EQ(fannoMachFromVelocityRatio(kAir, 3.0f).status, SolverStatus::noSolution);
  EXPECT_EQ(fannoMachFromTemperatureRatio(kAir, 1.3f).status, SolverStatus::noSolution);
  EXPECT_EQ(fannoMachFromTemperatureRatio(kAir, 0.0f).status, SolverStatus::noSolution);
}

// ---- Po/Po* ----

// The pass counts of the fixed-point iterations, and their slowing toward P = 1.
TEST(FannoStagnationPressureInverse, PassCountsOfTheIterations) {
  const MachRoots at11 = fannoMachFromStagnationPressureRatio(kAir, 1.1f);
  EXPECT_EQ(at11.subsonicIterations, 18);
  EXPECT_EQ(at11.supersonicIterations, 22);
  const MachRoots near1 = fannoMachFromStagnationPressureRatio(kAir, 1.0001f);
  EXPECT_NEAR(near1.subsonicIterations, 200, 10);
  EXPECT_NEAR(near1.supersonicIterations, 200, 10);
}

TEST(FannoStagnationPressureInverse, NoLossIsTheSonicStateOnBothSides) {
  const MachRoots r = fannoMachFromStagnationPressureRatio(kAir, 1.0f);
  EXPECT_EQ(r.subsonic, 1.0f);
  EXPECT_EQ(r.supersonic, 1.0f);
  EXPECT_EQ(r.rootCount, 2);
  EXPECT_EQ(fannoMachFromStagnationPressureRatio(kAir, 0.99f).status, SolverStatus::noSolution);
}

// Close to P = 1 the iterations stopped on a short step three digits short (P = 1.00001 gave
// .99956 and 1.0004, where the Mach numbers are .99654 and 1.0035).
TEST(FannoStagnationPressureInverse, SlowConvergenceNearSonicIsFinished) {
  for (float P : {1.00001f, 1.0000001f, 1.0001f}) {
    const MachRoots r = fannoMachFromStagnationPressureRatio(kAir, P);
    ASSERT_TRUE(isSolved(r.status)) << P;
    EXPECT_FIFTH_DIGIT(r.subsonic, exactSubsonic(kAir, &ref::Fanno::Po, P)) << P;
    EXPECT_FIFTH_DIGIT(r.supersonic, exactSupersonic(kAir, &ref::Fanno::Po, P)) << P;
  }
  const MachRoots r = fannoMachFromStagnationPressureRatio(kAir, 1.00001f);
  EXPECT_NEAR(r.subsonic, 0.99654f, 0.000005f);
  EXPECT_NEAR(r.supersonic, 1.0035f, 0.00005f);
}

// From Po/Po* of about 3E+28 (k = 1.67) the supersonic iteration formed P M past the largest
// single and ran on NaN for ever.
TEST(FannoStagnationPressureInverse, HugeRatiosEndWithTheirMachNumbers) {
  for (float k : {1.67f, 1.4f}) {
    for (float P : {3e28f, 1e38f}) {
      const MachRoots r = fannoMachFromStagnationPressureRatio(k, P);
      ASSERT_TRUE(isSolved(r.status)) << k << " " << P;
      EXPECT_FIFTH_DIGIT(fannoRelations(k, r.supersonic).stagnationPressureRatio, P) << k;
      EXPECT_NEAR(r.subsonic, exactSubsonic(k, &ref::Fanno::Po, P), 1e-5 * r.subsonic) << k;
    }
  }
}

// ---- 4fLmax/D ----

TEST(FannoFrictionInverse, QuotedSolutionsForAir) {
  const MachRoots short_ = fannoMachFromFrictionLength(kAir, 0.1f);
  EXPECT_EQ(short_.rootCount, 2);
  EXPECT_NEAR(short_.subsonic, 0.77232f, 0.000005f);
  EXPECT_NEAR(short_.supersonic, 1.4007f, 0.00005f);
  const MachRoots long_ = fannoMachFromFrictionLength(kAir, 1.0f);
  EXPECT_EQ(long_.rootCount, 1);
  EXPECT_NEAR(long_.subsonic, 0.50874f, 0.000005f);
}

// Past M of about 8 the step test lies below the rounding noise of 4fLmax/D: for air at
// 0.7681103 the estimates alternated between 7.99360037 and 7.9936142 for ever, for k = 1.67
// at 0.5 they cycled at 16.633, and just below the limit (k = 1.3) they ran past 100,000
// passes. Each now ends with its Mach number.
TEST(FannoFrictionInverse, SupersonicIterationEndsInTheRoundingNoise) {
  struct Case {
    float k;
    float F;
  };
  for (const Case c : {Case{kAir, 0.7681103f}, Case{1.67f, 0.5f}}) {
    const MachRoots r = fannoMachFromFrictionLength(c.k, c.F);
    ASSERT_TRUE(isSolved(r.status)) << c.k;
    EXPECT_LT(r.supersonicIterations, 100) << c.k;
    EXPECT_FIFTH_DIGIT(r.supersonic, exactSupersonic(c.k, &ref::Fanno::F, c.F)) << c.k;
  }
  const float k = 1.3f;
  const float belowLimit = std::nextafter(fannoFrictionLimit(k), 0.0f);
  const MachRoots r = fannoMachFromFrictionLength(k, belowLimit);
  ASSERT_TRUE(isSolved(r.status));
  EXPECT_EQ(r.rootCount, 2);
  EXPECT_LT(r.supersonicIterations, 1000);
  // So close to the limit the Mach number is set by the rounding of 4fLmax/D itself: the one
  // found gives back the value to the last place or so.
  EXPECT_GT(r.supersonic, 1000.0f);
  EXPECT_NEAR(fannoRelations(k, r.supersonic).frictionLength, belowLimit, 3e-7f);
}

// For a long duct the first subsonic step went through M = 0 to a negative Mach number (from
// 4fLmax/D = 13.4 for air, 10.9 for k = 1.67) and then to NaN (from about 50).
TEST(FannoFrictionInverse, LongDuctsKeepAPositiveSubsonicMach) {
  struct Case {
    float k;
    float F;
  };
  for (const Case c : {Case{kAir, 13.4f}, Case{kAir, 20.0f}, Case{kAir, 100.0f},
                       Case{kAir, 1000.0f}, Case{1.67f, 10.9f}, Case{kAir, 1e30f}}) {
    const MachRoots r = fannoMachFromFrictionLength(c.k, c.F);
    ASSERT_TRUE(isSolved(r.status)) << c.F;
    EXPECT_EQ(r.rootCount, 1);
    EXPECT_GT(r.subsonic, 0.0f) << c.F;
    EXPECT_NEAR(r.subsonic, exactSubsonic(c.k, &ref::Fanno::F, c.F), 1e-5 * r.subsonic) << c.F;
  }
}

// 4fLmax/D below about 6E-08 hung on both branches; a value too small to tell from 0 in
// single precision gives M = 1 on both.
TEST(FannoFrictionInverse, TinyFrictionLengthsEndOnBothBranches) {
  for (float F : {6e-8f, 1e-8f}) {
    const MachRoots r = fannoMachFromFrictionLength(kAir, F);
    ASSERT_TRUE(isSolved(r.status)) << F;
    EXPECT_FIFTH_DIGIT(r.subsonic, exactSubsonic(kAir, &ref::Fanno::F, F)) << F;
    EXPECT_FIFTH_DIGIT(r.supersonic, exactSupersonic(kAir, &ref::Fanno::F, F)) << F;
  }
  const MachRoots r = fannoMachFromFrictionLength(kAir, 1e-20f);
  EXPECT_NEAR(r.subsonic, 1.0f, 1e-7f);
  EXPECT_NEAR(r.supersonic, 1.0f, 1e-7f);
}

// Whether a supersonic solution exists is one test, F < Flim, and the supersonic Mach number
// is always the one computed (the screen used to be chosen from 4fLmax/D recomputed at the
// subsonic Mach number, which within a few units of Flim showed a supersonic M never found).
TEST(FannoFrictionInverse, OneTestDecidesTheSupersonicSolution) {
  for (float k : {1.1f, 1.3f, kAir, 1.67f}) {
    const float limit = fannoFrictionLimit(k);
    float F = limit;
    for (int below = 0; below < 6; ++below) {
      F = std::nextafter(F, 0.0f);
      const MachRoots r = fannoMachFromFrictionLength(k, F);
      ASSERT_TRUE(isSolved(r.status)) << k;
      EXPECT_EQ(r.rootCount, 2) << k;
      EXPECT_TRUE(std::isfinite(r.supersonic) && r.supersonic > 1.0f) << k << " " << F;
    }
    EXPECT_EQ(fannoMachFromFrictionLength(k, limit).rootCount, 1) << k;
    EXPECT_EQ(fannoMachFromFrictionLength(k, std::nextafter(limit, 10.0f)).rootCount, 1) << k;
  }
}

// ---- Round trips on both branches against double-precision solutions ----

class FannoRoundTrip : public ::testing::TestWithParam<float> {
 protected:
  float k() const { return GetParam(); }
};

const std::vector<double> kSubsonicGrid = {0.01, 0.05, 0.1,  0.2,  0.3,   0.5,  0.7,
                                           0.8,  0.9,  0.95, 0.99, 0.995, 0.999};
const std::vector<double> kSupersonicGrid = {1.001, 1.005, 1.01, 1.05, 1.1, 1.2,
                                             1.5,   2.0,   3.0,  5.0,  8.0, 10.0};

// Each given value is the exact function value rounded to a single, as a user would type it.
TEST_P(FannoRoundTrip, ClosedFormsOnBothBranches) {
  std::vector<double> grid = kSubsonicGrid;
  grid.insert(grid.end(), kSupersonicGrid.begin(), kSupersonicGrid.end());
  for (double M : grid) {
    const ref::Fanno e = exact(k(), M);
    const auto check = [&](const char* name, MachSolution s, double ref::Fanno::*field,
                           float FannoFunctions::*shown) {
      const float given = static_cast<float>(e.*field);
      ASSERT_EQ(s.status, SolverStatus::converged) << name << " " << M;
      EXPECT_FIFTH_DIGIT(s.M, ref::bracketRoot([&](double m) { return exact(k(), m).*field; },
                                               given, 1e-100, 1e100))
          << name << " " << M;
      EXPECT_ROUND_TRIP(shown, k(), s.M, given) << name << " " << M;
    };
    check("p/p*", fannoMachFromPressureRatio(k(), static_cast<float>(e.p)), &ref::Fanno::p,
          &FannoFunctions::pressureRatio);
    check("V/V*", fannoMachFromVelocityRatio(k(), static_cast<float>(e.V)), &ref::Fanno::V,
          &FannoFunctions::velocityRatio);
    // For k near 1 and small M, T/T* rounds to its limit, which no Mach number reaches.
    if (static_cast<float>(e.T) < fannoTemperatureLimit(k())) {
      check("T/T*", fannoMachFromTemperatureRatio(k(), static_cast<float>(e.T)), &ref::Fanno::T,
            &FannoFunctions::temperatureRatio);
    }
  }
}

TEST_P(FannoRoundTrip, StagnationPressureOnBothBranches) {
  for (double M : kSubsonicGrid) {
    const float given = static_cast<float>(exact(k(), M).Po);
    const MachRoots r = fannoMachFromStagnationPressureRatio(k(), given);
    ASSERT_TRUE(isSolved(r.status)) << M;
    EXPECT_FIFTH_DIGIT(r.subsonic, exactSubsonic(k(), &ref::Fanno::Po, given)) << M;
    EXPECT_ROUND_TRIP(&FannoFunctions::stagnationPressureRatio, k(), r.subsonic, given) << M;
  }
  for (double M : kSupersonicGrid) {
    const float given = static_cast<float>(exact(k(), M).Po);
    if (!(given < 1e38f)) continue;  // k near 1: past single precision
    const MachRoots r = fannoMachFromStagnationPressureRatio(k(), given);
    ASSERT_TRUE(isSolved(r.status)) << M;
    EXPECT_FIFTH_DIGIT(r.supersonic, exactSupersonic(k(), &ref::Fanno::Po, given)) << M;
    EXPECT_ROUND_TRIP(&FannoFunctions::stagnationPressureRatio, k(), r.supersonic, given) << M;
  }
}

TEST_P(FannoRoundTrip, FrictionLengthOnBothBranches) {
  for (double M : kSubsonicGrid) {
    const float given = static_cast<float>(exact(k(), M).F);
    const MachRoots r = fannoMachFromFrictionLength(k(), given);
    ASSERT_TRUE(isSolved(r.status)) << M;
    EXPECT_FIFTH_DIGIT(r.subsonic, exactSubsonic(k(), &ref::Fanno::F, given)) << M;
    EXPECT_ROUND_TRIP(&FannoFunctions::frictionLength, k(), r.subsonic, given) << M;
  }
  for (double M : kSupersonicGrid) {
    const float given = static_cast<float>(exact(k(), M).F);
    const MachRoots r = fannoMachFromFrictionLength(k(), given);
    ASSERT_TRUE(isSolved(r.status)) << M;
    ASSERT_EQ(r.rootCount, 2) << M;
    EXPECT_FIFTH_DIGIT(r.supersonic, exactSupersonic(k(), &ref::Fanno::F, given)) << M;
    EXPECT_ROUND_TRIP(&FannoFunctions::frictionLength, k(), r.supersonic, given) << M;
  }
}

// Every function against its double-precision value over the grid.
TEST_P(FannoRoundTrip, RelationsAgainstDoublePrecision) {
  std::vector<double> grid = kSubsonicGrid;
  grid.insert(grid.end(), kSupersonicGrid.begin(), kSupersonicGrid.end());
  for (double M : grid) {
    const FannoFunctions f = fannoRelations(k(), static_cast<float>(M));
    const ref::Fanno e = exact(k(), static_cast<float>(M));
    EXPECT_FIFTH_DIGIT(f.pressureRatio, e.p) << M;
    EXPECT_FIFTH_DIGIT(f.velocityRatio, e.V) << M;
    EXPECT_FIFTH_DIGIT(f.densityRatio, e.rho) << M;
    EXPECT_FIFTH_DIGIT(f.temperatureRatio, e.T) << M;
    if (e.Po < 1e38) {
      EXPECT_FIFTH_DIGIT(f.stagnationPressureRatio, e.Po) << M;
    }
    EXPECT_FIFTH_DIGIT(f.frictionLength, e.F) << M;
    EXPECT_FIFTH_DIGIT(f.entropy, e.ds) << M;
  }
}

INSTANTIATE_TEST_SUITE_P(Gases, FannoRoundTrip,
                         ::testing::Values(1.1f, 1.3f, 1.4f, 1.67f, 1.01f, 1.001f),
                         [](const auto& info) { return ref::gasCaseName(info.param); });

}  // namespace
}  // namespace ventaro
