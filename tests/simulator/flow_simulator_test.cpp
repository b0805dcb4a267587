#include "simulator/flow_simulator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ventaro {
namespace {

// ---- Independent references, in double precision ----
//
// The closed forms of the single-change flows (Fanno, isentropic, Rayleigh, injection) written
// out here from the physics, and a fourth-order Runge-Kutta integration of the influence-
// coefficient equations for combined changes. None of them shares code with the march.

constexpr double kAir = 1.4;

struct EndState {
  double M = 0.0;
  double T = 1.0;   // T2/T1
  double p = 1.0;   // p2/p1
  double Po = 1.0;  // Po2/Po1
};

// The root of f(M) = target on [lo, hi], where f is monotonic, by bisection to the last bit.
double solveMonotonic(const std::function<double(double)>& f, double target, double lo, double hi) {
  const bool rising = f(hi) > f(lo);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((f(mid) < target) == rising) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// M2 on the branch of M1 (the march cannot pass M = 1) where f(M2) = target.
double sameBranch(const std::function<double(double)>& f, double target, double M1) {
  return M1 < 1.0 ? solveMonotonic(f, target, 1e-9, 1.0) : solveMonotonic(f, target, 1.0, 200.0);
}

double psiOf(double M) {
  return 1.0 + (kAir - 1.0) / 2.0 * M * M;
}

// Static-state ratios of two states with the same stagnation temperature and pressure.
double isentropicPressure(double T) {
  return std::pow(T, kAir / (kAir - 1.0));
}

// Friction in a constant-area adiabatic duct: 4fLmax/D(M1) - 4fLmax/D(M2) = 4 fL/D. An upstream
// run from M2 ends at the M1 whose 4fLmax/D exceeds that of M2 by 4 fL/D.
EndState fannoEnd(double Mstart, double fLD, bool upstream = false) {
  const auto fourFLmax = [](double M) {
    const double k = kAir;
    return (k + 1) / (2 * k) * std::log((k + 1) * M * M / (2 + (k - 1) * M * M)) +
           (1 - M * M) / (k * M * M);
  };
  const double target = fourFLmax(Mstart) + (upstream ? 4.0 : -4.0) * fLD;
  const double M = sameBranch(fourFLmax, target, Mstart);
  const double T = psiOf(Mstart) / psiOf(M);
  return {M, T, Mstart / M * std::sqrt(T),
          Mstart / M * std::pow(1.0 / T, (kAir + 1) / (2 * (kAir - 1)))};
}

// Area change alone: isentropic, A/A*(M2) = A/A*(M1) A2/A1.
EndState isentropicEnd(double M1, double areaRatio) {
  const auto areaFunction = [](double M) {
    return std::pow(2.0 * psiOf(M) / (kAir + 1), (kAir + 1) / (2 * (kAir - 1))) / M;
  };
  const double M = sameBranch(areaFunction, areaFunction(M1) * areaRatio, M1);
  const double T = psiOf(M1) / psiOf(M);
  return {M, T, isentropicPressure(T), 1.0};
}

// Heat transfer alone: Rayleigh line, To/To*(M2) = To/To*(M1) To2/To1.
EndState rayleighEnd(double M1, double toRatio) {
  const auto toFunction = [](double M) {
    return 2 * (kAir + 1) * M * M * psiOf(M) / std::pow(1 + kAir * M * M, 2);
  };
  const double M = sameBranch(toFunction, toFunction(M1) * toRatio, M1);
  const double p = (1 + kAir * M1 * M1) / (1 + kAir * M * M);
  const double T = std::pow(p * M / M1, 2);
  return {M, T, p, p * std::pow(psiOf(M) / psiOf(M1), kAir / (kAir - 1))};
}

// Mass injection alone with the injected flow normal to the duct (y = 0: To and the impulse
// function constant) or moving at the flow velocity (y = 1: isentropic).
EndState injectionEnd(double M1, double wRatio, double y) {
  const double k = kAir;
  if (y == 0.0) {
    const auto wFunction = [k](double M) {
      return M * std::sqrt(2 * (k + 1) * psiOf(M)) / (1 + k * M * M);
    };
    const double M = sameBranch(wFunction, wFunction(M1) * wRatio, M1);
    const double p = (1 + k * M1 * M1) / (1 + k * M * M);
    return {M, psiOf(M1) / psiOf(M), p, p * std::pow(psiOf(M) / psiOf(M1), k / (k - 1))};
  }
  const auto wFunction = [k](double M) {
    return M * std::pow((k + 1) / (2 * psiOf(M)), (k + 1) / (2 * (k - 1)));
  };
  const double M = sameBranch(wFunction, wFunction(M1) * wRatio, M1);
  const double T = psiOf(M1) / psiOf(M);
  return {M, T, isentropicPressure(T), 1.0};
}

// A change as a continuous function of X = x/L: ln Q and d(ln Q)/dX.
struct ContinuousChange {
  enum Kind { none, constant, linear, parabolic } kind = none;
  double R2 = 1.0;
  double Rx = 1.0;
  double X0 = 0.5;
  double b() const {
    if (kind == linear) return R2 - 1;
    if (kind != parabolic) return 0;
    return (X0 * X0 * (R2 - 1) - (Rx - 1)) / (X0 * (X0 - 1));
  }
  double c() const {
    return kind == parabolic ? (X0 * (R2 - 1) - (Rx - 1)) / (X0 * (1 - X0)) : 0.0;
  }
  double ln(double X) const {
    if (kind == constant) return X * std::log(R2);
    return std::log(1 + b() * X + c() * X * X);
  }
  double slope(double X) const {
    if (kind == constant) return std::log(R2);
    return (b() + 2 * c() * X) / (1 + b() * X + c() * X * X);
  }
};

// The influence-coefficient equations integrated downstream by classical Runge-Kutta in
// double precision: state M^2, ln T, ln p, ln Po; friction f dx / D with D from the area.
EndState integrateDuct(double M1, const ContinuousChange& area, const ContinuousChange& to,
                       const ContinuousChange& w, double fLD, double y, int steps = 20000) {
  const double k = kAir;
  const auto rates = [&](double X, const double* s, double* d) {
    const double m = s[0];
    const double psi = 1 + (k - 1) / 2 * m;
    const double D = 1 - m;
    const double km = k * m;
    const double a = area.slope(X);
    const double t = to.slope(X);
    const double inj = w.slope(X);
    const double f = fLD * std::exp(-0.5 * area.ln(X));
    d[0] = a * (-2 * psi * m / D) + t * ((1 + km) * psi * m / D) +
           inj * (2 * (1 + km) * psi * m / D - 2 * y * km * m * psi / D) + 4 * km * m * psi / D * f;
    d[1] = a * (k - 1) * m / D + t * (1 - km) * psi / D +
           inj * (-(k - 1) * m * (1 + km) / D + y * k * (k - 1) * m * m / D) -
           2 * k * (k - 1) * m * m / D * f;
    d[2] = a * km / D - t * km * psi / D +
           inj * (-2 * km * psi / D + y * km * (1 + (k - 1) * m) / D) -
           2 * km * (1 + (k - 1) * m) / D * f;
    d[3] = -t * km / 2 + inj * (-km + y * km) - 2 * km * f;
  };
  double s[4] = {M1 * M1, 0, 0, 0};
  double k1[4], k2[4], k3[4], k4[4], tmp[4];
  const double h = 1.0 / steps;
  for (int i = 0; i < steps; ++i) {
    const double X = i * h;
    rates(X, s, k1);
    for (int j = 0; j < 4; ++j) tmp[j] = s[j] + h / 2 * k1[j];
    rates(X + h / 2, tmp, k2);
    for (int j = 0; j < 4; ++j) tmp[j] = s[j] + h / 2 * k2[j];
    rates(X + h / 2, tmp, k3);
    for (int j = 0; j < 4; ++j) tmp[j] = s[j] + h * k3[j];
    rates(X + h, tmp, k4);
    for (int j = 0; j < 4; ++j) s[j] += h / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
  }
  return {std::sqrt(s[0]), std::exp(s[1]), std::exp(s[2]), std::exp(s[3])};
}

// ---- Helpers ----

std::vector<DuctStation> stationsOf(const DuctSetup& setup, MarchOutcome* outcome = nullptr) {
  std::vector<DuctStation> rows;
  const MarchOutcome out = marchDuct(setup, [&rows](const DuctStation& row) {
    rows.push_back(row);
    return true;
  });
  if (outcome != nullptr) *outcome = out;
  return rows;
}

DuctSetup frictionDuct(float M1, float fLD, float n) {
  DuctSetup s;
  s.startMach = M1;
  s.fLD = fLD;
  s.n = n;
  return s;
}

DuctSetup areaDuct(float M1, float areaRatio, float n) {
  DuctSetup s;
  s.startMach = M1;
  s.n = n;
  s.area = constantRatioChange(areaRatio, n);
  return s;
}

// Largest relative error of M, T, p and Po of the last station against a reference.
double endError(const DuctStation& last, const EndState& ref) {
  return std::max({std::fabs(last.M / ref.M - 1), std::fabs(last.temperatureRatio / ref.T - 1),
                   std::fabs(last.pressureRatio / ref.p - 1),
                   std::fabs(last.stagnationPressureRatio / ref.Po - 1)});
}

// ---- Change models ----

// Over many steps the constant ratio must still reach R2 on the last row: built from 1 + g in
// single precision it drifted to A/A1 = .80018 at 10^4 steps and .8021 at 10^5.
TEST(ChangeModels, ConstantRatioReachesTheFinalRatioForAnyNumberOfSteps) {
  for (float n : {1.0f, 10.0f, 1000.0f, 10000.0f, 100000.0f}) {
    MarchOutcome out = marchDuct(areaDuct(0.3f, 0.8f, n), {});
    ASSERT_EQ(out.status, MarchStatus::completed) << n;
    EXPECT_NEAR(out.last.areaRatio, 0.8f, 1e-6f) << n;
  }
}

TEST(ChangeModels, LinearAndParabolicShapesPassThroughTheirPoints) {
  DuctSetup s;
  s.startMach = 0.3f;
  s.n = 10.0f;
  s.area = linearChange(0.8f);
  s.stagnationTemperature = parabolicChange(1.2f, 1.05f, 0.3f);
  s.injection = parabolicChange(1.1f, 1.3f, 0.6f);
  s.y = 1.0f;
  const std::vector<DuctStation> rows = stationsOf(s);
  ASSERT_EQ(rows.size(), 11u);
  for (const DuctStation& row : rows) {
    EXPECT_NEAR(row.areaRatio, 1.0f - 0.2f * row.x, 1e-6f) << row.x;
  }
  EXPECT_NEAR(rows[3].stagnationTemperatureRatio, 1.05f, 1e-6f);
  EXPECT_NEAR(rows[10].stagnationTemperatureRatio, 1.2f, 1e-6f);
  EXPECT_NEAR(rows[6].massFlowRatio, 1.3f, 1e-6f);
  EXPECT_NEAR(rows[10].massFlowRatio, 1.1f, 1e-6f);
}

// A ratio that is not positive has no logarithm: the run ends before its first step instead
// of producing NaN, however coarse the steps (a parabola can dip below zero between rows).
TEST(ChangeModels, ShapesThatVanishEndTheRunBeforeTheFirstStep) {
  struct Case {
    const char* name;
    ChangeModel area;
  };
  const Case cases[] = {
      {"constant ratio 0", constantRatioChange(0.0f, 10.0f)},
      {"constant ratio -1", constantRatioChange(-1.0f, 10.0f)},
      {"linear to 0", linearChange(0.0f)},
      {"linear to -0.5", linearChange(-0.5f)},
      {"parabola through -0.2 at .5", parabolicChange(1.0f, -0.2f, 0.5f)},
      {"parabola dipping below 0 between rows", parabolicChange(5.0f, 0.01f, 0.15f)},
  };
  for (const Case& c : cases) {
    DuctSetup s = areaDuct(0.5f, 1.0f, 1.0f);
    s.area = c.area;
    const MarchOutcome out = marchDuct(s, {});
    EXPECT_TRUE(marchDidNotConverge(out.status)) << c.name;
    EXPECT_EQ(out.stations, 0) << c.name;
  }
}

// ---- Rows ----

TEST(DuctRows, IncrementsAreCountedAsWholeSteps) {
  struct Case {
    float n;
    MarchDirection direction;
    std::vector<float> x;
  };
  const Case cases[] = {
      {1.0f, MarchDirection::downstream, {0.0f, 1.0f}},
      {2.5f, MarchDirection::downstream, {0.0f, 0.4f, 0.8f}},
      {2.5f, MarchDirection::upstream, {1.0f, 0.6f, 0.2f}},
      {4.0f, MarchDirection::upstream, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
  };
  for (const Case& c : cases) {
    DuctSetup s = frictionDuct(0.5f, 0.01f, c.n);
    s.direction = c.direction;
    const std::vector<DuctStation> rows = stationsOf(s);
    ASSERT_EQ(rows.size(), c.x.size()) << c.n;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_FLOAT_EQ(rows[i].x, c.x[i]) << c.n;
  }
}

// A single-precision counter cannot pass 2^24: n is bounded and the rows are counted whole.
TEST(DuctRows, TheNumberOfIncrementsIsBounded) {
  EXPECT_EQ(ductStationCount(kMaxIncrements), 1000001);
  EXPECT_EQ(ductStationCount(1.0f), 2);
  for (float n : {0.0f, 0.999f, -5.0f, 1000001.0f, 16777217.0f, 1e30f, NAN, INFINITY}) {
    EXPECT_EQ(ductStationCount(n), 0) << n;
    EXPECT_EQ(marchDuct(frictionDuct(0.5f, 0.01f, n), {}).status, MarchStatus::invalidSetup) << n;
  }
}

TEST(DuctRows, TheLargestRunEndsOnItsLastRow) {
  const MarchOutcome out = marchDuct(frictionDuct(0.5f, 0.01f, kMaxIncrements), {});
  ASSERT_EQ(out.status, MarchStatus::completed);
  EXPECT_EQ(out.stations, 1000001);
  EXPECT_EQ(out.last.x, 1.0f);
  EXPECT_NEAR(out.last.M, 0.50499f, 0.000005f);
}

TEST(DuctRows, TheFirstRowIsTheEnteredState) {
  DuctSetup s = frictionDuct(0.6f, 0.2f, 8.0f);
  s.area = linearChange(1.5f);
  s.stagnationTemperature = constantRatioChange(1.3f, 8.0f);
  s.injection = linearChange(1.2f);
  s.y = 0.4f;
  for (MarchDirection direction : {MarchDirection::downstream, MarchDirection::upstream}) {
    s.direction = direction;
    const std::vector<DuctStation> rows = stationsOf(s);
    ASSERT_FALSE(rows.empty());
    const DuctStation& first = rows.front();
    EXPECT_EQ(first.x, direction == MarchDirection::downstream ? 0.0f : 1.0f);
    EXPECT_EQ(first.M, 0.6f);
    for (float ratio : {first.temperatureRatio, first.pressureRatio, first.stagnationPressureRatio,
                        first.areaRatio, first.stagnationTemperatureRatio, first.massFlowRatio}) {
      EXPECT_EQ(ratio, 1.0f);
    }
    EXPECT_FLOAT_EQ(first.frictionParameter100, 100.0f * 0.2f / 8.0f);
  }
}

TEST(DuctRows, WithoutChangesEveryRowRepeatsTheEnteredState) {
  for (float M : {0.3f, 0.7f, 2.6f, 0.0005f}) {
    MarchOutcome out;
    const std::vector<DuctStation> rows = stationsOf(frictionDuct(M, 0.0f, 50.0f), &out);
    ASSERT_EQ(out.status, MarchStatus::completed);
    ASSERT_EQ(rows.size(), 51u);
    for (const DuctStation& row : rows) {
      EXPECT_EQ(row.M, M);
      EXPECT_EQ(row.temperatureRatio, 1.0f);
      EXPECT_EQ(row.pressureRatio, 1.0f);
      EXPECT_EQ(row.stagnationPressureRatio, 1.0f);
      EXPECT_EQ(row.areaRatio, 1.0f);
      EXPECT_EQ(row.frictionParameter100, 0.0f);
    }
  }
}

TEST(DuctRows, TheSinkCanEndTheRun) {
  int seen = 0;
  const MarchOutcome out = marchDuct(frictionDuct(0.5f, 0.1f, 1000.0f),
                                     [&seen](const DuctStation&) { return ++seen < 5; });
  EXPECT_EQ(out.status, MarchStatus::stoppedBySink);
  EXPECT_EQ(out.stations, 5);
  EXPECT_EQ(seen, 5);
  EXPECT_FALSE(marchDidNotConverge(out.status));
}

// ---- Figures ----

// n = 10, M1 = .5. The step result is the last estimate (see FrozenMach below), which moves
// the fifth figure of M and p from the values the earlier rule gave (.73382, .82923; .56081,
// .88606); the values are checked to the three figures quoted for the scheme and to the fifth
// figure of the mended one.
TEST(DuctFigures, AreaContractionAndFriction) {
  const MarchOutcome area = marchDuct(areaDuct(0.5f, 0.8f, 10.0f), {});
  ASSERT_EQ(area.status, MarchStatus::completed);
  EXPECT_NEAR(area.last.M, 0.734f, 0.0005f);
  EXPECT_NEAR(area.last.temperatureRatio, 0.948f, 0.0005f);
  EXPECT_NEAR(area.last.pressureRatio, 0.829f, 0.0005f);
  EXPECT_NEAR(area.last.areaRatio, 0.8f, 0.000005f);
  EXPECT_NEAR(area.last.M, 0.73386f, 0.000005f);
  EXPECT_NEAR(area.last.temperatureRatio, 0.94790f, 0.000005f);
  EXPECT_NEAR(area.last.pressureRatio, 0.82922f, 0.000005f);

  const MarchOutcome friction = marchDuct(frictionDuct(0.5f, 0.1f, 10.0f), {});
  ASSERT_EQ(friction.status, MarchStatus::completed);
  EXPECT_NEAR(friction.last.M, 0.561f, 0.0005f);
  EXPECT_NEAR(friction.last.temperatureRatio, 0.988f, 0.0005f);
  EXPECT_NEAR(friction.last.pressureRatio, 0.886f, 0.0005f);
  EXPECT_NEAR(friction.last.stagnationPressureRatio, 0.925f, 0.0005f);
  EXPECT_NEAR(friction.last.frictionParameter100, 1.0f, 0.000005f);
  EXPECT_NEAR(friction.last.M, 0.56087f, 0.000005f);
  EXPECT_NEAR(friction.last.temperatureRatio, 0.98785f, 0.000005f);
  EXPECT_NEAR(friction.last.pressureRatio, 0.88605f, 0.000005f);
  EXPECT_NEAR(friction.last.stagnationPressureRatio, 0.92478f, 0.000005f);
}

// Marching back from the end state of a downstream run returns to M1, with the ratios (now
// referred to section 2) the inverses of the downstream ones.
TEST(DuctFigures, AnUpstreamRunFromTheDownstreamResultReturnsM1) {
  const MarchOutcome down = marchDuct(areaDuct(0.5f, 0.8f, 10.0f), {});
  DuctSetup up = areaDuct(down.last.M, 0.8f, 10.0f);
  up.direction = MarchDirection::upstream;
  const MarchOutcome back = marchDuct(up, {});
  ASSERT_EQ(back.status, MarchStatus::completed);
  EXPECT_EQ(back.last.x, 0.0f);
  EXPECT_NEAR(back.last.M, 0.5f, 0.00001f);
  EXPECT_NEAR(back.last.areaRatio, 1.25f, 1e-6f);
  EXPECT_NEAR(back.last.temperatureRatio * down.last.temperatureRatio, 1.0f, 1e-5f);
  EXPECT_NEAR(back.last.pressureRatio * down.last.pressureRatio, 1.0f, 1e-5f);
}

// Every change on at once, downstream and then upstream over the same duct. Upstream, fL/D is
// relative to D2 = D1 sqrt(A2/A1), so the same duct has fL/D2 = fL/D1 sqrt(A1/A2).
TEST(DuctFigures, AllFourChangesRoundTrip) {
  DuctSetup s = frictionDuct(0.4f, 0.02f, 1000.0f);
  s.area = constantRatioChange(0.8f, 1000.0f);
  s.stagnationTemperature = linearChange(1.1f);
  s.injection = parabolicChange(1.05f, 1.02f, 0.3f);
  s.y = 0.5f;
  const MarchOutcome down = marchDuct(s, {});
  ASSERT_EQ(down.status, MarchStatus::completed);
  const EndState ref =
      integrateDuct(0.4, {ContinuousChange::constant, 0.8}, {ContinuousChange::linear, 1.1},
                    {ContinuousChange::parabolic, 1.05, 1.02, 0.3}, 0.02, 0.5);
  EXPECT_LT(endError(down.last, ref), 2e-6);

  DuctSetup up = s;
  up.direction = MarchDirection::upstream;
  up.startMach = down.last.M;
  up.fLD = 0.02f * std::sqrt(1.0f / 0.8f);
  const MarchOutcome back = marchDuct(up, {});
  ASSERT_EQ(back.status, MarchStatus::completed);
  EXPECT_NEAR(back.last.M, 0.4f, 2e-6f);
  EXPECT_NEAR(back.last.pressureRatio * down.last.pressureRatio, 1.0f, 4e-6f);
  // At section 1 both runs have the friction parameter of D1.
  EXPECT_NEAR(back.last.frictionParameter100, 100.0f * 0.02f / 1000.0f, 1e-8f);
}

// ---- Convergence to the closed forms ----

// The Mach number froze when steps were small: a step whose whole change was below the
// tolerance kept its starting value (M2 .50000 at n = 1000 for friction .01; p2/p1 .9026
// instead of .8861 at n = 10^4 for friction .1).
TEST(DuctConvergence, FrozenMach) {
  for (float n : {10.0f, 100.0f, 1000.0f, 10000.0f, 100000.0f}) {
    const MarchOutcome small = marchDuct(frictionDuct(0.5f, 0.01f, n), {});
    EXPECT_NEAR(small.last.M, 0.50499f, 0.000005f) << n;
    const MarchOutcome large = marchDuct(frictionDuct(0.5f, 0.1f, n), {});
    EXPECT_NEAR(large.last.pressureRatio, 0.88605f, 0.00001f) << n;
  }
}

struct ConvergenceCase {
  std::string name;
  std::function<DuctSetup(float n)> setup;  // the constant-ratio coefficients depend on n
  EndState exact;
};
inline void PrintTo(const ConvergenceCase& c, std::ostream* os) {
  *os << c.name;
}

class DuctConvergence : public ::testing::TestWithParam<ConvergenceCase> {};

// The error at the end of the duct falls with n until it reaches the resolution of single
// precision; it never stays put while the steps shrink. (Discretization error falls like 1/n^2;
// at moderate n the step tolerance of 1E-5 leaves a few parts in a million.)
TEST_P(DuctConvergence, ErrorShrinksWithTheNumberOfSteps) {
  const ConvergenceCase& c = GetParam();
  constexpr double kFloor = 2e-6;
  double previous = 0.0;
  for (float n : {10.0f, 100.0f, 1000.0f, 10000.0f}) {
    const MarchOutcome out = marchDuct(c.setup(n), {});
    ASSERT_EQ(out.status, MarchStatus::completed) << n;
    const double error = endError(out.last, c.exact);
    if (n == 10.0f) {
      EXPECT_LT(error, 2e-3);
    } else {
      EXPECT_LT(error, std::max(previous / 4.0, kFloor)) << n;
    }
    previous = error;
  }
  // A few units of the last place of single precision.
  EXPECT_LT(previous, 5e-7);
}

std::vector<ConvergenceCase> convergenceCases() {
  struct CaseData {
    const char* name;
    MarchDirection direction;
    float M;
    float fLD;
    float y;
    std::function<ChangeModel(float)> area, to, w;
    EndState exact;
  };
  const auto none = [](float) { return noChange(); };
  const auto constant = [](float ratio) {
    return [ratio](float n) { return constantRatioChange(ratio, n); };
  };
  const auto linear = [](float ratio) { return [ratio](float) { return linearChange(ratio); }; };
  const MarchDirection down = MarchDirection::downstream;
  const CaseData table[] = {
      {"FannoSubsonic", down, 0.5f, 0.1f, 0, none, none, none, fannoEnd(0.5, 0.1)},
      {"FannoSupersonic", down, 2.0f, 0.05f, 0, none, none, none, fannoEnd(2.0, 0.05)},
      {"FannoUpstream", MarchDirection::upstream, 0.6f, 0.1f, 0, none, none, none,
       fannoEnd(0.6, 0.1, true)},
      {"IsentropicContraction", down, 0.5f, 0, 0, constant(0.8f), none, none,
       isentropicEnd(0.5, 0.8)},
      {"IsentropicLinearDiffuser", down, 0.5f, 0, 0, linear(1.5f), none, none,
       isentropicEnd(0.5, 1.5)},
      {"IsentropicSupersonicNozzle", down, 1.5f, 0, 0, constant(2.0f), none, none,
       isentropicEnd(1.5, 2.0)},
      {"RayleighHeating", down, 0.4f, 0, 0, none, constant(1.3f), none, rayleighEnd(0.4, 1.3)},
      {"RayleighSupersonicParabola", down, 3.0f, 0, 0, none,
       [](float) { return parabolicChange(1.4f, 1.1f, 0.4f); }, none, rayleighEnd(3.0, 1.4)},
      {"RayleighCooling", down, 0.8f, 0, 0, none, constant(0.7f), none, rayleighEnd(0.8, 0.7)},
      {"InjectionNormal", down, 0.3f, 0, 0, none, none, constant(1.2f),
       injectionEnd(0.3, 1.2, 0.0)},
      {"InjectionAtFlowVelocity", down, 0.3f, 0, 1.0f, none, none, linear(1.3f),
       injectionEnd(0.3, 1.3, 1.0)},
      {"InjectionSupersonic", down, 2.5f, 0, 0, none, none, constant(1.1f),
       injectionEnd(2.5, 1.1, 0.0)},
  };
  std::vector<ConvergenceCase> cases;
  for (const CaseData& data : table) {
    cases.push_back({data.name,
                     [data](float n) {
                       DuctSetup s;
                       s.direction = data.direction;
                       s.startMach = data.M;
                       s.n = n;
                       s.fLD = data.fLD;
                       s.y = data.y;
                       s.area = data.area(n);
                       s.stagnationTemperature = data.to(n);
                       s.injection = data.w(n);
                       return s;
                     },
                     data.exact});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SingleChanges, DuctConvergence, ::testing::ValuesIn(convergenceCases()),
                         [](const auto& info) { return info.param.name; });

// Combined area change and friction took its friction at the diameter of the end of each step,
// a first-order error (M2 off by about 2E-3 at n = 10). At the step's mean diameter the march
// is second order like every other term.
TEST(DuctConvergence, FrictionWithAreaChangeIsSecondOrder) {
  const EndState ref = integrateDuct(0.5, {ContinuousChange::constant, 0.8}, {}, {}, 0.05, 0.0);
  std::vector<double> errors;
  for (float n : {10.0f, 100.0f, 1000.0f}) {
    DuctSetup s = areaDuct(0.5f, 0.8f, n);
    s.fLD = 0.05f;
    const MarchOutcome out = marchDuct(s, {});
    ASSERT_EQ(out.status, MarchStatus::completed);
    errors.push_back(endError(out.last, ref));
  }
  EXPECT_LT(errors[1], errors[0] / 50.0);
  EXPECT_LT(errors[2], std::max(errors[1] / 5.0, 2e-6));
}

// ---- Stop rules ----

// Beyond the choking length the flow would have to pass M = 1. A coarse step could jump over
// the sonic point and "succeed" (M1 = 2, fL/D .08 > .0762, n = 2 gave M2 1.042); now every n
// ends without converging, while a duct just short of choking still runs.
TEST(DuctStops, PassingTheChokingLengthNeverSucceeds) {
  for (float n : {1.0f, 2.0f, 3.0f, 10.0f, 100.0f, 1000.0f}) {
    EXPECT_TRUE(marchDidNotConverge(marchDuct(frictionDuct(2.0f, 0.08f, n), {}).status)) << n;
    EXPECT_TRUE(marchDidNotConverge(marchDuct(frictionDuct(0.5f, 0.3f, n), {}).status)) << n;
    // Heating a subsonic flow past To/To1 = 1.446 chokes it too.
    DuctSetup heat = frictionDuct(0.5f, 0.0f, n);
    heat.stagnationTemperature = linearChange(1.5f);
    EXPECT_TRUE(marchDidNotConverge(marchDuct(heat, {}).status)) << n;
  }
  EXPECT_EQ(marchDuct(frictionDuct(2.0f, 0.08f, 2.0f), {}).status, MarchStatus::sonicPointReached);
  for (float n : {2.0f, 10.0f, 100.0f, 1000.0f}) {
    const MarchOutcome out = marchDuct(frictionDuct(2.0f, 0.075f, n), {});
    ASSERT_EQ(out.status, MarchStatus::completed) << n;
    EXPECT_GT(out.last.M, 1.0f) << n;
    DuctSetup heat = frictionDuct(0.5f, 0.0f, n);
    heat.stagnationTemperature = linearChange(1.4f);
    EXPECT_EQ(marchDuct(heat, {}).status, MarchStatus::completed) << n;
  }
  EXPECT_NEAR(marchDuct(frictionDuct(2.0f, 0.075f, 1000.0f), {}).last.M, fannoEnd(2.0, 0.075).M,
              1e-5);
}

TEST(DuctStops, EachRuleEndsTheRunAtItsStep) {
  struct Case {
    const char* name;
    DuctSetup setup;
    MarchStatus status;
    std::int64_t stations;  // rows shown before the stop
  };
  DuctSetup expansion = areaDuct(3.0f, 10000.0f, 10.0f);
  DuctSetup diffuser = areaDuct(0.01f, 20.0f, 10.0f);
  DuctSetup negative = areaDuct(0.5f, 10.0f, 1.0f);
  DuctSetup sonic = frictionDuct(1.0f, 0.0f, 4.0f);
  const Case cases[] = {
      {"more than 1000 passes", frictionDuct(0.95f, 0.01f, 1.0f), MarchStatus::iterationCapReached,
       1},
      {"Me above 20", expansion, MarchStatus::machAboveLimit, 9},
      {"Me below .001", diffuser, MarchStatus::machBelowLimit, 8},
      {"negative S taken as 0", negative, MarchStatus::machBelowLimit, 1},
      {"mean Mach number exactly 1", sonic, MarchStatus::noFiniteStep, 1},
  };
  for (const Case& c : cases) {
    const MarchOutcome out = marchDuct(c.setup, {});
    EXPECT_EQ(out.status, c.status) << c.name;
    EXPECT_EQ(out.stations, c.stations) << c.name;
    EXPECT_TRUE(marchDidNotConverge(out.status)) << c.name;
    EXPECT_TRUE(std::isfinite(out.last.M)) << c.name;
  }
}

TEST(DuctStops, SetupsOutsideTheRangeAreRefused) {
  const auto refused = [](DuctSetup s) {
    return marchDuct(s, {}).status == MarchStatus::invalidSetup;
  };
  DuctSetup s = frictionDuct(0.5f, 0.1f, 10.0f);
  EXPECT_FALSE(refused(s));
  for (float M : {0.0f, -0.5f, NAN, INFINITY}) {
    s.startMach = M;
    EXPECT_TRUE(refused(s)) << M;
  }
  s = frictionDuct(0.5f, -0.1f, 10.0f);
  EXPECT_TRUE(refused(s));
  s = frictionDuct(0.5f, 0.1f, 10.0f);
  s.k = 1.0f;
  EXPECT_TRUE(refused(s));
  s.k = 1.4f;
  s.y = NAN;
  EXPECT_TRUE(refused(s));
}

}  // namespace
}  // namespace ventaro
