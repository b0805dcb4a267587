#include "flow2d/prandtl_meyer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "flow2d/angles.hpp"
#include "services/rounding.hpp"

namespace ventaro {
namespace {

constexpr float kAir = 1.4f;

// ---- An independent reference in extended precision ----
// nu in its defining form (the two arc tangents cancel near M = 1, which 64-bit long double
// carries far enough), its inverse by bisection.

using Real = long double;
constexpr Real kTruePi = 3.141592653589793238462643383279502884L;

Real referenceNu(Real k, Real z) {  // degrees, z = sqrt(M^2 - 1)
  const Real s = std::sqrt((k + 1) / (k - 1));
  return (s * std::atan(z / s) - std::atan(z)) * 180 / kTruePi;
}

Real referenceExcessOfNu(Real k, Real nu) {
  Real lo = 0, hi = 1e12L;
  for (int i = 0; i < 400; ++i) {
    const Real mid = lo + (hi - lo) / 2;
    if (referenceNu(k, mid) < nu) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo + (hi - lo) / 2;
}

struct ReferenceState {
  Real M, nu, mu;
};

ReferenceState referenceOfExcess(Real k, Real z) {
  return {std::sqrt(1 + z * z), referenceNu(k, z), std::atan2(Real(1), z) * 180 / kTruePi};
}

// z^2 = (2/(k-1)) (1/T - 1) - 1 from T/To; from p/Po through T/To = (p/Po)^((k-1)/k).
Real referenceExcessOfTemperature(Real k, Real T) {
  return std::sqrt(std::max(Real(0), 2 / (k - 1) * (1 / T - 1) - 1));
}
Real referenceExcessOfPressure(Real k, Real p) {
  return referenceExcessOfTemperature(k, std::pow(p, (k - 1) / k));
}

// ---- One unit of the fifth significant digit, plus what the rounding of the data allows ----
// The data (k and the given value) reach the program rounded to single precision, and angles
// pass through its seven-digit pi; the spread that 8 units of their last place cause through
// the problem's conditioning is added to the unit.

using ReferenceField = std::function<Real(Real k, Real given)>;

Real fifthDigitUnit(Real value) {
  if (value == 0) return 0;
  return std::pow(Real(10), std::floor(std::log10(std::fabs(value))) - 4);
}

::testing::AssertionResult rightToFifthDigit(const char* name, float value, const ReferenceField& f,
                                             Real k, Real given) {
  const Real exact = f(k, given);
  const Real eps = std::ldexp(Real(8), -24);
  Real spread = 0;
  for (int i = 0; i < 2; ++i) {
    const Real up = i == 0 ? f(k * (1 + eps), given) : f(k, given * (1 + eps));
    const Real down = i == 0 ? f(k * (1 - eps), given) : f(k, given * (1 - eps));
    spread += std::max(std::fabs(up - exact), std::fabs(down - exact));
  }
  const Real tolerance = fifthDigitUnit(exact) + spread;
  if (std::isfinite(value) && std::fabs(value - exact) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << " = " << value << ", exact " << static_cast<double>(exact) << ", tolerance "
         << static_cast<double>(tolerance) << " (k " << k << ", given " << given << ")";
}

// Checks M, nu and mu of a state against the reference state of the given value.
void expectState(const PrandtlMeyerState& state, float k, float given,
                 const std::function<Real(Real, Real)>& excessOf) {
  ASSERT_TRUE(isSolved(state.status)) << k << " " << given;
  const auto field = [&excessOf](int which) {
    return [&excessOf, which](Real kk, Real g) {
      const ReferenceState r = referenceOfExcess(kk, excessOf(kk, g));
      return which == 0 ? r.M : which == 1 ? r.nu : r.mu;
    };
  };
  EXPECT_TRUE(rightToFifthDigit("M", state.M, field(0), k, given));
  EXPECT_TRUE(rightToFifthDigit("nu", state.nu, field(1), k, given));
  EXPECT_TRUE(rightToFifthDigit("mu", state.mu, field(2), k, given));
}

float shown(float value) {
  return roundForDisplay(value, 5);
}

// ---- The figures ----

TEST(PrandtlMeyerFigures, MachTwoInAir) {
  const PrandtlMeyerFunctions f = prandtlMeyerRelations(kAir, 2.0f);
  EXPECT_FLOAT_EQ(shown(f.nu), 26.380f);
  EXPECT_FLOAT_EQ(shown(f.mu), 30.0f);
  EXPECT_FLOAT_EQ(shown(f.mu - f.nu), 3.6202f);
  EXPECT_FLOAT_EQ(shown(f.distanceRatio), 3.375f);
  EXPECT_FLOAT_EQ(shown(f.pressureRatio), 0.12780f);
  EXPECT_FLOAT_EQ(shown(f.temperatureRatio), 0.55556f);
  EXPECT_EQ(f.M, 2.0f);
}

TEST(PrandtlMeyerFigures, Inverses) {
  const PrandtlMeyerState fromNu = machFromPrandtlMeyerAngle(kAir, 49.8f);
  EXPECT_EQ(fromNu.status, SolverStatus::converged);
  EXPECT_FLOAT_EQ(shown(fromNu.M), 3.0022f);
  EXPECT_LE(fromNu.iterations, 6);
  const PrandtlMeyerState fromMu = machFromMachAngle(kAir, 30.0f);
  EXPECT_FLOAT_EQ(shown(fromMu.M), 2.0f);
  EXPECT_FLOAT_EQ(shown(fromMu.nu), 26.380f);
  EXPECT_EQ(fromMu.mu, 30.0f);
  EXPECT_EQ(formatNumber(prandtlMeyerMaximum(1.4f)), " 130.4541 ");
  EXPECT_EQ(formatNumber(prandtlMeyerMaximum(1.3f)), " 159.1987 ");
  EXPECT_EQ(formatNumber(prandtlMeyerMaximum(1.67f)), " 89.66388 ");
}

// The first line of the table from M = 1: " 1 , 0 , 90 , 1 , .5282817 , .8333333 ".
TEST(PrandtlMeyerFigures, SonicLine) {
  const PrandtlMeyerFunctions f = prandtlMeyerRelations(kAir, 1.0f);
  std::string line;
  for (float v : {f.M, f.nu, f.mu, f.distanceRatio, f.pressureRatio, f.temperatureRatio})
    line += (line.empty() ? "" : ",") + formatNumber(v);
  EXPECT_EQ(line, " 1 , 0 , 90 , 1 , .5282817 , .8333333 ");
  EXPECT_EQ(sonicPressureRatio(kAir), f.pressureRatio);
  EXPECT_EQ(sonicTemperatureRatio(kAir), f.temperatureRatio);
  const PrandtlMeyerState state = prandtlMeyerFromMach(kAir, 1.0f);
  EXPECT_EQ(state.nu, 0.0f);
  EXPECT_EQ(state.mu, 90.0f);
  const PrandtlMeyerState none = machFromPrandtlMeyerAngle(kAir, 0.0f);
  EXPECT_EQ(none.M, 1.0f);
  EXPECT_EQ(none.mu, 90.0f);
}

// Below the sonic line the relations take the Mach number just above it.
TEST(PrandtlMeyerRelations, LiftsSubsonicMachNumbers) {
  for (float M : {0.5f, 0.0f, -3.0f, 0.99999994f}) {
    const PrandtlMeyerFunctions f = prandtlMeyerRelations(kAir, M);
    EXPECT_EQ(f.M, kLiftedSonicMach);
    EXPECT_GT(f.nu, 0.0f);
    EXPECT_LT(f.nu, 1e-6f);
    EXPECT_NEAR(f.mu, 89.92f, 0.005f);
  }
}

// ---- The Newton iteration on nu ----

// The method as written: Newton in M from 2, an absolute step test of 1e-5, a trial below 1
// raised to 1 + 2^-20, no cap (here, a cap to detect the runs that never end).
struct WrittenRun {
  float M = 0.0f;
  bool converged = false;
};

WrittenRun writtenNewton(float k, float nu) {
  const float degree = kDegreesToRadians;
  const float a = (k + 1.0f) / (k - 1.0f);
  float M = 2.0f;
  for (int pass = 0; pass < 10000; ++pass) {
    if (M < 1.0f) M = kLiftedSonicMach;
    const float root = std::sqrt(M * M - 1.0f);
    const float nuM = std::sqrt(a) * std::atan(std::sqrt((M * M - 1.0f) / a)) - std::atan(root);
    const float f = nu * degree - nuM;
    const float slope = 1.0f / (M * root) - (k + 1.0f) * M / (root * ((k - 1.0f) * M * M + 2.0f));
    const float next = M - f / slope;
    if (std::fabs(next - M) < 0.00001f) return {next, true};
    M = next;
  }
  return {M, false};
}

// The runs that never ended: above M of about 11 the absolute step cannot fall below 1e-5
// (k = 1.4, nu = 115.12573 cycles between 18.591198 and 18.591217); for k = 1.67 and small nu
// the first step falls below 1, the raised trial lands where the slope all but vanishes, and
// the estimates cycle between it and 4.56.
TEST(PrandtlMeyerNewton, RunsThatCycledEnd) {
  struct Case {
    float k;
    float nu;
  };
  const std::vector<Case> cases = {{1.4f, 115.12573f}, {1.67f, 0.06f}, {1.67f, 0.1f},
                                   {1.67f, 0.3f},      {1.67f, 0.54f}, {1.4f, 125.0f}};
  for (const Case& c : cases) {
    const PrandtlMeyerState state = machFromPrandtlMeyerAngle(c.k, c.nu);
    EXPECT_LE(state.iterations, 60) << c.k << " " << c.nu;
    expectState(state, c.k, c.nu, referenceExcessOfNu);
  }
  EXPECT_FALSE(writtenNewton(1.4f, 115.12573f).converged);
  EXPECT_FALSE(writtenNewton(1.67f, 0.3f).converged);
}

// Wherever the written method converges, the answer is the same Mach number, to within what
// the rounding of nu(M) in single precision leaves undecided (a few units of nu's last place,
// divided by the slope dnu/dM).
TEST(PrandtlMeyerNewton, AgreesWithTheWrittenMethodWhereItConverges) {
  int compared = 0;
  for (float k : {1.1f, 1.3f, 1.4f, 1.67f}) {
    const float numax = prandtlMeyerMaximum(k);
    for (int i = 1; i < 200; ++i) {
      const float nu = numax * static_cast<float>(i) / 200.0f;
      const WrittenRun written = writtenNewton(k, nu);
      if (!written.converged) continue;
      ++compared;
      const PrandtlMeyerState state = machFromPrandtlMeyerAngle(k, nu);
      const double M = written.M;
      const double slope =
          2.0 * std::sqrt(M * M - 1.0) / (M * ((k - 1.0) * M * M + 2.0));  // dnu/dM, radians
      const double undecided = 8.0 * std::ldexp(nu * kDegreesToRadians, -23) / slope;
      EXPECT_NEAR(state.M, written.M, undecided + std::ldexp(M, -21)) << k << " " << nu;
    }
  }
  EXPECT_GT(compared, 600);
}

// ---- nu near M = 1 ----

// The two arc tangents of the defining form cancel to a cubic in sqrt(M^2 - 1): as written
// they gave nu 0.9 % off at M = 1.00001 for k = 1.4, 1.8 % for k = 1.1.
TEST(PrandtlMeyerAngle, NearTheSonicLine) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    for (float M : {1.0000001f, 1.00001f, 1.001f, 1.1f, 2.0f, 50.0f, 1e10f}) {
      const Real z = std::sqrt((Real(M) - 1) * (Real(M) + 1));
      const Real exact = referenceNu(k, z);
      const float nu = prandtlMeyerRelations(k, M).nu;
      EXPECT_NEAR(nu, exact, 2e-6L * exact) << k << " " << M;
    }
  }
}

// ---- Just below the sonic limit (options 4 and 5) ----

// A ratio one float below p*/Po or T*/To had given M = 0.9999994 and a Mach angle that was not
// a number.
TEST(PrandtlMeyerSonicLimit, RatiosJustBelowGiveFiniteAngles) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    const float p = std::nextafter(sonicPressureRatio(k), 0.0f);
    const float T = std::nextafter(sonicTemperatureRatio(k), 0.0f);
    for (const PrandtlMeyerState& s :
         {prandtlMeyerFromPressureRatio(k, p), prandtlMeyerFromTemperatureRatio(k, T)}) {
      ASSERT_TRUE(isSolved(s.status));
      EXPECT_GE(s.M, 1.0f);
      EXPECT_TRUE(std::isfinite(s.mu));
      EXPECT_LE(s.mu, 90.0f);
      EXPECT_GT(s.mu, 89.0f);
      EXPECT_GE(s.nu, 0.0f);
    }
    expectState(prandtlMeyerFromPressureRatio(k, p), k, p, referenceExcessOfPressure);
    expectState(prandtlMeyerFromTemperatureRatio(k, T), k, T, referenceExcessOfTemperature);
  }
}

// ---- Refusals ----

TEST(PrandtlMeyerRefusals, OutsideTheRelations) {
  EXPECT_EQ(machFromPrandtlMeyerAngle(kAir, -1.0f).status, SolverStatus::noSolution);
  EXPECT_EQ(machFromPrandtlMeyerAngle(kAir, prandtlMeyerMaximum(kAir)).status,
            SolverStatus::noSolution);
  EXPECT_EQ(machFromMachAngle(kAir, 0.0f).status, SolverStatus::noSolution);
  EXPECT_EQ(machFromMachAngle(kAir, 90.5f).status, SolverStatus::noSolution);
  // Mach numbers beyond single precision.
  EXPECT_EQ(machFromMachAngle(kAir, 1e-40f).status, SolverStatus::noSolution);
  EXPECT_EQ(prandtlMeyerFromTemperatureRatio(kAir, 1e-45f).status, SolverStatus::noSolution);
  EXPECT_EQ(prandtlMeyerFromPressureRatio(50.0f, 1e-45f).status, SolverStatus::noSolution);
  EXPECT_EQ(prandtlMeyerFromPressureRatio(kAir, 0.0f).status, SolverStatus::noSolution);
  // mu = 90 is the sonic line itself.
  const PrandtlMeyerState sonic = machFromMachAngle(kAir, 90.0f);
  EXPECT_EQ(sonic.M, 1.0f);
  EXPECT_EQ(sonic.nu, 0.0f);
}

TEST(PrandtlMeyerRelations, HugeMachNumbersStayFinite) {
  for (float M : {1e6f, 1e19f, 1e30f, std::numeric_limits<float>::max()}) {
    const PrandtlMeyerFunctions f = prandtlMeyerRelations(kAir, M);
    for (float v : {f.nu, f.mu, f.distanceRatio, f.pressureRatio, f.temperatureRatio})
      EXPECT_TRUE(std::isfinite(v)) << M;
    EXPECT_LE(f.nu, prandtlMeyerMaximum(kAir));
  }
}

// ---- Sweeps over every option ----

class PrandtlMeyerSweep : public ::testing::TestWithParam<float> {
 protected:
  float k() const { return GetParam(); }
};

// nu over (0, numax), crowded toward both ends, always ending.
TEST_P(PrandtlMeyerSweep, PrandtlMeyerAngle) {
  const float numax = prandtlMeyerMaximum(k());
  std::vector<double> fractions = {1e-12, 1e-9, 1e-6, 1e-4, 1e-3, 0.01};
  for (int i = 1; i < 100; ++i) fractions.push_back(i / 100.0);
  for (double f : {0.995, 0.999, 0.9999, 0.99999}) fractions.push_back(f);
  for (double f : fractions) {
    const float nu = static_cast<float>(f * numax);
    if (!(nu < numax)) continue;
    const PrandtlMeyerState state = machFromPrandtlMeyerAngle(k(), nu);
    EXPECT_LE(state.iterations, 100) << nu;
    expectState(state, k(), nu, referenceExcessOfNu);
  }
}

TEST_P(PrandtlMeyerSweep, MachAngle) {
  for (float mu : {1e-6f, 0.01f, 0.5f, 5.0f, 20.0f, 30.0f, 45.0f, 60.0f, 80.0f, 89.0f, 89.99f,
                   89.9999f, 90.0f}) {
    const auto excessOf = [](Real, Real m) {
      return std::cos(m * kTruePi / 180) / std::sin(m * kTruePi / 180);
    };
    const PrandtlMeyerState state = machFromMachAngle(k(), mu);
    expectState(state, k(), mu, excessOf);
  }
}

TEST_P(PrandtlMeyerSweep, PressureAndTemperatureRatios) {
  const float pStar = sonicPressureRatio(k());
  const float TStar = sonicTemperatureRatio(k());
  for (double f : {1e-30, 1e-12, 1e-6, 1e-3, 0.1, 0.5, 0.9, 0.99, 0.9999, 0.999999}) {
    const float p = static_cast<float>(f * pStar);
    const float T = static_cast<float>(f * TStar);
    expectState(prandtlMeyerFromPressureRatio(k(), p), k(), p, referenceExcessOfPressure);
    expectState(prandtlMeyerFromTemperatureRatio(k(), T), k(), T, referenceExcessOfTemperature);
  }
}

TEST_P(PrandtlMeyerSweep, MachNumber) {
  for (float M : {1.0f, 1.0000001f, 1.0001f, 1.01f, 1.5f, 2.0f, 5.0f, 20.0f, 1000.0f, 1e7f}) {
    const auto excessOf = [](Real, Real m) {
      return std::sqrt(std::max(Real(0), (m - 1) * (m + 1)));
    };
    const PrandtlMeyerState state = prandtlMeyerFromMach(k(), M);
    EXPECT_EQ(state.M, M);
    expectState(state, k(), M, excessOf);
  }
}

INSTANTIATE_TEST_SUITE_P(Gases, PrandtlMeyerSweep, ::testing::Values(1.1f, 1.3f, 1.4f, 1.67f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           std::string name = "k" + std::to_string(info.param).substr(0, 4);
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace ventaro
