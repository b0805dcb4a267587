#include "flow2d/oblique_shock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "services/rounding.hpp"

namespace ventaro {
namespace {

constexpr float kAir = 1.4f;

// ---- An independent reference in double precision ----
// The theta-beta-M relation and the normal-shock jump relations written afresh, the shock
// angles bracketed by bisection, the largest deflection found by ternary search.

constexpr double kTruePi = 3.14159265358979323846;
double toRadians(double degrees) {
  return degrees * kTruePi / 180.0;
}
double toDegrees(double radians) {
  return radians * 180.0 / kTruePi;
}

struct Reference {
  double M1 = 0, M2 = 0, T = 0, p = 0, Po = 0, rho = 0, delta = 0, sigma = 0, ds = 0, Mx = 0;
};

// The whole state from M1, sigma, delta and the normal Mach number Mx.
Reference referenceShock(double k, double M1, double sigma, double delta, double Mx) {
  Reference s;
  s.M1 = M1;
  s.sigma = sigma;
  s.delta = delta;
  s.Mx = Mx;
  const double e = (Mx - 1.0) * (Mx + 1.0);
  const double M2x = Mx * Mx;
  const double My = std::sqrt((M2x + 2.0 / (k - 1.0)) / (2.0 * k / (k - 1.0) * M2x - 1.0));
  s.p = 1.0 + 2.0 * k / (k + 1.0) * e;
  s.rho = (k + 1.0) * M2x / (2.0 + (k - 1.0) * M2x);
  s.T = s.p / s.rho;
  // ln(Po2/Po1) = k/(k-1) ln(rho2/rho1) - 1/(k-1) ln(p2/p1); ds = -(k-1) ln(Po2/Po1).
  const double logRho = std::log1p(2.0 * e / (2.0 + (k - 1.0) * M2x));
  const double logP = std::log1p(2.0 * k / (k + 1.0) * e);
  s.Po = std::exp((k * logRho - logP) / (k - 1.0));
  s.ds = logP - k * logRho;
  s.M2 = My / std::sin(toRadians(sigma - delta));
  return s;
}

double referenceDeflection(double k, double M1, double sigma) {
  if (sigma >= 90.0) return 0.0;
  const double s = std::sin(toRadians(sigma));
  const double e = M1 * M1 * s * s - 1.0;
  return toDegrees(std::atan(2.0 / std::tan(toRadians(sigma)) * e /
                             (M1 * M1 * (k + std::cos(2.0 * toRadians(sigma))) + 2.0)));
}

double referenceMachAngle(double M) {
  return toDegrees(std::asin(1.0 / M));
}

// sigma_m by ternary search for the largest deflection.
double referenceSigmaM(double k, double M1) {
  double lo = referenceMachAngle(M1), hi = 90.0;
  for (int i = 0; i < 120; ++i) {
    const double a = lo + (hi - lo) / 3.0, b = hi - (hi - lo) / 3.0;
    if (referenceDeflection(k, M1, a) < referenceDeflection(k, M1, b)) {
      lo = a;
    } else {
      hi = b;
    }
  }
  return (lo + hi) / 2.0;
}

// sigma_m in closed form (the textbook sin^2 formula), only to divide the weak branch from the
// strong one for bisection; the search above checks it.
double closedFormSigmaM(double k, double M1) {
  const double M2 = M1 * M1;
  const double sin2 =
      ((k + 1.0) / 4.0 * M2 - 1.0 +
       std::sqrt((k + 1.0) * (1.0 + (k - 1.0) / 2.0 * M2 + (k + 1.0) / 16.0 * M2 * M2))) /
      (k * M2);
  return toDegrees(std::asin(std::sqrt(sin2)));
}

// A root of f on [lo, hi], where f changes sign, by bisection.
double bisect(const std::function<double(double)>& f, double lo, double hi) {
  const bool lowNegative = f(lo) < 0.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2.0;
    if ((f(mid) < 0.0) == lowNegative) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2.0;
}

// The weak (or strong) shock angle for M1 and delta; sigma_m itself beyond the largest
// deflection.
double referenceShockAngle(double k, double M1, double delta, bool strong) {
  if (delta <= 0.0) return strong ? 90.0 : referenceMachAngle(M1);
  const double sigmaM = closedFormSigmaM(k, M1);
  if (delta >= referenceDeflection(k, M1, sigmaM)) return sigmaM;
  const auto f = [&](double sigma) { return referenceDeflection(k, M1, sigma) - delta; };
  return strong ? bisect(f, sigmaM, 90.0) : bisect(f, referenceMachAngle(M1), sigmaM);
}

// Upstream normal Mach number from a downstream ratio.
double referenceNormalMach(double k, ShockRatio ratio, double v) {
  switch (ratio) {
    case ShockRatio::pressure:
      return std::sqrt(((k + 1.0) * v + (k - 1.0)) / (2.0 * k));
    case ShockRatio::density:
      return std::sqrt(2.0 * v / ((k + 1.0) - (k - 1.0) * v));
    case ShockRatio::temperature: {
      // 2k(k-1) X^2 + (4k - (k-1)^2 - (k+1)^2 T) X - 2(k-1) = 0 in X = Mx^2.
      const double a = 2.0 * k * (k - 1.0);
      const double b = 4.0 * k - (k - 1.0) * (k - 1.0) - (k + 1.0) * (k + 1.0) * v;
      const double c = -2.0 * (k - 1.0);
      return std::sqrt((-b + std::sqrt(b * b - 4.0 * a * c)) / (2.0 * a));
    }
    case ShockRatio::stagnationPressure:
      if (v >= 1.0) return 1.0;
      return bisect([&](double Mx) { return referenceShock(k, Mx, 90.0, 0.0, Mx).Po - v; }, 1.0,
                    1e6);
  }
  return 1.0;
}

// ---- Comparison to one unit of the fifth significant digit ----
// A value shown to five significant figures is right when it lies within one unit of the fifth
// digit of the exact value for the data as typed. The data reach the program as single-precision
// numbers and the angles pass through its seven-digit pi, so the exact answer is known only up
// to what a few roundings of the data move it through the problem's conditioning; that spread
// (measured on the reference by perturbing each datum by 8 units of its last place) is added.

double fifthDigitUnit(double value) {
  if (value == 0.0) return 0.0;
  return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 4.0);
}

// One field of a reference solution, as a function of k and the two data.
using ReferenceField = std::function<double(double, double, double)>;

double dataSpread(const ReferenceField& f, double k, double a, double b) {
  const double eps = std::ldexp(8.0, -24);
  const double value = f(k, a, b);
  double spread = 0.0;
  for (int i = 0; i < 3; ++i) {
    std::array<double, 3> up = {k, a, b};
    std::array<double, 3> down = up;
    up[i] *= 1.0 + eps;
    down[i] *= 1.0 - eps;
    spread += std::max(std::fabs(f(up[0], up[1], up[2]) - value),
                       std::fabs(f(down[0], down[1], down[2]) - value));
  }
  return spread;
}

::testing::AssertionResult rightToFifthDigit(const char* name, float value, const ReferenceField& f,
                                             double k, double a, double b) {
  const double exact = f(k, a, b);
  if (!std::isfinite(value)) return ::testing::AssertionFailure() << name << " not finite";
  // Values below single precision's smallest normal number are shown as rounded there.
  const double floor = std::numeric_limits<float>::min();
  const double spread = dataSpread(f, k, a, b);
  // Where a few roundings of the data leave the relations (no shock at all), the data fix no
  // answer to single precision; any finite value is as right as another.
  if (!std::isfinite(spread)) return ::testing::AssertionSuccess();
  const double tolerance = fifthDigitUnit(exact) + spread + floor;
  if (std::fabs(value - exact) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << " = " << value << ", exact " << exact << ", tolerance " << tolerance << " (k "
         << k << ", data " << a << ", " << b << ")";
}

// The nine fields, in the order of ObliqueSolution.
constexpr std::array<const char*, 9> kFieldNames = {
    "M1", "M2", "T2/T1", "p2/p1", "Po2/Po1", "rho2/rho1", "delta", "sigma", "ds"};

std::array<float, 9> fieldsOf(const ObliqueSolution& s) {
  return {s.M1,
          s.M2,
          s.temperatureRatio,
          s.pressureRatio,
          s.stagnationPressureRatio,
          s.densityRatio,
          s.delta,
          s.sigma,
          s.entropyChange};
}

double fieldOf(const Reference& r, std::size_t i) {
  const std::array<double, 9> v = {r.M1, r.M2, r.T, r.p, r.Po, r.rho, r.delta, r.sigma, r.ds};
  return v[i];
}

// The reference solution of an option, as a function of k and its two data.
using ReferenceSolution = std::function<Reference(double, double, double)>;

// Checks every field of `solution` against the reference. The entropy rise of a shock whose
// normal excess is below 1e-4 is checked separately (the reference's logarithms cancel there).
void expectSolution(const ObliqueSolution& solution, const ReferenceSolution& reference, double k,
                    double a, double b) {
  const std::array<float, 9> values = fieldsOf(solution);
  const Reference exact = reference(k, a, b);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i == 8 && (exact.Mx * exact.Mx - 1.0) < 1e-4) continue;
    const ReferenceField field = [&reference, i](double kk, double x, double y) {
      return fieldOf(reference(kk, x, y), i);
    };
    EXPECT_TRUE(rightToFifthDigit(kFieldNames[i], values[i], field, k, a, b));
  }
}

// ---- The figures the method gives ----

float shown(float value) {
  return roundForDisplay(value, 5);
}

TEST(ObliqueFigures, MachAndDeflection) {
  const ObliqueResult r = obliqueFromMachAndDeflection(kAir, 2.0f, 10.0f);
  ASSERT_EQ(r.status, ObliqueStatus::solved);
  ASSERT_EQ(r.count, 2);
  const ObliqueSolution& w = r.weak.solution;
  const ObliqueSolution& s = r.strong.solution;
  EXPECT_FLOAT_EQ(shown(w.sigma), 39.314f);
  EXPECT_FLOAT_EQ(shown(w.M2), 1.6405f);
  EXPECT_FLOAT_EQ(shown(w.pressureRatio), 1.7066f);
  EXPECT_FLOAT_EQ(shown(w.temperatureRatio), 1.1702f);
  EXPECT_FLOAT_EQ(shown(w.stagnationPressureRatio), 0.98464f);
  // The exact rise is 0.00619004; the ratio form of the entropy gives .0061901 in single
  // precision.
  EXPECT_FLOAT_EQ(shown(w.entropyChange), 0.0061900f);
  EXPECT_FLOAT_EQ(shown(s.sigma), 83.700f);
  EXPECT_FLOAT_EQ(shown(s.M2), 0.60370f);
  EXPECT_FLOAT_EQ(shown(s.pressureRatio), 4.4438f);
  EXPECT_FLOAT_EQ(shown(s.stagnationPressureRatio), 0.72652f);
  const DeflectionLimit limit = maximumDeflection(kAir, 2.0f);
  EXPECT_FLOAT_EQ(shown(limit.sigmaM), 64.669f);
  EXPECT_EQ(formatNumber(limit.deltaMax), " 22.97353 ");
}

TEST(ObliqueFigures, MachAndShockAngle) {
  const ObliqueResult r = obliqueFromMachAndShockAngle(kAir, 2.0f, 40.0f);
  ASSERT_EQ(r.count, 1);
  EXPECT_FLOAT_EQ(shown(r.weak.solution.delta), 10.623f);
  EXPECT_FLOAT_EQ(shown(r.weak.solution.M2), 1.6173f);
  EXPECT_FLOAT_EQ(machAngle(2.0f), 30.0f);
  EXPECT_FALSE(isStrongShock(kAir, 2.0f, 40.0f));
  EXPECT_TRUE(isStrongShock(kAir, 2.0f, 83.7f));
}

// The pressure ratio 3 and a 10 degree wedge: sigma 19.546 (rounded up to 19.6 in a
// three-figure quotation) and 80.454.
TEST(ObliqueFigures, PressureRatioAndDeflection) {
  const ObliqueResult r = obliqueFromRatioAndDeflection(kAir, ShockRatio::pressure, 3.0f, 10.0f);
  ASSERT_EQ(r.count, 2);
  const ObliqueSolution& w = r.weak.solution;
  const ObliqueSolution& s = r.strong.solution;
  EXPECT_FLOAT_EQ(shown(w.sigma), 19.546f);
  EXPECT_FLOAT_EQ(shown(w.M1), 4.9243f);
  EXPECT_FLOAT_EQ(shown(w.M2), 3.9475f);
  EXPECT_FLOAT_EQ(shown(s.sigma), 80.454f);
  EXPECT_FLOAT_EQ(shown(s.M1), 1.6706f);
  EXPECT_FLOAT_EQ(shown(s.M2), 0.69469f);
  EXPECT_FLOAT_EQ(w.pressureRatio, s.pressureRatio);
  EXPECT_FLOAT_EQ(w.delta, 10.0f);
  EXPECT_FLOAT_EQ(s.delta, 10.0f);
  EXPECT_FLOAT_EQ(shown(maximumDeflectionForNormalMach(kAir, r.weak.normal.Mx)), 20.925f);
}

TEST(ObliqueFigures, Angles) {
  const ObliqueResult r = obliqueFromAngles(kAir, 40.0f, 10.0f);
  ASSERT_EQ(r.count, 1);
  EXPECT_FLOAT_EQ(shown(r.weak.solution.M1), 1.9668f);
}

// ---- Weak or strong: by the shock angle against sigma_m ----

struct LabelCase {
  float M1;
  float sigma;
};

// Re-solving the cubic and comparing pressure ratios within 0.01 labelled these wrongly or
// found no two solutions: weak shocks near sigma_m and at the Mach angle, near-normal shocks.
TEST(ObliqueLabel, StrongExactlyAboveSigmaM) {
  const std::vector<LabelCase> cases = {
      {2.0f, 64.59f},   {2.0f, 64.62f},  {2.0f, 64.65f},  {2.0f, 64.652f},  {2.0f, 64.66f},
      {2.0f, 64.668f},  {2.0f, 64.67f},  {2.0f, 64.682f}, {2.0f, 30.0f},    {2.0f, 30.005f},
      {2.0f, 30.015f},  {2.0f, 89.98f},  {2.0f, 89.999f}, {3.0f, 19.4712f}, {10.0f, 5.739f},
      {10.0f, 5.7435f}, {10.0f, 5.748f}, {1.5f, 70.0f},   {5.0f, 80.0f},
  };
  for (const LabelCase& c : cases) {
    const double sigmaM = referenceSigmaM(kAir, c.M1);
    // Within single-precision noise of sigma_m either label is right.
    if (std::fabs(c.sigma - sigmaM) < 1e-4) continue;
    EXPECT_EQ(isStrongShock(kAir, c.M1, c.sigma), c.sigma > sigmaM)
        << "M1 " << c.M1 << " sigma " << c.sigma;
    if (c.sigma >= referenceMachAngle(c.M1) && c.sigma < 90.0f) {
      EXPECT_EQ(obliqueFromMachAndShockAngle(kAir, c.M1, c.sigma).status, ObliqueStatus::solved);
    }
  }
}

// ---- The cubic at small wedge angles and at none ----

// No deflection: the Mach wave and the normal shock (the cubic's double root at the Mach angle
// had been taken for both).
TEST(ObliqueCubic, NoDeflectionGivesMachWaveAndNormalShock) {
  const ObliqueResult r = obliqueFromMachAndDeflection(kAir, 2.0f, 0.0f);
  ASSERT_EQ(r.status, ObliqueStatus::solved);
  EXPECT_FLOAT_EQ(r.weak.solution.sigma, 30.0f);
  EXPECT_FLOAT_EQ(r.weak.solution.M2, 2.0f);
  EXPECT_FLOAT_EQ(r.weak.solution.pressureRatio, 1.0f);
  EXPECT_EQ(r.strong.solution.sigma, 90.0f);
  EXPECT_EQ(r.strong.solution.delta, 0.0f);
  EXPECT_FLOAT_EQ(shown(r.strong.solution.M2), 0.57735f);
  EXPECT_FLOAT_EQ(r.strong.solution.pressureRatio, 4.5f);
}

// Small wedge angles: a positive discriminant from rounding had sent the user to "Two
// solutions do not exist", and a root of sin^2 at 1 had been taken as 0 degrees, making the
// expansion root the strong shock (about 11.55 degrees at M1 = 5).
TEST(ObliqueCubic, SmallDeflectionsKeepBothShocks) {
  for (float k : {1.1f, 1.3f, 1.4f, 1.67f}) {
    for (float M1 : {1.2f, 2.0f, 5.0f, 10.0f, 50.0f}) {
      for (float delta : {0.001f, 0.01f, 0.02f, 0.05f}) {
        const ObliqueResult r = obliqueFromMachAndDeflection(k, M1, delta);
        ASSERT_EQ(r.status, ObliqueStatus::solved) << k << " " << M1 << " " << delta;
        const auto weak = [](double k, double m, double d) {
          const double sigma = referenceShockAngle(k, m, d, false);
          return referenceShock(k, m, sigma, d, m * std::sin(toRadians(sigma)));
        };
        const auto strong = [](double k, double m, double d) {
          const double sigma = referenceShockAngle(k, m, d, true);
          return referenceShock(k, m, sigma, d, m * std::sin(toRadians(sigma)));
        };
        expectSolution(r.weak.solution, weak, k, M1, delta);
        expectSolution(r.strong.solution, strong, k, M1, delta);
        EXPECT_GT(r.strong.solution.sigma, 89.0f);
      }
    }
  }
}

// At the largest deflection the two shocks meet at sigma_m, whichever way the rounding of the
// discriminant and of delta_max falls.
TEST(ObliqueCubic, LargestDeflectionGivesOneShockAngle) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    for (float M1 : {1.01f, 1.05f, 1.5f, 2.0f, 3.0f, 10.0f}) {
      const DeflectionLimit limit = maximumDeflection(k, M1);
      const ObliqueResult r = obliqueFromMachAndDeflection(k, M1, limit.deltaMax);
      ASSERT_EQ(r.status, ObliqueStatus::solved) << k << " " << M1;
      const double sigmaM = referenceSigmaM(k, M1);
      // Near the tangency sigma moves as the square root of the distance from delta_max, so
      // the rounding of the relation (about 1e-6 relative) shows as about 1e-3 relative.
      const double tolerance = 2e-3 * (90.0 - referenceMachAngle(M1));
      EXPECT_NEAR(r.weak.solution.sigma, sigmaM, tolerance) << k << " " << M1;
      EXPECT_NEAR(r.strong.solution.sigma, sigmaM, tolerance) << k << " " << M1;
      EXPECT_LE(r.weak.solution.sigma, r.strong.solution.sigma);
    }
  }
  EXPECT_EQ(obliqueFromMachAndDeflection(kAir, 2.0f, 23.0f).status, ObliqueStatus::detached);
}

// ---- Options 3 to 6 at the top of their range: the normal shock of M1 ----

TEST(ObliqueTopOfRange, NormalShockOfM1) {
  struct Case {
    float M1;
    ShockRatio ratio;
    float value;
  };
  const NormalShockRatios atOnePointFive = normalShockRelations(kAir, 1.5f);
  const NormalShockRatios atFive = normalShockRelations(kAir, 5.0f);
  // The density ratio as its range text prints it (seven digits), read back.
  const float printedDensityLimit = std::stof(formatNumber(atFive.densityRatio));
  const std::vector<Case> cases = {
      // One float above the smallest Po2/Po1: the Newton root had come out above M1 (NaN).
      {1.5f, ShockRatio::stagnationPressure,
       std::nextafter(atOnePointFive.stagnationPressureRatio, 1.0f)},
      {1.5f, ShockRatio::stagnationPressure, atOnePointFive.stagnationPressureRatio},
      {5.0f, ShockRatio::density, printedDensityLimit},
      {5.0f, ShockRatio::density, atFive.densityRatio},
      // The largest p2/p1 itself: sigma = 90, where cos of the single-precision right angle is
      // negative (the wedge angle had come out as 180 degrees and M2 as -0.4152).
      {5.0f, ShockRatio::pressure, atFive.pressureRatio},
      {1.5f, ShockRatio::temperature, atOnePointFive.temperatureRatio},
  };
  for (const Case& c : cases) {
    const ObliqueResult r = obliqueFromMachAndRatio(kAir, c.M1, c.ratio, c.value);
    ASSERT_EQ(r.status, ObliqueStatus::solved);
    const ObliqueSolution& s = r.weak.solution;
    for (float v : fieldsOf(s)) EXPECT_TRUE(std::isfinite(v));
    // At the limit itself the normal shock; a float inside it, a shock a hair off normal.
    EXPECT_LE(s.sigma, 90.0f);
    EXPECT_NEAR(s.sigma, 90.0f, 0.5f) << c.M1 << " " << c.value;
    EXPECT_GE(s.delta, 0.0f);
    EXPECT_LT(s.delta, 0.1f);
    EXPECT_NEAR(s.M2, normalShockRelations(kAir, c.M1).My, 1e-3f);
    if (s.sigma == 90.0f) {
      EXPECT_EQ(s.delta, 0.0f);
      EXPECT_FLOAT_EQ(s.M2, normalShockRelations(kAir, c.M1).My);
    }
  }
}

// ---- Po2/Po1 close to 1 (options 4, 8, V and Y) ----

TEST(ObliqueNearUnitStagnationRatio, SolvedAndNoWeakerThanMachWave) {
  for (float k : {1.3f, 1.4f, 1.67f}) {
    for (float P : {0.99999f, 0.999999f, std::nextafter(1.0f, 0.0f), 1.0f}) {
      const MachSolution normal = normalMachFromRatio(k, ShockRatio::stagnationPressure, P);
      ASSERT_TRUE(isSolved(normal.status)) << k << " " << P;
      EXPECT_GE(normal.M, 1.0f);
      if (P == 1.0f) {
        EXPECT_EQ(normal.M, 1.0f);
      }
      const std::array<ObliqueResult, 3> results = {
          obliqueFromMachAndRatio(k, 2.0f, ShockRatio::stagnationPressure, P),
          obliqueFromDownstreamMachAndRatio(k, 2.0f, ShockRatio::stagnationPressure, P),
          obliqueFromShockAngleAndRatio(k, 40.0f, ShockRatio::stagnationPressure, P)};
      for (const ObliqueResult& r : results) {
        ASSERT_EQ(r.status, ObliqueStatus::solved) << k << " " << P;
        for (float v : fieldsOf(r.weak.solution)) EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(r.weak.normal.Mx, 1.0f);
        EXPECT_GE(r.weak.solution.delta, 0.0f);
        if (P == 1.0f) {
          EXPECT_EQ(r.weak.solution.delta, 0.0f);
        }
      }
      // Po2/Po1 = 1 is no shock: only a wedge of no angle would carry it.
      const ObliqueResult y =
          obliqueFromRatioAndDeflection(k, ShockRatio::stagnationPressure, P, 1.0f);
      EXPECT_EQ(y.status, ObliqueStatus::detached);
    }
  }
  // No shock on M1 = 2: the Mach wave, M2 = M1.
  const ObliqueResult r = obliqueFromMachAndRatio(kAir, 2.0f, ShockRatio::stagnationPressure, 1.0f);
  EXPECT_FLOAT_EQ(r.weak.solution.sigma, 30.0f);
  EXPECT_EQ(r.weak.solution.delta, 0.0f);
  EXPECT_FLOAT_EQ(r.weak.solution.M2, 2.0f);
}

// ---- Refusals the options return ----

TEST(ObliqueRefusals, OutsideTheRelations) {
  EXPECT_EQ(obliqueFromMachAndShockAngle(kAir, 1.0f, 40.0f).status, ObliqueStatus::outOfRange);
  EXPECT_EQ(obliqueFromMachAndShockAngle(kAir, 2.0f, 90.0f).status, ObliqueStatus::outOfRange);
  EXPECT_EQ(obliqueFromMachAndShockAngle(kAir, 2.0f, 29.0f).status, ObliqueStatus::outOfRange);
  EXPECT_EQ(obliqueFromMachAndDeflection(kAir, 2.0f, -1.0f).status, ObliqueStatus::outOfRange);
  EXPECT_EQ(obliqueFromRatioAndDeflection(kAir, ShockRatio::pressure, 3.0f, 0.0f).status,
            ObliqueStatus::outOfRange);
  EXPECT_EQ(obliqueFromRatioAndDeflection(kAir, ShockRatio::pressure, 3.0f, 21.0f).status,
            ObliqueStatus::detached);
  // Beyond the largest deflection at sigma = 20 degrees no Mach number carries the shock.
  EXPECT_EQ(obliqueFromAngles(kAir, 20.0f, 17.0f).status, ObliqueStatus::noUpstreamMach);
  EXPECT_EQ(obliqueFromMachAndRatio(kAir, 2.0f, ShockRatio::pressure, 0.5f).status,
            ObliqueStatus::outOfRange);
}

// Data at the edge of single precision give finite states or a refusal, never a non-finite
// value.
TEST(ObliqueRefusals, ExtremeDataStayFinite) {
  const float huge = std::numeric_limits<float>::max();
  const std::vector<ObliqueResult> results = {
      obliqueFromMachAndShockAngle(kAir, huge, 45.0f),
      obliqueFromMachAndShockAngle(kAir, 1e20f, 1e-10f),
      obliqueFromMachAndDeflection(kAir, huge, 10.0f),
      obliqueFromMachAndDeflection(kAir, 1e10f, 45.0f),
      obliqueFromMachAndRatio(kAir, huge, ShockRatio::pressure, 1e30f),
      obliqueFromDownstreamMachAndRatio(kAir, huge, ShockRatio::pressure, huge),
      obliqueFromAngles(kAir, 89.9999f, 1e-30f),
      obliqueFromAngles(kAir, 15.0f, 1e-38f),
      obliqueFromShockAngleAndRatio(kAir, 1e-30f, ShockRatio::temperature, huge),
      obliqueFromRatioAndDeflection(kAir, ShockRatio::pressure, huge, 1e-30f),
      obliqueFromRatioAndDeflection(kAir, ShockRatio::pressure, 1.0000001f, 1e-9f),
  };
  for (const ObliqueResult& r : results) {
    if (r.status != ObliqueStatus::solved) continue;
    for (float v : fieldsOf(r.weak.solution)) EXPECT_TRUE(std::isfinite(v));
    if (r.count == 2) {
      for (float v : fieldsOf(r.strong.solution)) EXPECT_TRUE(std::isfinite(v));
    }
  }
}

// ---- The entropy rise of very weak shocks ----

// Of the order of the cube of Mx^2 - 1, it keeps its relative precision down to the weakest
// shocks: against the weak-shock law 2k(k-1)/(3(k+1)^2) e^3 (1 + O(e)).
TEST(ObliqueEntropy, WeakShockLaw) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    for (float delta : {1e-5f, 1e-4f, 1e-3f}) {
      const ObliqueResult r = obliqueFromMachAndDeflection(k, 2.0f, delta);
      const double e = r.weak.normal.Mx * static_cast<double>(r.weak.normal.Mx) - 1.0;
      // e from the data: tan(delta) (k+1) M1^2 / (2 (cot sigma + tan delta)).
      const double t = std::tan(toRadians(delta));
      const double sigma = toRadians(referenceShockAngle(k, 2.0, delta, false));
      const double excess = (k + 1.0) * 4.0 * t / (2.0 * (1.0 / std::tan(sigma) + t));
      EXPECT_NEAR(e, excess, 1e-3 * excess + 3e-7);
      const double law = 2.0 * k * (k - 1.0) / (3.0 * (k + 1.0) * (k + 1.0)) * std::pow(excess, 3);
      EXPECT_NEAR(r.weak.solution.entropyChange, law, (1e-5 + 3.0 * excess) * law) << k << delta;
    }
  }
}

// ---- Sweeps against the theta-beta-M relation ----

class ObliqueSweep : public ::testing::TestWithParam<float> {
 protected:
  float k() const { return GetParam(); }
};

const std::vector<float> kSweepMach = {1.01f, 1.05f, 1.2f, 1.5f, 2.0f, 3.0f, 5.0f, 10.0f, 50.0f};

// Option 2: both shocks over wedge angles from none to the largest.
TEST_P(ObliqueSweep, MachAndDeflection) {
  const double k = this->k();
  const auto weak = [](double k, double m, double d) {
    const double sigma = referenceShockAngle(k, m, d, false);
    return referenceShock(k, m, sigma, d, m * std::sin(toRadians(sigma)));
  };
  const auto strong = [](double k, double m, double d) {
    const double sigma = referenceShockAngle(k, m, d, true);
    return referenceShock(k, m, sigma, d, m * std::sin(toRadians(sigma)));
  };
  for (float M1 : kSweepMach) {
    const DeflectionLimit limit = maximumDeflection(this->k(), M1);
    const double sigmaM = referenceSigmaM(k, M1);
    EXPECT_TRUE(rightToFifthDigit(
        "sigma_m", limit.sigmaM, [](double kk, double m, double) { return referenceSigmaM(kk, m); },
        k, M1, 0.0));
    EXPECT_TRUE(rightToFifthDigit(
        "delta_max", limit.deltaMax,
        [](double kk, double m, double) {
          return referenceDeflection(kk, m, referenceSigmaM(kk, m));
        },
        k, M1, 0.0));
    EXPECT_NEAR(closedFormSigmaM(k, M1), sigmaM, 1e-6);
    for (double fraction :
         {0.0, 1e-6, 1e-3, 0.01, 0.05, 0.1, 0.2, 0.4, 0.6, 0.8, 0.9, 0.99, 0.999, 0.9999}) {
      const float delta = static_cast<float>(fraction * limit.deltaMax);
      const ObliqueResult r = obliqueFromMachAndDeflection(this->k(), M1, delta);
      ASSERT_EQ(r.status, ObliqueStatus::solved) << M1 << " " << delta;
      SCOPED_TRACE("M1 " + std::to_string(M1) + " delta " + std::to_string(delta));
      expectSolution(r.weak.solution, weak, k, M1, delta);
      expectSolution(r.strong.solution, strong, k, M1, delta);
      EXPECT_LE(r.weak.solution.sigma, r.strong.solution.sigma);
    }
  }
}

// The states of the other options: shock angles from just above the Mach angle to just below
// 90 degrees.
std::vector<std::pair<float, float>> machAndAngleGrid() {
  std::vector<std::pair<float, float>> grid;
  for (float M1 : kSweepMach) {
    const double mu = referenceMachAngle(M1);
    for (double fraction : {0.001, 0.02, 0.1, 0.3, 0.5, 0.7, 0.9, 0.98, 0.9999})
      grid.emplace_back(M1, static_cast<float>(mu + fraction * (90.0 - mu)));
  }
  return grid;
}

// Option 1.
TEST_P(ObliqueSweep, MachAndShockAngle) {
  const double k = this->k();
  const auto reference = [](double k, double m, double sigma) {
    return referenceShock(k, m, sigma, referenceDeflection(k, m, sigma),
                          m * std::sin(toRadians(sigma)));
  };
  for (const auto& [M1, sigma] : machAndAngleGrid()) {
    if (!(sigma < 90.0f) || sigma < machAngle(M1)) continue;
    const ObliqueResult r = obliqueFromMachAndShockAngle(this->k(), M1, sigma);
    ASSERT_EQ(r.status, ObliqueStatus::solved) << M1 << " " << sigma;
    SCOPED_TRACE("M1 " + std::to_string(M1) + " sigma " + std::to_string(sigma));
    expectSolution(r.weak.solution, reference, k, M1, sigma);
    EXPECT_EQ(isStrongShock(this->k(), M1, sigma), sigma > referenceSigmaM(k, M1));
  }
}

// Options 3 to 9 and T to Z, each given the data of a state of the grid, rounded to single
// precision, against the same option solved in double precision.
TEST_P(ObliqueSweep, EveryOtherOption) {
  const double k = this->k();
  const float kf = this->k();
  const std::array<ShockRatio, 4> ratios = {ShockRatio::pressure, ShockRatio::stagnationPressure,
                                            ShockRatio::temperature, ShockRatio::density};
  const auto ratioOf = [](const Reference& s, ShockRatio ratio) {
    switch (ratio) {
      case ShockRatio::pressure:
        return s.p;
      case ShockRatio::stagnationPressure:
        return s.Po;
      case ShockRatio::temperature:
        return s.T;
      case ShockRatio::density:
        return s.rho;
    }
    return 1.0;
  };
  for (const auto& [M1, sigma] : machAndAngleGrid()) {
    const Reference state = referenceShock(k, M1, sigma, referenceDeflection(k, M1, sigma),
                                           M1 * std::sin(toRadians(sigma)));
    SCOPED_TRACE("M1 " + std::to_string(M1) + " sigma " + std::to_string(sigma));
    // Stagnation-pressure ratios that single precision cannot tell from 1 or from 0 say
    // nothing of the shock.
    const auto usable = [&](ShockRatio ratio) {
      const double v = ratioOf(state, ratio);
      return ratio != ShockRatio::stagnationPressure || (v < 1.0 - 1e-5 && v > 1e-30);
    };
    for (ShockRatio ratio : ratios) {
      if (!usable(ratio)) continue;
      const float given = static_cast<float>(ratioOf(state, ratio));
      // Options 3 to 6: M1 and the ratio.
      {
        const auto reference = [ratio](double k, double m, double v) {
          const double Mx = std::min(referenceNormalMach(k, ratio, v), m);
          const double s = toDegrees(std::asin(Mx / m));
          return referenceShock(k, m, s, referenceDeflection(k, m, s), Mx);
        };
        const ObliqueResult r = obliqueFromMachAndRatio(kf, M1, ratio, given);
        ASSERT_EQ(r.status, ObliqueStatus::solved);
        if (reference(k, M1, given).Mx < M1 * (1.0 - 1e-6))
          expectSolution(r.weak.solution, reference, k, M1, given);
      }
      // Options U to W: sigma and the ratio.
      if (ratio != ShockRatio::density) {
        const auto reference = [ratio](double k, double s, double v) {
          const double Mx = referenceNormalMach(k, ratio, v);
          const double m = Mx / std::sin(toRadians(s));
          return referenceShock(k, m, s, referenceDeflection(k, m, s), Mx);
        };
        const ObliqueResult r = obliqueFromShockAngleAndRatio(kf, sigma, ratio, given);
        ASSERT_EQ(r.status, ObliqueStatus::solved);
        expectSolution(r.weak.solution, reference, k, sigma, given);
      }
      // Options 7 to 9: M2 and the ratio.
      if (ratio != ShockRatio::density) {
        const float M2 = static_cast<float>(state.M2);
        const auto reference = [ratio](double k, double m2, double v) {
          const double Mx = referenceNormalMach(k, ratio, v);
          const Reference normal = referenceShock(k, Mx, 90.0, 0.0, Mx);
          const double My = normal.M2;
          const double turned = toDegrees(std::asin(std::min(My / m2, 1.0)));
          const double tangential = std::sqrt(normal.T) * m2 * std::cos(toRadians(turned));
          const double s = toDegrees(std::atan2(Mx, tangential));
          Reference r = referenceShock(k, std::hypot(Mx, tangential), s, s - turned, Mx);
          r.M2 = m2;
          return r;
        };
        const ObliqueResult r = obliqueFromDownstreamMachAndRatio(kf, M2, ratio, given);
        ASSERT_EQ(r.status, ObliqueStatus::solved);
        if (state.sigma < 90.0 - 1e-3) expectSolution(r.weak.solution, reference, k, M2, given);
      }
      // Options X to Z: the ratio and delta.
      if (ratio != ShockRatio::density && state.delta > 1e-3) {
        const float delta = static_cast<float>(state.delta);
        const bool strong = state.sigma > referenceSigmaM(k, M1);
        const auto reference = [ratio, strong](double k, double v, double d) {
          const double Mx = referenceNormalMach(k, ratio, v);
          const double r = referenceShock(k, Mx, 90.0, 0.0, Mx).rho;
          const double t = std::tan(toRadians(d));
          const double disc = std::max((r - 1.0) * (r - 1.0) - 4.0 * r * t * t, 0.0);
          const double tanSigma = strong ? ((r - 1.0) + std::sqrt(disc)) / (2.0 * t)
                                         : 2.0 * t * r / ((r - 1.0) + std::sqrt(disc));
          const double s = toDegrees(std::atan(tanSigma));
          return referenceShock(k, Mx / std::sin(toRadians(s)), s, d, Mx);
        };
        const ObliqueResult r = obliqueFromRatioAndDeflection(kf, ratio, given, delta);
        if (r.status == ObliqueStatus::detached) continue;  // delta rounded past its maximum
        ASSERT_EQ(r.status, ObliqueStatus::solved);
        expectSolution(strong ? r.strong.solution : r.weak.solution, reference, k, given, delta);
      }
    }
    // Option T: sigma and delta.
    if (sigma >= 15.0f && state.delta > 1e-3) {
      const float delta = static_cast<float>(state.delta);
      const auto reference = [](double k, double s, double d) {
        const double t = std::tan(toRadians(d));
        const double sr = toRadians(s);
        const double m = std::sqrt(2.0 * (t + 1.0 / std::tan(sr)) /
                                   (std::sin(2.0 * sr) - t * (std::cos(2.0 * sr) + k)));
        return referenceShock(k, m, s, d, m * std::sin(sr));
      };
      const ObliqueResult r = obliqueFromAngles(kf, sigma, delta);
      if (r.status == ObliqueStatus::noUpstreamMach) continue;  // rounded past the maximum
      ASSERT_EQ(r.status, ObliqueStatus::solved);
      expectSolution(r.weak.solution, reference, k, sigma, delta);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Gases, ObliqueSweep, ::testing::Values(1.1f, 1.3f, 1.4f, 1.67f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           std::string name = "k" + std::to_string(info.param).substr(0, 4);
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace ventaro
