#include "flow2d/conical_shock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ventaro {
namespace {

// ---------------------------------------------------------------------------------------------
// An independent solution in double precision, written the textbook way: the shock's flow
// deflection from the theta-beta-M relation, the Mach number behind it from the normal
// component, and the Taylor-Maccoll equation as a second-order equation for Vr, integrated by
// Cash-Karp steps under a tight error control; the shock angle of a cone by bisection.
namespace reference {

const double kPi = std::acos(-1.0);
const double kDegree = kPi / 180.0;

struct State {
  double vr;
  double vt;
};

State derivative(double k, double theta, State s) {
  const double g = 0.5 * (k - 1.0) * (1.0 - s.vr * s.vr - s.vt * s.vt);
  const double vrr =
      (s.vt * s.vt * s.vr - g * (2.0 * s.vr + s.vt / std::tan(theta))) / (g - s.vt * s.vt);
  return {s.vt, vrr};
}

struct Shock {
  State state;
  double stagnationPressureRatio;
  bool ok;
};

Shock shockAt(double k, double M1, double beta) {
  const double mn1 = M1 * std::sin(beta);
  if (!(mn1 > 1.0)) return {{0.0, 0.0}, 0.0, false};
  const double deflection = std::atan(2.0 / std::tan(beta) * (mn1 * mn1 - 1.0) /
                                      (M1 * M1 * (k + std::cos(2.0 * beta)) + 2.0));
  const double mn2 =
      std::sqrt((mn1 * mn1 + 2.0 / (k - 1.0)) / (2.0 * k / (k - 1.0) * mn1 * mn1 - 1.0));
  const double M2 = mn2 / std::sin(beta - deflection);
  const double V = 1.0 / std::sqrt(2.0 / ((k - 1.0) * M2 * M2) + 1.0);
  const double pressure = 1.0 + 2.0 * k / (k + 1.0) * (mn1 * mn1 - 1.0);
  const double density = (k + 1.0) * mn1 * mn1 / ((k - 1.0) * mn1 * mn1 + 2.0);
  const double po = std::pow(density, k / (k - 1.0)) * std::pow(pressure, -1.0 / (k - 1.0));
  return {{V * std::cos(beta - deflection), -V * std::sin(beta - deflection)}, po, true};
}

// One Cash-Karp step with its error estimate.
State cashKarp(double k, double th, State y, double h, double& error) {
  const auto f = [&](double t, double r, double v) { return derivative(k, t, {r, v}); };
  const State k1 = f(th, y.vr, y.vt);
  const State k2 = f(th + 0.2 * h, y.vr + h * 0.2 * k1.vr, y.vt + h * 0.2 * k1.vt);
  const State k3 = f(th + 0.3 * h, y.vr + h * (3.0 / 40 * k1.vr + 9.0 / 40 * k2.vr),
                     y.vt + h * (3.0 / 40 * k1.vt + 9.0 / 40 * k2.vt));
  const State k4 = f(th + 0.6 * h, y.vr + h * (0.3 * k1.vr - 0.9 * k2.vr + 1.2 * k3.vr),
                     y.vt + h * (0.3 * k1.vt - 0.9 * k2.vt + 1.2 * k3.vt));
  const State k5 = f(
      th + h, y.vr + h * (-11.0 / 54 * k1.vr + 2.5 * k2.vr - 70.0 / 27 * k3.vr + 35.0 / 27 * k4.vr),
      y.vt + h * (-11.0 / 54 * k1.vt + 2.5 * k2.vt - 70.0 / 27 * k3.vt + 35.0 / 27 * k4.vt));
  const State k6 =
      f(th + 0.875 * h,
        y.vr + h * (1631.0 / 55296 * k1.vr + 175.0 / 512 * k2.vr + 575.0 / 13824 * k3.vr +
                    44275.0 / 110592 * k4.vr + 253.0 / 4096 * k5.vr),
        y.vt + h * (1631.0 / 55296 * k1.vt + 175.0 / 512 * k2.vt + 575.0 / 13824 * k3.vt +
                    44275.0 / 110592 * k4.vt + 253.0 / 4096 * k5.vt));
  const double c1 = 37.0 / 378, c3 = 250.0 / 621, c4 = 125.0 / 594, c6 = 512.0 / 1771;
  const double d1 = c1 - 2825.0 / 27648, d3 = c3 - 18575.0 / 48384, d4 = c4 - 13525.0 / 55296,
               d5 = -277.0 / 14336, d6 = c6 - 0.25;
  error = std::max(std::fabs(h * (d1 * k1.vr + d3 * k3.vr + d4 * k4.vr + d5 * k5.vr + d6 * k6.vr)),
                   std::fabs(h * (d1 * k1.vt + d3 * k3.vt + d4 * k4.vt + d5 * k5.vt + d6 * k6.vt)));
  return {y.vr + h * (c1 * k1.vr + c3 * k3.vr + c4 * k4.vr + c6 * k6.vr),
          y.vt + h * (c1 * k1.vt + c3 * k3.vt + c4 * k4.vt + c6 * k6.vt)};
}

struct Solution {
  double cone = 0.0;                  // radians
  double coneTemperatureRatio = 0.0;  // T/To on the cone, 1 - Vr^2
  double stagnationPressureRatio = 0.0;
  std::vector<double> gridTemperatureRatio;  // T/To at each requested ray above the cone
  bool ok = false;
};

// Integrates from the shock `beta` to the cone; T/To is also recorded at the rays `grid`
// (descending), which the steps land on exactly.
Solution solve(double k, double M1, double beta, const std::vector<double>& grid = {}) {
  Solution out;
  const Shock shock = shockAt(k, M1, beta);
  if (!shock.ok) return out;
  out.stagnationPressureRatio = shock.stagnationPressureRatio;
  State y = shock.state;
  double th = beta;
  double h = -1e-6;
  size_t next = 0;
  while (next < grid.size() && grid[next] >= th) {
    out.gridTemperatureRatio.push_back(1.0 - y.vr * y.vr - y.vt * y.vt);
    ++next;
  }
  for (int guard = 0; guard < 1000000; ++guard) {
    double step = std::max(h, -0.01);
    const bool toGrid = next < grid.size() && th + step <= grid[next];
    if (toGrid) step = grid[next] - th;
    if (th + step <= 1e-9) step = -(th - 1e-9);
    double error = 0.0;
    const State y1 = cashKarp(k, th, y, step, error);
    if (!std::isfinite(error) || error > 1e-13) {
      h = step * 0.5;
      if (std::fabs(h) < 1e-16) return out;
      continue;
    }
    if (y1.vt >= 0.0) {
      // The cone lies in this step: bisection on the step length.
      double lo = 0.0, hi = step;
      for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        double e = 0.0;
        (cashKarp(k, th, y, mid, e).vt >= 0.0 ? hi : lo) = mid;
      }
      double e = 0.0;
      const State cone = cashKarp(k, th, y, hi, e);
      out.cone = th + hi;
      out.coneTemperatureRatio = 1.0 - cone.vr * cone.vr;
      out.ok = true;
      return out;
    }
    th += step;
    y = y1;
    if (toGrid) {
      out.gridTemperatureRatio.push_back(1.0 - y.vr * y.vr - y.vt * y.vt);
      ++next;
    }
    if (th <= 2e-9) return out;
    h = step * std::min(4.0, 0.9 * std::pow(1e-13 / std::max(error, 1e-30), 0.2));
  }
  return out;
}

double machAngle(double M1) {
  return std::asin(1.0 / M1);
}

double machFromTemperatureRatio(double t, double k) {
  return std::sqrt(2.0 / (k - 1.0) * (1.0 - t) / t);
}

// The attachment limit by golden sections on the cone angle over the shock angles.
struct Limit {
  double shock = 0.0;
  double cone = 0.0;
};
Limit attachmentLimit(double k, double M1) {
  const auto cone = [&](double beta) {
    const Solution s = solve(k, M1, beta);
    return s.ok ? s.cone : 0.0;
  };
  const double g = (3.0 - std::sqrt(5.0)) / 2.0;
  double a = machAngle(M1), b = kPi / 2.0;
  double x1 = a + g * (b - a), x2 = b - g * (b - a);
  double f1 = cone(x1), f2 = cone(x2);
  for (int i = 0; i < 60; ++i) {
    if (f1 > f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = a + g * (b - a);
      f1 = cone(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = b - g * (b - a);
      f2 = cone(x2);
    }
  }
  const double shock = 0.5 * (a + b);
  return {shock, cone(shock)};
}

// The weak-branch shock angle of a cone (radians), by bisection between the Mach angle and the
// attachment limit.
double shockOfCone(double k, double M1, double cone, double limitShock) {
  double lo = machAngle(M1), hi = limitShock;
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    const Solution s = solve(k, M1, mid);
    (s.ok && s.cone > cone ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

}  // namespace reference

// The values on the cone surface of a solution.
ConicalProfilePoint surface(const ConicalSolution& solution, float k) {
  return conicalProfilePoint(solution.profile, k, solution.profile.count - 1);
}

// One unit in the fourth significant digit of x: the resolution of the result screen.
double fourthDigit(double x) {
  return std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 3.0);
}

// ---------------------------------------------------------------------------------------------

// The exact solutions for air: the reference reproduces them (which checks the reference), and
// the solver keeps within them to the digits shown.
TEST(ConicalShock, ExactValuesForAir) {
  struct Case {
    float M1, cone, shock, coneMach;
  };
  const Case cases[] = {{2, 10, 31.206f, 1.8340f}, {2, 20, 37.796f, 1.5677f},
                        {2, 30, 48.079f, 1.2536f}, {3, 10, 21.715f, 2.7101f},
                        {3, 30, 39.784f, 1.8310f}, {5, 10, 15.608f, 4.2922f},
                        {5, 20, 24.943f, 3.3752f}};
  for (const Case& c : cases) {
    const reference::Limit limit = reference::attachmentLimit(1.4, c.M1);
    const double beta = reference::shockOfCone(1.4, c.M1, c.cone * reference::kDegree, limit.shock);
    const reference::Solution exact = reference::solve(1.4, c.M1, beta);
    ASSERT_TRUE(exact.ok);
    EXPECT_NEAR(beta / reference::kDegree, c.shock, 0.0006) << c.M1 << " " << c.cone;
    EXPECT_NEAR(reference::machFromTemperatureRatio(exact.coneTemperatureRatio, 1.4), c.coneMach,
                0.00006);

    const ConicalSolution solution = solveConicalShockFromCone(c.M1, 1.4f, c.cone);
    ASSERT_TRUE(isSolved(solution.status)) << c.M1 << " " << c.cone;
    EXPECT_NEAR(solution.shockAngle, c.shock, 0.002) << c.M1 << " " << c.cone;
    EXPECT_NEAR(surface(solution, 1.4f).M, c.coneMach, 0.0002) << c.M1 << " " << c.cone;
  }
}

// Over M1 = 1.2 to 20 and cones up to the attachment limit the solver keeps the promise of the
// nomenclature screen (Mc within .002, P/Po1 within 0.3 %) with a wide margin: Mc and P/Po1
// are right to a few parts in 1e5, the attachment limit to 1e-3 degrees.
class ConicalShockAgainstReference : public testing::TestWithParam<float> {};

TEST_P(ConicalShockAgainstReference, KeepsThePromiseUpToTheAttachmentLimit) {
  const float k = GetParam();
  for (float M1 : {1.2f, 1.5f, 2.0f, 3.0f, 5.0f, 10.0f, 20.0f}) {
    const reference::Limit exactLimit = reference::attachmentLimit(k, M1);
    const double exactMaximum = exactLimit.cone / reference::kDegree;
    const ConicalAttachmentLimit limit = conicalAttachmentLimit(M1, k);
    ASSERT_TRUE(isSolved(limit.status)) << M1;
    EXPECT_NEAR(limit.maximumCone, exactMaximum, 0.001) << "M1 = " << M1;

    std::vector<double> cones = {0.5, 1.0, 2.0, 3.0, 5.0};
    for (double cone = 7.5; cone < exactMaximum - 1.0; cone += 5.0) cones.push_back(cone);
    cones.push_back(exactMaximum - 0.01);
    for (double cone : cones) {
      SCOPED_TRACE("M1 = " + std::to_string(M1) + ", cone " + std::to_string(cone));
      const ConicalSolution solution =
          solveConicalShockFromCone(M1, k, static_cast<float>(cone), limit);
      ASSERT_TRUE(isSolved(solution.status));
      const double beta =
          reference::shockOfCone(k, M1, cone * reference::kDegree, exactLimit.shock);
      const reference::Solution exact = reference::solve(k, M1, beta);
      ASSERT_TRUE(exact.ok);
      const double exactMach = reference::machFromTemperatureRatio(exact.coneTemperatureRatio, k);
      const double exactPressure =
          std::pow(exact.coneTemperatureRatio, k / (k - 1.0)) * exact.stagnationPressureRatio;
      const ConicalProfilePoint at = surface(solution, k);
      EXPECT_NEAR(at.M, exactMach, 0.002);
      EXPECT_NEAR(at.pressureRatio, exactPressure, 0.003 * exactPressure);
      EXPECT_NEAR(at.M, exactMach, 1e-4 * exactMach);
      EXPECT_NEAR(at.pressureRatio, exactPressure, 1e-4 * exactPressure);
      EXPECT_NEAR(solution.shockAngle, beta / reference::kDegree, 0.005);
      EXPECT_NEAR(solution.coneAngle, cone, kConicalConeTolerance);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Gases, ConicalShockAgainstReference,
                         testing::Values(1.1f, 1.3f, 1.4f, 1.67f),
                         [](const testing::TestParamInfo<float>& info) {
                           return "k" +
                                  std::to_string(static_cast<int>(info.param * 100.0f + 0.5f));
                         });

// Every element of a profile, not only the surface, against the reference at the same rays.
TEST(ConicalShock, ProfileAgainstReference) {
  struct Case {
    float M1, cone;
  };
  for (const Case c : {Case{2.0f, 10.0f}, Case{20.0f, 3.0f}, Case{1.2f, 15.0f}}) {
    const ConicalSolution solution = solveConicalShockFromCone(c.M1, 1.4f, c.cone);
    ASSERT_TRUE(isSolved(solution.status));
    const ConicalProfile& profile = solution.profile;
    std::vector<double> rays;
    for (int i = 0; i < profile.count - 1; ++i) rays.push_back(profile.theta[i]);
    const reference::Solution exact =
        reference::solve(1.4, c.M1, static_cast<double>(profile.shockAngle), rays);
    ASSERT_TRUE(exact.ok);
    ASSERT_EQ(exact.gridTemperatureRatio.size(), rays.size());
    for (int i = 0; i < profile.count - 1; ++i) {
      const double mach = reference::machFromTemperatureRatio(exact.gridTemperatureRatio[i], 1.4);
      EXPECT_NEAR(conicalProfilePoint(profile, 1.4f, i).M, mach, 2e-5 * mach)
          << c.M1 << " element " << i;
    }
    // The grid: 0.25 degrees from the shock, then the cone surface.
    for (int i = 1; i < profile.count - 1; ++i) {
      EXPECT_NEAR((profile.theta[0] - profile.theta[i]) / kConicalRadiansPerDegree, 0.25 * i, 1e-4);
    }
    EXPECT_LT(profile.theta[profile.count - 1], profile.theta[profile.count - 2]);
    EXPECT_GE(profile.theta[profile.count - 1],
              profile.theta[profile.count - 2] - 0.25f * kConicalRadiansPerDegree);
  }
}

// The shooting converges for every free stream and every cone up to the attachment limit,
// including the thinnest cones, the sonic and hypersonic extremes and the whole range of k a
// gas may have; the first element lies on the shock and the last on the cone, and nothing is
// ever non-finite.
TEST(ConicalShock, ConvergesForEveryAttachableCone) {
  for (float k : {1.0001f, 1.1f, 1.4f, 1.7f}) {
    for (float M1 : {1.0000001f, 1.0001f, 1.05f, 1.2f, 2.0f, 5.0f, 20.0f, 1e3f, 1e6f, 1e18f}) {
      const ConicalAttachmentLimit limit = conicalAttachmentLimit(M1, k);
      ASSERT_TRUE(isSolved(limit.status)) << k << " " << M1;
      std::vector<float> cones = {0.01f, 0.1f, 1.0f, 3.0f};
      for (float f : {0.25f, 0.5f, 0.75f, 0.9f, 0.99f}) cones.push_back(f * limit.maximumCone);
      cones.push_back(limit.maximumCone - 0.001f);
      cones.push_back(limit.maximumCone - 1e-5f);
      for (float cone : cones) {
        if (!(cone < limit.maximumCone) || cone < kConicalSmallestCone) continue;
        SCOPED_TRACE("k " + std::to_string(k) + " M1 " + std::to_string(M1) + " cone " +
                     std::to_string(cone));
        const ConicalSolution solution = solveConicalShockFromCone(M1, k, cone, limit);
        ASSERT_TRUE(isSolved(solution.status));
        EXPECT_LE(solution.passCount, kConicalPassCap);
        EXPECT_NEAR(solution.coneAngle, cone, kConicalConeTolerance);
        // The solution is the best pass.
        EXPECT_TRUE(std::any_of(solution.passes.begin(),
                                solution.passes.begin() + solution.passCount,
                                [&](const ConicalShootingPass& pass) {
                                  return std::fabs(pass.shockAngle - solution.shockAngle) < 1e-4f;
                                }));
        const ConicalProfile& profile = solution.profile;
        ASSERT_GE(profile.count, 2);
        EXPECT_FLOAT_EQ(profile.theta[0] / kConicalRadiansPerDegree, solution.shockAngle);
        for (int i = 0; i < profile.count; ++i) {
          const ConicalProfilePoint p = conicalProfilePoint(profile, k, i);
          for (float v : {p.rayAngle, p.M, p.flowDirection, p.pressureRatio, p.temperatureRatio,
                          p.Mr, p.Mt}) {
            ASSERT_TRUE(std::isfinite(v)) << "element " << i;
          }
        }
        const ConicalProfilePoint cone_ = surface(solution, k);
        EXPECT_EQ(cone_.Mt, 0.0f);
        EXPECT_FLOAT_EQ(cone_.flowDirection, cone_.rayAngle);
        EXPECT_NEAR(cone_.rayAngle, cone, kConicalConeTolerance);
      }
    }
  }
}

// The ordinary cases the shooting as first written could not finish (first estimate below the
// Mach angle, slow fixed-gain corrections, near-Mach-wave shocks) take a handful of passes.
TEST(ConicalShock, FormerlyFailingCasesTakeFewPasses) {
  struct Case {
    float M1, cone;
  };
  const Case cases[] = {{1.2f, 1}, {1.2f, 3}, {1.2f, 5}, {2, 1},  {2, 3},  {10, 2},
                        {10, 3},   {20, 1},   {20, 2},   {20, 3}, {20, 55}};
  for (const Case& c : cases) {
    const ConicalSolution solution = solveConicalShockFromCone(c.M1, 1.4f, c.cone);
    ASSERT_TRUE(isSolved(solution.status)) << c.M1 << " " << c.cone;
    EXPECT_LE(solution.passCount, 16) << c.M1 << " " << c.cone;
    EXPECT_GT(solution.shockAngle, conicalMachAngle(c.M1) / kConicalRadiansPerDegree);
  }
}

// The true attachment limit is the top of the cone angle along the shock angles; at M1 = 2 it
// lies above the plane shock's largest angle, so that a search bounded by that angle would
// refuse attachable cones.
TEST(ConicalAttachmentLimit, TopOfTheConeAngle) {
  const ConicalAttachmentLimit limit = conicalAttachmentLimit(2.0f, 1.4f);
  ASSERT_TRUE(isSolved(limit.status));
  EXPECT_NEAR(limit.maximumCone, 40.6885f, 0.0005f);
  EXPECT_GT(limit.shockAngle, obliqueShockMaximumAngle(2.0f, 1.4f) / kConicalRadiansPerDegree);
  EXPECT_NEAR(limit.machAngle, 30.0f, 1e-4f);
  // Neighbouring shock angles carry smaller cones.
  for (float offset : {-0.5f, 0.5f}) {
    const ConicalSolution near =
        solveConicalShockFromShockAngle(2.0f, 1.4f, limit.shockAngle + offset);
    ASSERT_TRUE(isSolved(near.status));
    EXPECT_LT(near.coneAngle, limit.maximumCone);
  }
  EXPECT_TRUE(isSolved(solveConicalShockFromCone(2.0f, 1.4f, 40.5f, limit).status));
}

// Close to the sonic free stream the strong branch lies within a degree of the weak one; the
// shooting stays on the weak branch.
TEST(ConicalShock, StaysOnTheWeakBranch) {
  const ConicalSolution solution = solveConicalShockFromCone(1.05f, 1.4f, 9.6f);
  ASSERT_TRUE(isSolved(solution.status));
  EXPECT_NEAR(solution.shockAngle, 77.24f, 0.01f);
  EXPECT_LT(solution.shockAngle, conicalAttachmentLimit(1.05f, 1.4f).shockAngle);
}

// Option 2 undoes option 1 and the other way round.
TEST(ConicalShock, OptionsAreInverse) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    for (float M1 : {1.05f, 1.2f, 2.0f, 5.0f, 20.0f}) {
      const ConicalAttachmentLimit limit = conicalAttachmentLimit(M1, k);
      for (float f : {0.2f, 0.4f, 0.6f, 0.9f, 0.999f}) {
        const float cone = f * limit.maximumCone;
        const ConicalSolution forward = solveConicalShockFromCone(M1, k, cone, limit);
        ASSERT_TRUE(isSolved(forward.status));
        // Thin cones sit closer to the Mach angle than option 2 takes.
        if (forward.shockAngle < conicalShockAngleRange(M1).smallest) continue;
        const ConicalSolution back = solveConicalShockFromShockAngle(M1, k, forward.shockAngle);
        ASSERT_TRUE(isSolved(back.status)) << M1 << " " << cone;
        EXPECT_NEAR(back.coneAngle, cone, 1.5f * kConicalConeTolerance) << M1 << " " << cone;
        EXPECT_NEAR(surface(back, k).M, surface(forward, k).M, 1e-4f * surface(forward, k).M);
      }
      for (float f : {0.05f, 0.5f, 0.95f}) {
        const ConicalShockAngleRange range = conicalShockAngleRange(M1);
        const float shock = range.smallest + f * (limit.shockAngle - range.smallest);
        const ConicalSolution given = solveConicalShockFromShockAngle(M1, k, shock);
        ASSERT_TRUE(isSolved(given.status));
        const ConicalSolution found = solveConicalShockFromCone(M1, k, given.coneAngle, limit);
        ASSERT_TRUE(isSolved(found.status));
        EXPECT_NEAR(found.coneAngle, given.coneAngle, kConicalConeTolerance);
      }
    }
  }
}

// Option 2 over its whole accepted range, weak and strong branch: the cone angle is right to
// one unit of its fourth digit.
TEST(ConicalShock, GivenShockAngleAgainstReference) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    for (float M1 : {1.2f, 2.0f, 5.0f, 20.0f}) {
      const ConicalShockAngleRange range = conicalShockAngleRange(M1);
      std::vector<float> shocks = {range.smallest, range.smallest + 0.1f, range.smallest + 1.0f};
      for (float s = 10.0f; s < 90.0f; s += 10.0f) {
        if (s > range.smallest) shocks.push_back(s);
      }
      shocks.insert(shocks.end(), {89.0f, 89.5f, range.largest});
      for (float shock : shocks) {
        const ConicalSolution solution = solveConicalShockFromShockAngle(M1, k, shock);
        ASSERT_TRUE(isSolved(solution.status)) << M1 << " " << shock;
        const reference::Solution exact = reference::solve(k, M1, shock * reference::kDegree);
        ASSERT_TRUE(exact.ok);
        const double cone = exact.cone / reference::kDegree;
        EXPECT_NEAR(solution.coneAngle, cone, fourthDigit(cone)) << k << " " << M1 << " " << shock;
      }
    }
  }
}

// Entries outside the solvers' ranges are refused, never answered with a non-finite value.
TEST(ConicalShock, RefusesWhatItCannotSolve) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  for (float M1 : {1.0f, 0.5f, 0.0f, -2.0f, nan, inf, 2e18f}) {
    EXPECT_FALSE(isSolved(conicalAttachmentLimit(M1, 1.4f).status)) << M1;
    EXPECT_FALSE(isSolved(solveConicalShockFromCone(M1, 1.4f, 10.0f).status)) << M1;
    EXPECT_FALSE(isSolved(solveConicalShockFromShockAngle(M1, 1.4f, 60.0f).status)) << M1;
  }
  const ConicalAttachmentLimit limit = conicalAttachmentLimit(2.0f, 1.4f);
  for (float cone : {0.0f, -5.0f, 0.005f, nan}) {
    EXPECT_EQ(solveConicalShockFromCone(2.0f, 1.4f, cone, limit).status, SolverStatus::noSolution)
        << cone;
  }
  for (float cone : {limit.maximumCone, 41.0f, 90.0f, inf}) {
    EXPECT_EQ(solveConicalShockFromCone(2.0f, 1.4f, cone, limit).status,
              SolverStatus::exceedsMaximum)
        << cone;
  }
  // Shock angles at or below the Mach angle (30 degrees), too close to it, and from 89.9 on.
  for (float shock : {20.0f, 30.0f, 30.005f, 89.95f, 90.0f, 120.0f, nan}) {
    EXPECT_EQ(solveConicalShockFromShockAngle(2.0f, 1.4f, shock).status, SolverStatus::noSolution)
        << shock;
  }
  EXPECT_TRUE(isSolved(solveConicalShockFromShockAngle(2.0f, 1.4f, 30.01f).status));
  EXPECT_TRUE(isSolved(solveConicalShockFromShockAngle(2.0f, 1.4f, 89.9f).status));
}

// The pass record the working screen shows: the shock angle of each pass and the cone angle
// still missing, ending within the tolerance.
TEST(ConicalShock, RecordsEveryPass) {
  const ConicalSolution solution = solveConicalShockFromCone(2.0f, 1.4f, 10.0f);
  ASSERT_TRUE(isSolved(solution.status));
  ASSERT_GE(solution.passCount, 2);
  for (int i = 0; i < solution.passCount; ++i) {
    EXPECT_GT(solution.passes[i].shockAngle, 30.0f);
    EXPECT_LT(solution.passes[i].shockAngle, 69.5f);
  }
  EXPECT_LT(std::fabs(solution.passes[solution.passCount - 1].coneError), kConicalConeTolerance);
}

// Behind a shock barely stronger than a Mach wave the start is exact: the normal velocity lost
// at the shock is V'1 sin(sigma) 2(Mn1^2 - 1)/((k+1) Mn1^2), which the velocities themselves
// could not resolve.
TEST(ConicalShockStart, WeakShockIsExact) {
  const double M1 = 2.0, k = 1.4;
  for (float excess : {1e-3f, 1e-8f, 1e-20f}) {
    const ConicalShockStart start = conicalShockStart(2.0f, 1.4f, excess);
    ASSERT_TRUE(start.valid);
    const double mu = std::asin(1.0 / M1);
    const double mn1 = M1 * std::sin(mu + excess);
    // Mn1 - 1 without cancellation, in double from the expansion of sin(mu + excess).
    const double strength = std::sqrt(M1 * M1 - 1.0) * std::sin(double{excess}) -
                            2.0 * std::pow(std::sin(0.5 * excess), 2.0);
    const double V1 = M1 * std::sqrt((k - 1.0) / ((k - 1.0) * M1 * M1 + 2.0));
    const double loss =
        V1 * std::sin(mu + excess) * 2.0 * strength * (mn1 + 1.0) / ((k + 1.0) * mn1 * mn1);
    EXPECT_NEAR(start.disturbance, loss, 1e-5 * loss) << excess;
  }
  EXPECT_FALSE(conicalShockStart(2.0f, 1.4f, 0.0f).valid);
  EXPECT_FALSE(conicalShockStart(2.0f, 1.4f, 1.2f).valid);  // beyond 90 degrees
}

// For k close to 1 the stagnation-pressure ratio of a strong shock is formed in logarithms.
TEST(ConicalShockStart, StagnationPressureForKNearOne) {
  const double k = 1.01, M1 = 20.0;
  const float excess = 1.0f;
  const ConicalShockStart start = conicalShockStart(20.0f, 1.01f, excess);
  ASSERT_TRUE(start.valid);
  const double mn1 = M1 * std::sin(std::asin(1.0 / M1) + excess);
  const double density = (k + 1.0) * mn1 * mn1 / ((k - 1.0) * mn1 * mn1 + 2.0);
  const double pressure = 1.0 + 2.0 * k / (k + 1.0) * (mn1 * mn1 - 1.0);
  const double expected = std::exp((k * std::log(density) - std::log(pressure)) / (k - 1.0));
  EXPECT_NEAR(start.stagnationPressureRatio, expected, 1e-3 * expected);
}

TEST(ConicalVelocityRatio, RoundTripsAndHypersonicForm) {
  for (float k : {1.1f, 1.4f, 1.67f}) {
    for (float M : {0.0f, 0.5f, 1.0f, 2.0f, 5.0f, 20.0f}) {
      const float V = velocityRatioFromMach(M, k);
      EXPECT_NEAR(machFromVelocityRatio(V, k), M, 2e-5f * std::max(M, 1.0f)) << k << " " << M;
      const float t = 1.0f / (1.0f + 0.5f * (k - 1.0f) * M * M);
      EXPECT_NEAR(machFromStagnationTemperatureRatio(t, k), M, 1e-5f * std::max(M, 1.0f));
    }
  }
  // V' = 1 - 2e-9 cannot be told from 1 in single precision; T/To can still say M = 10^4.
  EXPECT_NEAR(machFromStagnationTemperatureRatio(2.0f / (0.4f * 1e8f + 2.0f), 1.4f), 1e4f, 1.0f);
}

// The empirical fit of the first estimate puts its root within a few degrees of the shock.
TEST(ConicalShockResidual, RootNearTheShock) {
  for (float M1 : {2.0f, 3.0f}) {
    for (float cone : {5.0f, 10.0f, 20.0f, 30.0f}) {
      const float shock = solveConicalShockFromCone(M1, 1.4f, cone).shockAngle;
      const float d = kConicalRadiansPerDegree;
      const float below = conicalShockResidual(M1, 1.4f, (shock - 3.0f) * d, cone * d);
      const float above = conicalShockResidual(M1, 1.4f, (shock + 3.0f) * d, cone * d);
      EXPECT_LT(below * above, 0.0f) << M1 << " " << cone;
    }
  }
}

}  // namespace
}  // namespace ventaro
