#include "flow1d/mass_injection.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace ventaro {
namespace {

constexpr float kAir = 1.4f;

// ---- Double-precision references, written from the relations as they stand ----

double psiD(double k, double M) {
  return 1.0 + (k - 1.0) / 2.0 * M * M;
}
double massFlowPerpendicularD(double k, double M) {
  return M * std::sqrt(2.0 * (k + 1.0) * psiD(k, M)) / (1.0 + k * M * M);
}
double massFlowEqualVelocityD(double k, double M) {
  return M * std::pow((k + 1.0) / (2.0 * psiD(k, M)), (k + 1.0) / (2.0 * (k - 1.0)));
}
double stagnationPressureD(double k, double M) {
  return (k + 1.0) * std::pow(2.0 * psiD(k, M) / (k + 1.0), k / (k - 1.0)) / (1.0 + k * M * M);
}

// The root of f(M) = target on [lo, hi], where f - target changes sign, by bisection.
template <typename F>
double bisect(F f, double target, double lo, double hi) {
  const bool lowBelow = f(lo) < target;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((f(mid) < target) == lowBelow) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// One unit of the fifth significant digit of a reference value.
double fifthDigit(double value) {
  return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 4.0);
}

// ---- Relations ----

TEST(InjectionRelations, RestAndSonicStates) {
  for (float k : {1.3f, 1.4f, 1.67f}) {
    const InjectionRatios rest = injectionRelationsPerpendicular(k, 0.0f);
    EXPECT_EQ(rest.massFlowRatio, 0.0f);
    EXPECT_FLOAT_EQ(rest.temperatureRatio, (k + 1.0f) / 2.0f);
    EXPECT_FLOAT_EQ(rest.pressureRatio, k + 1.0f);
    EXPECT_NEAR(rest.stagnationPressureRatio, stagnationPressureD(k, 0.0), 2e-7);
    EXPECT_EQ(rest.velocityRatio, 0.0f);
    for (float y : {0.0f, 1.0f}) {
      const InjectionRatios sonic = injectionRelations(k, y, 1.0f);
      for (float ratio : {sonic.massFlowRatio, sonic.temperatureRatio, sonic.velocityRatio,
                          sonic.pressureRatio, sonic.stagnationPressureRatio}) {
        EXPECT_FLOAT_EQ(ratio, 1.0f) << "k = " << k << ", y = " << y;
      }
      EXPECT_EQ(injectionEntropy(k, y, 1.0f), 0.0f);
    }
  }
}

// Each ratio against its formula in double precision, over a range of Mach numbers and both
// models; the y = 0 entropy keeps its relative precision next to its maximum at M = 1.
TEST(InjectionRelations, AgreeWithTheFormulasInDoublePrecision) {
  for (float k : {1.3f, 1.4f, 1.67f}) {
    for (float M : {0.01f, 0.3f, 0.9f, 0.999f, 1.001f, 1.5f, 2.0f, 5.0f, 40.0f, 1e4f}) {
      const double kd = k;
      const double Md = M;
      const double T = (kd + 1.0) / (2.0 * psiD(kd, Md));
      const double pPerpendicular = (kd + 1.0) / (1.0 + kd * Md * Md);
      const InjectionRatios a = injectionRelationsPerpendicular(k, M);
      EXPECT_NEAR(a.temperatureRatio, T, 2e-6 * T);
      EXPECT_NEAR(a.pressureRatio, pPerpendicular, 2e-6 * pPerpendicular);
      EXPECT_NEAR(a.velocityRatio, Md * std::sqrt(T), 2e-6 * Md * std::sqrt(T));
      EXPECT_NEAR(a.massFlowRatio, massFlowPerpendicularD(kd, Md),
                  2e-6 * massFlowPerpendicularD(kd, Md));
      // Formed from its logarithm: a unit of the last place of ln Po/Po* (up to about 90)
      // is a few millionths of the ratio.
      EXPECT_NEAR(a.stagnationPressureRatio, stagnationPressureD(kd, Md),
                  5e-6 * stagnationPressureD(kd, Md));
      const double entropy = kd * std::log(T) + (1.0 - kd) * std::log(pPerpendicular);
      EXPECT_NEAR(injectionEntropy(k, 0.0f, M), entropy, 1e-5 * std::fabs(entropy) + 1e-12)
          << "k = " << k << ", M = " << M;

      const InjectionRatios b = injectionRelationsEqualVelocity(k, M);
      const double pEqual = std::pow(T, kd / (kd - 1.0));
      EXPECT_NEAR(b.pressureRatio, pEqual, 5e-6 * pEqual);
      EXPECT_NEAR(b.massFlowRatio, massFlowEqualVelocityD(kd, Md),
                  5e-6 * massFlowEqualVelocityD(kd, Md));
      EXPECT_EQ(b.stagnationPressureRatio, 1.0f);
      EXPECT_EQ(injectionEntropy(k, 1.0f, M), 0.0f);
    }
  }
}

// Mach numbers too large for M^2 in single precision still give finite ratios and their
// limits; a Po/Po* beyond single precision is the program's infinity.
TEST(InjectionRelations, StayFiniteAtEveryMachNumber) {
  const float largest = std::numeric_limits<float>::max();
  for (float M : {1e10f, 1e19f, 1e20f, 1e30f, largest}) {
    for (float y : {0.0f, 1.0f}) {
      const InjectionRatios r = injectionRelations(kAir, y, M);
      for (float ratio : {r.massFlowRatio, r.temperatureRatio, r.velocityRatio, r.pressureRatio,
                          r.stagnationPressureRatio, injectionEntropy(kAir, y, M)}) {
        EXPECT_TRUE(std::isfinite(ratio)) << "M = " << M << ", y = " << y;
      }
      EXPECT_NEAR(r.velocityRatio, injectionVelocityRatioLimit(kAir), 1e-6f);
    }
    EXPECT_NEAR(injectionRelationsPerpendicular(kAir, M).massFlowRatio,
                injectionMassFlowSupersonicThreshold(kAir), 1e-6f);
  }
  EXPECT_EQ(injectionRelationsPerpendicular(kAir, 1e30f).stagnationPressureRatio, 9.999e36f);
}

// ---- Inverses: the figures of the calculator ----

TEST(InjectionInverse, MassFlowFigures) {
  MachRoots r = injectionMachFromMassFlowRatio(kAir, 0.0f, 0.5f);
  EXPECT_NEAR(r.subsonic, 0.24608f, 0.000005f);
  EXPECT_EQ(r.rootCount, 1);
  EXPECT_EQ(r.supersonic, kNoSupersonicInjection);
  r = injectionMachFromMassFlowRatio(kAir, 0.0f, 0.9f);
  EXPECT_NEAR(r.subsonic, 0.59188f, 0.000005f);
  EXPECT_NEAR(r.supersonic, 1.9194f, 0.00005f);
  EXPECT_EQ(r.rootCount, 2);
}

TEST(InjectionInverse, StagnationPressureFigures) {
  MachRoots r = injectionMachFromStagnationPressureRatio(kAir, 1.3f);
  EXPECT_EQ(r.rootCount, 1);
  EXPECT_EQ(r.subsonic, kNoSubsonicInjection);
  EXPECT_NEAR(r.supersonic, 1.7802f, 0.00005f);
  r = injectionMachFromStagnationPressureRatio(kAir, 1.05f);
  EXPECT_EQ(r.rootCount, 2);
  EXPECT_NEAR(r.subsonic, 0.67634f, 0.000005f);
  EXPECT_NEAR(r.supersonic, 1.3210f, 0.00005f);
}

// w/w* = 1 belongs to M = 1 alone in either model (the iterations written for y = 1 crawl
// towards it and would stop at .99653 and 1.0035, the roots of w/w* = .99999).
TEST(InjectionInverse, FullMassFlowIsSonicInBothModels) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    for (float y : {0.0f, 1.0f}) {
      const MachRoots r = injectionMachFromMassFlowRatio(k, y, 1.0f);
      EXPECT_EQ(r.subsonic, 1.0f);
      EXPECT_EQ(r.supersonic, 1.0f);
    }
  }
  const MachRoots r = injectionMachFromMassFlowRatio(kAir, 1.0f, 0.99999f);
  EXPECT_NEAR(r.subsonic, 0.99653f, 0.00001f);
  EXPECT_NEAR(r.supersonic, 1.0035f, 0.0001f);
}

// ---- Inverses: each against bisection of the relation in double precision ----

// Fault of the y = 0 mass-flow quadratic as written: cancellation gave NaN, 0 or results off
// by percents at W = 1, small W and near sqrt(k^2-1)/k. The cases are the inputs that showed
// it, and a sweep up to the threshold.
TEST(InjectionInverse, PerpendicularMassFlowMatchesTheRelation) {
  struct Case {
    float k;
    float W;
  };
  for (const Case& c :
       {Case{1.1f, 0.4165936f}, Case{1.4f, 1e-4f}, Case{1.4f, 1e-5f}, Case{1.4f, 1e-20f},
        Case{1.1f, 0.9999999f}, Case{1.4f, 0.99976f}, Case{1.3f, 0.5f}, Case{1.67f, 0.8f}}) {
    const MachRoots r = injectionMachFromMassFlowRatio(c.k, 0.0f, c.W);
    const double k = c.k;
    const double sub =
        bisect([k](double M) { return massFlowPerpendicularD(k, M); }, c.W, 0.0, 1.0);
    EXPECT_NEAR(r.subsonic, sub, fifthDigit(sub)) << "k = " << c.k << ", W = " << c.W;
  }
  EXPECT_NEAR(injectionMachFromMassFlowRatio(1.1f, 0.0f, 0.4165936f).subsonic, 0.21320f, 5e-6f);

  // Supersonic roots up to the threshold, where they go off to infinity.
  for (float k : {1.1f, 1.3f, 1.4f, 1.67f}) {
    const double kd = k;
    const double threshold = std::sqrt(kd * kd - 1.0) / kd;
    for (double excess : {0.3, 0.1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6}) {
      const float W = static_cast<float>(threshold + excess * (1.0 - threshold));
      if (!(W > threshold) || W >= 1.0f) continue;
      const MachRoots r = injectionMachFromMassFlowRatio(k, 0.0f, W);
      ASSERT_EQ(r.rootCount, 2) << "k = " << k << ", W = " << W;
      const double sup =
          bisect([kd](double M) { return massFlowPerpendicularD(kd, M); }, W, 1.0, 1e9);
      EXPECT_NEAR(r.supersonic, sup, fifthDigit(sup)) << "k = " << k << ", W = " << W;
    }
    // At or below the threshold (as a float) no supersonic Mach number has this flow.
    const float below = std::nextafter(static_cast<float>(threshold), 0.0f);
    EXPECT_EQ(injectionMachFromMassFlowRatio(k, 0.0f, below).supersonic, kNoSupersonicInjection);
  }
}

// Fault of the y = 1 fixed points: near W = 1 they stop early (W = .9999 gave .98855, the
// root is .98908); they are finished on the relation.
TEST(InjectionInverse, EqualVelocityMassFlowMatchesTheRelation) {
  for (float k : {1.1f, 1.3f, 1.4f, 1.67f}) {
    const double kd = k;
    for (float W :
         {1e-30f, 1e-6f, 0.01f, 0.3f, 0.7f, 0.9f, 0.99f, 0.9999f, 0.999999f, 0.99999994f}) {
      const MachRoots r = injectionMachFromMassFlowRatio(k, 1.0f, W);
      ASSERT_EQ(r.rootCount, 2);
      ASSERT_TRUE(isSolved(r.status));
      const auto f = [kd](double M) { return massFlowEqualVelocityD(kd, M); };
      const double sub = bisect(f, W, 0.0, 1.0);
      const double sup = bisect(f, W, 1.0, 1e12);
      EXPECT_NEAR(r.subsonic, sub, fifthDigit(sub)) << "k = " << k << ", W = " << W;
      EXPECT_NEAR(r.supersonic, sup, fifthDigit(sup)) << "k = " << k << ", W = " << W;
    }
  }
  EXPECT_NEAR(injectionMachFromMassFlowRatio(kAir, 1.0f, 0.9999f).subsonic, 0.98908f, 5e-6f);
}

// Fault of the T/T* closed form as written: NaN at the accepted bound (k+1)/2 for these k.
TEST(InjectionInverse, TemperatureBoundIsRest) {
  for (float k : {1.2f, 1.35f, 1.4f, 1.6f, 1.66f, 1.67f}) {
    const MachSolution s = injectionMachFromTemperatureRatio(k, injectionTemperatureRatioLimit(k));
    EXPECT_EQ(s.M, 0.0f) << "k = " << k;
    EXPECT_TRUE(isSolved(s.status));
  }
}

// Each closed form against the exact inverse, in double precision, of the float it is given
// (the ratio of a Mach number, rounded to single precision).
TEST(InjectionInverse, ClosedFormsMatchTheRelations) {
  for (float k : {1.3f, 1.4f, 1.67f}) {
    const double kd = k;
    for (float M : {1e-6f, 0.01f, 0.5f, 1.0f, 2.0f, 7.0f, 300.0f}) {
      const double Md = M;
      const double T = (kd + 1.0) / (2.0 * psiD(kd, Md));
      const auto machFromT = [kd](double t) {
        return std::sqrt(std::fmax(0.0, 2.0 / (kd - 1.0) * ((kd + 1.0) / (2.0 * t) - 1.0)));
      };
      const float givenT = static_cast<float>(T);
      const double fromTd = machFromT(givenT);
      EXPECT_NEAR(injectionMachFromTemperatureRatio(k, givenT).M, fromTd, 2e-6 * fromTd + 1e-30)
          << "T, k = " << k << ", M = " << M;
      const float givenV = static_cast<float>(Md * std::sqrt(T));
      const double Vd = givenV;
      const double fromVd = Vd * std::sqrt(2.0 / ((kd + 1.0) - (kd - 1.0) * Vd * Vd));
      EXPECT_NEAR(injectionMachFromVelocityRatio(k, givenV).M, fromVd, 2e-6 * fromVd)
          << "V, k = " << k << ", M = " << M;
      const float givenP0 = static_cast<float>((kd + 1.0) / (1.0 + kd * Md * Md));
      const double fromP0d =
          std::sqrt(std::fmax(0.0, (kd + 1.0 - givenP0) / (kd * static_cast<double>(givenP0))));
      EXPECT_NEAR(injectionMachFromPressureRatio(k, 0.0f, givenP0).M, fromP0d, 2e-6 * fromP0d)
          << "p y=0, k = " << k << ", M = " << M;
      const float givenP1 = static_cast<float>(std::pow(T, kd / (kd - 1.0)));
      if (givenP1 > 1e-30f) {
        const double fromP1d = machFromT(std::pow(static_cast<double>(givenP1), (kd - 1.0) / kd));
        EXPECT_NEAR(injectionMachFromPressureRatio(k, 1.0f, givenP1).M, fromP1d, 2e-6 * fromP1d)
            << "p y=1, k = " << k << ", M = " << M;
      }
    }
    // The bounds: T/T* and p/p* at M = 0 accepted, V/V* at its limit refused.
    EXPECT_EQ(injectionMachFromPressureRatio(k, 0.0f, injectionPressureRatioLimit(k, 0.0f)).M,
              0.0f);
    EXPECT_EQ(injectionMachFromPressureRatio(k, 1.0f, injectionPressureRatioLimit(k, 1.0f)).M,
              0.0f);
    EXPECT_EQ(injectionMachFromVelocityRatio(k, 0.0f).M, 0.0f);
    EXPECT_FALSE(
        isSolved(injectionMachFromVelocityRatio(k, injectionVelocityRatioLimit(k)).status));
  }
}

// V/V* a few floats below its limit: the denominator of the closed form is formed without
// cancellation, so the large Mach numbers there keep their digits.
TEST(InjectionInverse, VelocityJustBelowItsLimit) {
  for (float k : {1.3f, 1.4f, 1.67f}) {
    float V = injectionVelocityRatioLimit(k);
    const double kd = k;
    for (int i = 0; i < 4; ++i) {
      V = std::nextafter(V, 0.0f);
      const double Vd = V;
      const double den = (kd + 1.0) - (kd - 1.0) * Vd * Vd;
      if (!(den > 0.0)) continue;
      const double expected = Vd * std::sqrt(2.0 / den);
      const MachSolution s = injectionMachFromVelocityRatio(k, V);
      ASSERT_TRUE(isSolved(s.status));
      EXPECT_NEAR(s.M, expected, 2e-6 * expected) << "k = " << k << ", V = " << V;
    }
  }
}

// p/p* of isentropic injection just below its bound ((k+1)/2)^(k/(k-1)), where M^2 is
// proportional to the small difference of two logarithms: formed in extended precision, the
// Mach numbers keep their digits down to the last floats below the bound.
TEST(InjectionInverse, EqualVelocityPressureJustBelowItsBound) {
  for (float k : {1.1f, 1.3f, 1.4f, 1.67f}) {
    const double kd = k;
    const double bound = std::pow((kd + 1.0) / 2.0, kd / (kd - 1.0));
    EXPECT_NEAR(injectionPressureRatioLimit(k, 1.0f), bound, 1e-7 * bound);
    float P = injectionPressureRatioLimit(k, 1.0f);
    for (int i = 0; i < 400; ++i) {
      P = i < 8 ? std::nextafter(P, 0.0f) : P * (1.0f - 1e-5f);
      const double T = std::pow(static_cast<double>(P), (kd - 1.0) / kd);
      const double expected = std::sqrt(2.0 / (kd - 1.0) * ((kd + 1.0) / (2.0 * T) - 1.0));
      const MachSolution s = injectionMachFromPressureRatio(k, 1.0f, P);
      ASSERT_TRUE(isSolved(s.status));
      EXPECT_NEAR(s.M, expected, fifthDigit(expected)) << "k = " << k << ", P = " << P;
    }
  }
}

// Fault of the Po/Po* Newton iterations: the subsonic one cycled just below Po/Po* at M = 0
// (k = 1.4: 1.26783, 1.26784, 1.26787; k = 1.3: 1.2551; k = 1.1 across 0.37 % below it);
// the supersonic one crept by 0.3 and then cycled at large M (2E+08 at k = 1.4, 7.9E+04 at
// k = 1.67). Every case ends with both roots right to the fifth digit, down to the last
// floats below the bound, where the root depends on the tiny difference L - P.
TEST(InjectionInverse, StagnationPressureEndsAndMatchesTheRelation) {
  struct Case {
    float k;
    float P;
  };
  std::vector<Case> cases = {{1.4f, 1.26783f}, {1.4f, 1.26784f}, {1.4f, 1.26787f},
                             {1.3f, 1.2551f},  {1.4f, 2e8f},     {1.67f, 7.9e4f},
                             {1.4f, 1e30f},    {1.1f, 1e38f},    {1.4f, 1.000001f}};
  for (float k : {1.1f, 1.3f, 1.4f, 1.67f}) {
    const float L = injectionStagnationPressureAtRest(k);
    for (int i = 1; i <= 400; ++i) cases.push_back({k, L * (1.0f - 0.0037f * i / 400.0f)});
    float P = L;
    for (int i = 0; i < 8; ++i) cases.push_back({k, P = std::nextafter(P, 0.0f)});
  }
  for (const Case& c : cases) {
    const MachRoots r = injectionMachFromStagnationPressureRatio(c.k, c.P);
    ASSERT_TRUE(isSolved(r.status)) << "k = " << c.k << ", P = " << c.P;
    const double k = c.k;
    const auto f = [k](double M) { return stagnationPressureD(k, M); };
    const double sup = bisect(f, c.P, 1.0, 1e12);
    EXPECT_NEAR(r.supersonic, sup, fifthDigit(sup)) << "k = " << c.k << ", P = " << c.P;
    if (c.P >= f(0.0)) {
      EXPECT_EQ(r.subsonic, kNoSubsonicInjection) << "k = " << c.k << ", P = " << c.P;
      continue;
    }
    const double sub = bisect(f, c.P, 0.0, 1.0);
    EXPECT_NEAR(r.subsonic, sub, fifthDigit(sub)) << "k = " << c.k << ", P = " << c.P;
  }
}

TEST(InjectionInverse, StagnationPressureBoundsAndMarkers) {
  for (float k : {1.3f, 1.4f, 1.67f}) {
    MachRoots r = injectionMachFromStagnationPressureRatio(k, 1.0f);
    EXPECT_EQ(r.subsonic, 1.0f);
    EXPECT_EQ(r.supersonic, 1.0f);
    const float L = injectionStagnationPressureAtRest(k);
    r = injectionMachFromStagnationPressureRatio(k, L);
    EXPECT_EQ(r.subsonic, 0.0f);
    r = injectionMachFromStagnationPressureRatio(k, std::nextafter(L, 2.0f));
    EXPECT_EQ(r.subsonic, kNoSubsonicInjection);
    EXPECT_EQ(r.rootCount, 1);
    EXPECT_FALSE(isSolved(injectionMachFromStagnationPressureRatio(k, 0.999f).status));
  }
}

// No value in or at the edges of the accepted ranges keeps an inverse going or gives a
// non-finite Mach number.
TEST(InjectionInverse, EverySolverEnds) {
  const float largest = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  for (float k : {1.0001f, 1.1f, 1.4f, 1.67f, 3.0f}) {
    for (float y : {0.0f, 1.0f}) {
      for (float W : {tiny, 1e-30f, 0.5f, 0.99999994f, 1.0f}) {
        const MachRoots r = injectionMachFromMassFlowRatio(k, y, W);
        // For k = 3 the supersonic root of the smallest flows (about 1/W) lies beyond single
        // precision: no solution, honestly.
        if (k == 3.0f && y == 1.0f && W < 1e-38f) {
          EXPECT_EQ(r.status, SolverStatus::noSolution);
          continue;
        }
        ASSERT_TRUE(isSolved(r.status)) << "k = " << k << ", y = " << y << ", W = " << W;
        EXPECT_TRUE(std::isfinite(r.subsonic) && std::isfinite(r.supersonic));
      }
      for (float P : {tiny, 1e-30f, injectionPressureRatioLimit(k, y)}) {
        EXPECT_TRUE(std::isfinite(injectionMachFromPressureRatio(k, y, P).M));
      }
    }
    for (float T : {tiny, 1e-30f, injectionTemperatureRatioLimit(k)}) {
      EXPECT_TRUE(std::isfinite(injectionMachFromTemperatureRatio(k, T).M));
    }
    const float V = std::nextafter(injectionVelocityRatioLimit(k), 0.0f);
    EXPECT_TRUE(std::isfinite(injectionMachFromVelocityRatio(k, V).M));
    for (float P : {1.0f, 1.0000001f, injectionStagnationPressureAtRest(k), 1e10f, largest}) {
      const MachRoots r = injectionMachFromStagnationPressureRatio(k, P);
      // For k = 3 the largest Po/Po* belongs to a Mach number beyond single precision.
      if (k == 3.0f && P == largest) {
        EXPECT_EQ(r.status, SolverStatus::noSolution);
        continue;
      }
      ASSERT_TRUE(isSolved(r.status)) << "k = " << k << ", P = " << P;
      EXPECT_TRUE(std::isfinite(r.supersonic));
    }
  }
}

}  // namespace
}  // namespace ventaro
