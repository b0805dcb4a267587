#include "flow1d/isentropic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

namespace ventaro {
namespace {

constexpr float kAir = 1.4f;
// R/Gc of air in English Engineering units.
const float kAirRg = 53.34f / 32.174f;

// ---- Direct relations ----

struct QuotedValue {
  const char* name;
  float IsentropicFunctions::*field;
  float quoted;
  float halfUnit;  // half a unit in the last quoted digit
};
// Test names show the case by its name.
inline void PrintTo(const QuotedValue& c, std::ostream* os) {
  *os << c.name;
}

class IsentropicAtMachTwo : public ::testing::TestWithParam<QuotedValue> {};

TEST_P(IsentropicAtMachTwo, MatchesTheTabulatedValue) {
  const QuotedValue& q = GetParam();
  const IsentropicFunctions f = isentropicRelations(2.0f, kAir, kAirRg);
  EXPECT_NEAR(f.*q.field, q.quoted, q.halfUnit) << q.name;
}

INSTANTIATE_TEST_SUITE_P(
    Air, IsentropicAtMachTwo,
    ::testing::Values(QuotedValue{"p/Po", &IsentropicFunctions::pressureRatio, 0.128f, 0.0005f},
                      QuotedValue{"T/To", &IsentropicFunctions::temperatureRatio, 0.556f, 0.0005f},
                      QuotedValue{"rho/rhoo", &IsentropicFunctions::densityRatio, 0.230f, 0.0005f},
                      QuotedValue{"A/A*", &IsentropicFunctions::areaRatio, 1.69f, 0.005f},
                      QuotedValue{"M*", &IsentropicFunctions::mStar, 1.63f, 0.005f},
                      QuotedValue{"tau/tau*", &IsentropicFunctions::impulseRatio, 1.12f, 0.005f},
                      QuotedValue{"w/Po", &IsentropicFunctions::massFlowPo, 0.315f, 0.0005f},
                      QuotedValue{"w/p", &IsentropicFunctions::massFlowP, 2.47f, 0.005f}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(IsentropicRelations, StagnantGasHasInfiniteAreaRatioAndNoImpulse) {
  const IsentropicFunctions f = isentropicRelations(0.0f, kAir, kAirRg);
  EXPECT_EQ(f.areaRatio, kInfiniteAreaRatio);
  EXPECT_EQ(f.mStar, 0.0f);
  EXPECT_EQ(f.impulseRatio, 0.0f);
  EXPECT_EQ(f.pressureRatio, 1.0f);
  EXPECT_EQ(f.temperatureRatio, 1.0f);
  EXPECT_EQ(f.densityRatio, 1.0f);
  EXPECT_EQ(f.massFlowPo, 0.0f);
}

TEST(IsentropicRelations, SonicStateIsTheReference) {
  const IsentropicFunctions f = isentropicRelations(1.0f, kAir, kAirRg);
  EXPECT_FLOAT_EQ(f.areaRatio, 1.0f);
  EXPECT_FLOAT_EQ(f.mStar, 1.0f);
  EXPECT_FLOAT_EQ(f.impulseRatio, 1.0f);
  EXPECT_FLOAT_EQ(f.massFlowPo, isentropicMassFlowPoMaximum(kAir, kAirRg));
}

// A caller with no use for the mass flow passes Rg = 0 and gets zeros, not infinities.
TEST(IsentropicRelations, NoGasConstantMeansNoMassFlow) {
  const IsentropicFunctions f = isentropicRelations(2.0f, kAir, 0.0f);
  EXPECT_EQ(f.massFlowPo, 0.0f);
  EXPECT_EQ(f.massFlowP, 0.0f);
  EXPECT_NEAR(f.areaRatio, 1.6875f, 1e-5f);
}

// Far past any physical Mach number M^2 overflows single precision: the ratios that tend to a
// limit show it, and the ones that grow without bound show the program's infinity, never NaN
// or Inf.
TEST(IsentropicRelations, ExtremeMachNumbersStayFinite) {
  const struct {
    float M;
    float mStar;
    float impulseRatio;
  } cases[] = {
      {1e7f, isentropicMStarLimit(kAir), isentropicImpulseRatioLimit(kAir)},
      {1e20f, isentropicMStarLimit(kAir), isentropicImpulseRatioLimit(kAir)},
      {1e38f, isentropicMStarLimit(kAir), isentropicImpulseRatioLimit(kAir)},
      {1e-39f, 0.0f, kInfiniteAreaRatio},  // a stagnant gas in all but name
  };
  for (const auto& c : cases) {
    const IsentropicFunctions f = isentropicRelations(c.M, kAir, kAirRg);
    EXPECT_EQ(f.areaRatio, kInfiniteAreaRatio) << c.M;
    EXPECT_NEAR(f.mStar, c.mStar, 1e-5f) << c.M;
    EXPECT_NEAR(f.impulseRatio, c.impulseRatio, 1e-5f * c.impulseRatio) << c.M;
    for (float v : {f.pressureRatio, f.temperatureRatio, f.densityRatio, f.massFlowPo, f.massFlowP})
      EXPECT_TRUE(std::isfinite(v)) << c.M;
  }
  EXPECT_EQ(isentropicRelations(1e20f, kAir, kAirRg).massFlowP, kInfiniteAreaRatio);
}

TEST(IsentropicLimits, ValuesForAir) {
  EXPECT_NEAR(isentropicMassFlowPoMaximum(kAir, kAirRg), 0.532f, 0.0005f);
  EXPECT_NEAR(isentropicMStarLimit(kAir), 2.449f, 0.0005f);
  EXPECT_NEAR(isentropicImpulseRatioLimit(kAir), 1.429f, 0.0005f);
}

// a = sqrt(k R Gc T) in the units of R and Gc, also for temperatures whose product with k R Gc
// would overflow.
TEST(SpeedOfSound, AirInTwoUnitSystemsAndAHugeTemperature) {
  const struct {
    float R, Gc, T, a, within;
  } cases[] = {
      {53.34f, 32.174f, 520.0f, 1117.8f, 0.05f},  // ft/s at 520 R
      {286.8f, 1.0f, 288.0f, 340.06f, 0.01f},     // m/s at 288 K
      {0.0f, 32.174f, 520.0f, 0.0f, 0.0f},
      {53.34f, 32.174f, 1e37f, 1.5500e20f, 0.0001e20f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(speedOfSound(kAir, c.R, c.Gc, c.T), c.a, c.within) << c.R << " " << c.T;
}

// ---- Round trips: every inverse recovers the Mach number the direct relations started from,
// on the branch the Mach number lies on, for three gases. ----

using RoundTripCase = std::tuple<float, float>;  // k, M

class IsentropicRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  float k() const { return std::get<0>(GetParam()); }
  float M() const { return std::get<1>(GetParam()); }
  bool supersonic() const { return M() > 1.0f; }
  const float Rg = kAirRg;
  // The fixed-point iterations stop once a step is at most 1e-5; close to M = 1 they crawl,
  // so the distance left to the root can be ten times the last step.
  float iterativeTolerance() const { return 2e-4f * M(); }
  float closedFormTolerance() const { return 1e-4f * M(); }
  float branch(const MachRoots& roots) const {
    return supersonic() ? roots.supersonic : roots.subsonic;
  }
};

TEST_P(IsentropicRoundTrip, AreaRatio) {
  const MachRoots roots =
      isentropicMachFromAreaRatio(isentropicRelations(M(), k(), Rg).areaRatio, k());
  ASSERT_EQ(roots.status, SolverStatus::converged);
  EXPECT_EQ(roots.rootCount, 2);
  EXPECT_NEAR(branch(roots), M(), iterativeTolerance());
  EXPECT_LT(roots.subsonic, 1.0f);
  EXPECT_GT(roots.supersonic, 1.0f);
}

TEST_P(IsentropicRoundTrip, StagnationMassFlow) {
  const MachRoots roots =
      isentropicMachFromMassFlowPo(isentropicRelations(M(), k(), Rg).massFlowPo, k(), Rg);
  ASSERT_EQ(roots.status, SolverStatus::converged);
  EXPECT_NEAR(branch(roots), M(), iterativeTolerance());
}

TEST_P(IsentropicRoundTrip, ClosedForms) {
  const IsentropicFunctions f = isentropicRelations(M(), k(), Rg);
  const struct {
    const char* name;
    MachSolution solution;
  } cases[] = {
      {"p/Po", isentropicMachFromPressureRatio(f.pressureRatio, k())},
      {"T/To", isentropicMachFromTemperatureRatio(f.temperatureRatio, k())},
      {"rho/rhoo", isentropicMachFromDensityRatio(f.densityRatio, k())},
      {"w/p", isentropicMachFromMassFlowP(f.massFlowP, k(), Rg)},
      {"M*", isentropicMachFromMStar(f.mStar, k())},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.solution.status, SolverStatus::converged) << c.name;
    EXPECT_NEAR(c.solution.M, M(), closedFormTolerance()) << c.name;
  }
}

TEST_P(IsentropicRoundTrip, ImpulseRatio) {
  const MachRoots roots =
      isentropicMachFromImpulseRatio(isentropicRelations(M(), k(), Rg).impulseRatio, k());
  ASSERT_EQ(roots.status, SolverStatus::converged);
  if (supersonic()) {
    ASSERT_EQ(roots.rootCount, 2);
  }
  EXPECT_NEAR(branch(roots), M(), closedFormTolerance());
}

INSTANTIATE_TEST_SUITE_P(Gases, IsentropicRoundTrip,
                         ::testing::Combine(::testing::Values(1.4f, 1.3f, 1.67f),
                                            ::testing::Values(0.05f, 0.3f, 0.6f, 0.95f, 1.05f, 1.5f,
                                                              2.0f, 3.0f, 5.0f)));

// ---- Area ratio ----

// The design area ratio of a Mach 2 air nozzle (shown as 1.69): the supersonic iteration stops
// one step short of 2, at 1.99999, and the finish on the residual takes it to 2.
TEST(AreaRatioInverse, MachTwoNozzle) {
  const float areaRatio = isentropicRelations(2.0f, kAir, 0.0f).areaRatio;
  const MachRoots roots = isentropicMachFromAreaRatio(areaRatio, kAir);
  EXPECT_NEAR(roots.supersonic, 2.0f, 0.000001f);
  EXPECT_NEAR(roots.subsonic, 0.372f, 0.0005f);
}

TEST(AreaRatioInverse, SonicThroatGivesMachOneTwiceInOneStep) {
  const MachRoots roots = isentropicMachFromAreaRatio(1.0f, kAir);
  EXPECT_EQ(roots.status, SolverStatus::converged);
  EXPECT_FLOAT_EQ(roots.subsonic, 1.0f);
  EXPECT_FLOAT_EQ(roots.supersonic, 1.0f);
  EXPECT_EQ(roots.subsonicIterations, 1);
  EXPECT_EQ(roots.supersonicIterations, 1);
}

// Just above 1 both iterations crawl (about 200 steps); the count pins the start value and
// the stopping rule, and a tighter tolerance still finishes.
TEST(AreaRatioInverse, SlowConvergenceNearTheThroat) {
  const MachRoots roots = isentropicMachFromAreaRatio(1.0001f, kAir);
  EXPECT_EQ(roots.status, SolverStatus::converged);
  EXPECT_GT(roots.subsonicIterations, 150);
  EXPECT_LT(roots.subsonicIterations, 300);
  EXPECT_GT(roots.supersonicIterations, 150);
  EXPECT_LT(roots.supersonicIterations, 300);

  // The exact roots are 0.98908 and 1.01099; the tighter stopping rule gets within 1e-4.
  const MachRoots tight = isentropicMachFromAreaRatio(1.0001f, kAir, 0.000001f);
  EXPECT_EQ(tight.status, SolverStatus::converged);
  EXPECT_NEAR(tight.subsonic, 0.98908f, 0.0001f);
  EXPECT_NEAR(tight.supersonic, 1.01099f, 0.0001f);
}

TEST(AreaRatioInverse, BelowOneHasNoSolution) {
  for (float bad : {0.999f, 0.0f, -1.0f, std::nanf("")}) {
    EXPECT_EQ(isentropicMachFromAreaRatio(bad, kAir).status, SolverStatus::noSolution) << bad;
  }
}

// The stand-in for an infinite area ratio still ends, with extreme Mach numbers.
TEST(AreaRatioInverse, InfiniteAreaRatioEnds) {
  const MachRoots roots = isentropicMachFromAreaRatio(kInfiniteAreaRatio, kAir);
  EXPECT_EQ(roots.status, SolverStatus::converged);
  EXPECT_LT(roots.subsonic, 1e-30f);
  EXPECT_GT(roots.supersonic, 1e6f);
}

// ---- Stagnation mass-flow function ----

// At the maximum both roots are sonic; just below it they are not (M = 1 there would be off
// in the third digit): 0.99346 and 1.00656 at 0.000019 below it.
TEST(MassFlowPoInverse, AtTheMaximumBothRootsAreSonic) {
  const float maximum = isentropicMassFlowPoMaximum(kAir, kAirRg);
  const MachRoots roots = isentropicMachFromMassFlowPo(maximum, kAir, kAirRg);
  EXPECT_EQ(roots.status, SolverStatus::converged);
  EXPECT_EQ(roots.subsonic, 1.0f);
  EXPECT_EQ(roots.supersonic, 1.0f);
  const MachRoots below = isentropicMachFromMassFlowPo(maximum - 0.000019f, kAir, kAirRg);
  EXPECT_TRUE(isSolved(below.status));
  EXPECT_NEAR(below.subsonic, 0.99346f, 0.00002f);
  EXPECT_NEAR(below.supersonic, 1.00656f, 0.00002f);
}

TEST(MassFlowPoInverse, AboveTheMaximumIsReported) {
  const MachRoots roots = isentropicMachFromMassFlowPo(0.54f, kAir, kAirRg);
  EXPECT_EQ(roots.status, SolverStatus::exceedsMaximum);
}

TEST(MassFlowPoInverse, NoFlowHasNoSolution) {
  EXPECT_EQ(isentropicMachFromMassFlowPo(0.0f, kAir, kAirRg).status, SolverStatus::noSolution);
  EXPECT_EQ(isentropicMachFromMassFlowPo(0.3f, kAir, 0.0f).status, SolverStatus::noSolution);
}

// ---- Impulse-function ratio ----

TEST(ImpulseRatioInverse, BelowTheLimitTwoRoots) {
  const MachRoots roots = isentropicMachFromImpulseRatio(1.2f, kAir);
  ASSERT_EQ(roots.status, SolverStatus::converged);
  ASSERT_EQ(roots.rootCount, 2);
  EXPECT_LT(roots.subsonic, 1.0f);
  EXPECT_GT(roots.supersonic, 1.0f);
  EXPECT_NEAR(isentropicRelations(roots.subsonic, kAir, 0.0f).impulseRatio, 1.2f, 1e-5f);
  EXPECT_NEAR(isentropicRelations(roots.supersonic, kAir, 0.0f).impulseRatio, 1.2f, 1e-5f);
}

// Above k/sqrt(k^2-1) (1.43 for air) no supersonic flow has that much impulse.
TEST(ImpulseRatioInverse, AboveTheLimitOneSubsonicRoot) {
  const MachRoots roots = isentropicMachFromImpulseRatio(1.5f, kAir);
  ASSERT_EQ(roots.status, SolverStatus::converged);
  EXPECT_EQ(roots.rootCount, 1);
  EXPECT_NEAR(isentropicRelations(roots.subsonic, kAir, 0.0f).impulseRatio, 1.5f, 1e-5f);
}

// The subsonic root recovers the given ratio all the way up: close under the limit (where the
// quadratic's leading coefficient nearly vanishes), at the limit itself, and for ratios so
// large that the coefficients overflow.
TEST(ImpulseRatioInverse, SubsonicRootHoldsItsPrecisionEverywhere) {
  for (float k : {1.4f, 1.3f, 1.67f}) {
    const float limit = isentropicImpulseRatioLimit(k);
    for (float given : {limit - 0.001f, limit - 1e-5f, limit, 10.0f, 1e4f, 1e6f, 1e10f, 1e30f}) {
      const MachRoots roots = isentropicMachFromImpulseRatio(given, k);
      ASSERT_EQ(roots.status, SolverStatus::converged) << k << " " << given;
      EXPECT_GT(roots.subsonic, 0.0f) << k << " " << given;
      EXPECT_NEAR(isentropicRelations(roots.subsonic, k, 0.0f).impulseRatio, given, 2e-6f * given)
          << k << " " << given;
    }
  }
}

TEST(ImpulseRatioInverse, BelowOneHasNoSolution) {
  EXPECT_EQ(isentropicMachFromImpulseRatio(0.99f, kAir).status, SolverStatus::noSolution);
}

// ---- Static-pressure mass-flow function ----

// At low Mach numbers the flow function is nearly proportional to M; the inverse must keep
// that precision (a nozzle exit far below sonic depends on it).
TEST(MassFlowPInverse, KeepsPrecisionAtLowMach) {
  for (float M : {0.001f, 0.01f, 0.03f}) {
    const float given = isentropicRelations(M, kAir, kAirRg).massFlowP;
    EXPECT_NEAR(isentropicMachFromMassFlowP(given, kAir, kAirRg).M, M, 1e-5f * M) << M;
  }
}

// Any flow function, however large, has its Mach number: also where W^2 would overflow.
TEST(MassFlowPInverse, HugeValuesHaveTheirMachNumber) {
  for (float given : {1e10f, 1e19f, 1e25f, 1e35f}) {
    const MachSolution s = isentropicMachFromMassFlowP(given, kAir, kAirRg);
    ASSERT_EQ(s.status, SolverStatus::converged) << given;
    EXPECT_NEAR(isentropicRelations(s.M, kAir, kAirRg).massFlowP, given, 1e-5f * given) << given;
  }
}

// ---- M* ----

TEST(MStarInverse, AtOrAboveTheLimitHasNoSolution) {
  const float limit = isentropicMStarLimit(kAir);
  for (float bad : {limit, limit + 0.1f, 10.0f, -0.1f}) {
    const MachSolution s = isentropicMachFromMStar(bad, kAir);
    EXPECT_EQ(s.status, SolverStatus::noSolution) << bad;
    EXPECT_FALSE(std::isnan(s.M));
  }
  EXPECT_EQ(isentropicMachFromMStar(0.0f, kAir).M, 0.0f);
}

// ---- The remaining closed forms refuse values outside their ranges ----

TEST(ClosedFormInverses, OutOfRangeHasNoSolution) {
  const struct {
    const char* name;
    MachSolution solution;
  } cases[] = {
      {"p/Po = 0", isentropicMachFromPressureRatio(0.0f, kAir)},
      {"p/Po > 1", isentropicMachFromPressureRatio(1.1f, kAir)},
      {"T/To = 0", isentropicMachFromTemperatureRatio(0.0f, kAir)},
      {"rho/rhoo > 1", isentropicMachFromDensityRatio(1.5f, kAir)},
      {"w/p < 0", isentropicMachFromMassFlowP(-1.0f, kAir, kAirRg)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.solution.status, SolverStatus::noSolution) << c.name;
  EXPECT_EQ(isentropicMachFromPressureRatio(1.0f, kAir).M, 0.0f);
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

// The closed-form inverses at the ends of their ranges, against the same relations inverted
// in double precision: ratios a hair below 1 keep their small Mach number, and the smallest
// and largest values single precision holds have finite answers.
struct EndCase {
  const char* name;
  MachSolution (*solve)(float, float);
  float given;
  double (*exact)(double given, double k);
};

double machFromPressure(double p, double k) {
  return std::sqrt(2.0 / (k - 1.0) * std::expm1(-(k - 1.0) / k * std::log(p)));
}
double machFromTemperature(double T, double k) {
  return std::sqrt(2.0 / (k - 1.0) * (1.0 - T) / T);
}
double machFromDensity(double rho, double k) {
  return std::sqrt(2.0 / (k - 1.0) * std::expm1(-(k - 1.0) * std::log(rho)));
}

class ClosedFormEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ClosedFormEnds, RightToTheFifthDigit) {
  const EndCase& c = GetParam();
  for (float k : {1.001f, 1.1f, 1.4f, 1.67f}) {
    const MachSolution s = c.solve(c.given, k);
    ASSERT_TRUE(isSolved(s.status)) << c.name << " k = " << k;
    const double exact = c.exact(c.given, k);
    EXPECT_NEAR(s.M, exact, 1e-5 * exact) << c.name << " k = " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Isentropic, ClosedFormEnds,
    ::testing::Values(
        EndCase{"PressureJustBelowOne", isentropicMachFromPressureRatio, 0.9999999f,
                machFromPressure},
        EndCase{"PressureSubnormal", isentropicMachFromPressureRatio, 1e-40f, machFromPressure},
        EndCase{"TemperatureJustBelowOne", isentropicMachFromTemperatureRatio, 0.9999999f,
                machFromTemperature},
        EndCase{"TemperatureTiny", isentropicMachFromTemperatureRatio, 1e-38f, machFromTemperature},
        EndCase{"DensityJustBelowOne", isentropicMachFromDensityRatio, 0.9999999f, machFromDensity},
        EndCase{"DensitySubnormal", isentropicMachFromDensityRatio, 1e-42f, machFromDensity}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClosedFormEnds, LargestStaticMassFlowHasAMachNumber) {
  const MachSolution s = isentropicMachFromMassFlowP(3.4e38f, 1.4f, 53.34f / 32.174f);
  ASSERT_TRUE(isSolved(s.status));
  EXPECT_TRUE(std::isfinite(s.M));
  EXPECT_GT(s.M, 1e18f);
}

// Far out on the curve every function is a number: T/To and its powers from ln(To/T) once
// To/T itself overflows.
TEST(IsentropicRelationsEnds, HugeMachNumbersGiveNumbers) {
  for (float M : {1e19f, 3e19f, 1e30f, 3.4e38f}) {
    const IsentropicFunctions f = isentropicRelations(M, 1.4f, 53.34f / 32.174f);
    for (float v : {f.areaRatio, f.pressureRatio, f.temperatureRatio, f.densityRatio, f.massFlowPo,
                    f.massFlowP, f.mStar, f.impulseRatio})
      EXPECT_TRUE(std::isfinite(v)) << M;
    const double exactT = 1.0 / (1.0 + 0.2 * static_cast<double>(M) * M);
    if (exactT > 1.2e-38) {
      EXPECT_NEAR(f.temperatureRatio, exactT, 1e-5 * exactT) << M;
    }
  }
}

}  // namespace
}  // namespace ventaro
