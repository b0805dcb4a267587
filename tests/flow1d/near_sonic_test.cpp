// The two-branch isentropic inverses near M = 1, where the fixed-point iterations creep,
// checked against roots found independently by bisecting the relation in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow1d/isentropic.hpp"

namespace ventaro {
namespace {

// A/A* in double precision.
double areaRatio(double M, double k) {
  return std::pow((2.0 + (k - 1.0) * M * M) / (k + 1.0), (k + 1.0) / (2.0 * (k - 1.0))) / M;
}

// The root of A/A*(M) = X on one branch, by bisection in double precision.
double areaRoot(double X, double k, bool supersonic) {
  double lo = supersonic ? 1.0 : 1e-30;
  double hi = supersonic ? 1e6 : 1.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    const bool above = areaRatio(mid, k) > X;
    // A/A* falls toward 1 on the subsonic branch and rises beyond it.
    if (above != supersonic)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

// One unit of the fifth significant digit of a value.
double fifthDigit(double value) {
  return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 4.0);
}

class NearSonicRoots : public ::testing::TestWithParam<float> {};

// Over |M - 1| from 1E-4 to 0.1 on both branches the roots are right to one unit of the fifth
// significant digit, for the area ratio and for the mass-flow function Wmax/W of the same
// state.
TEST_P(NearSonicRoots, AreaRatioAndMassFlowRightToTheFifthDigit) {
  const float k = GetParam();
  const float Rg = 53.34f / 32.174f;
  const float maximum = isentropicMassFlowPoMaximum(k, Rg);
  for (double offset = 1e-4; offset <= 0.1; offset *= 1.3) {
    for (double M : {1.0 - offset, 1.0 + offset}) {
      const float X = static_cast<float>(areaRatio(M, k));
      if (!(X > 1.0f)) continue;
      const bool supersonic = M > 1.0;
      const double exact = areaRoot(static_cast<double>(X), k, supersonic);
      const MachRoots roots = isentropicMachFromAreaRatio(X, k);
      ASSERT_TRUE(isSolved(roots.status)) << X;
      const float found = supersonic ? roots.supersonic : roots.subsonic;
      EXPECT_NEAR(found, exact, fifthDigit(exact)) << "A/A* = " << X << " k = " << k;

      const float W = static_cast<float>(maximum / static_cast<double>(X));
      const double exactW =
          areaRoot(static_cast<double>(maximum) / static_cast<double>(W), k, supersonic);
      const MachRoots flow = isentropicMachFromMassFlowPo(W, k, Rg);
      ASSERT_TRUE(isSolved(flow.status)) << W;
      const float foundW = supersonic ? flow.supersonic : flow.subsonic;
      EXPECT_NEAR(foundW, exactW, fifthDigit(exactW)) << "W = " << W << " k = " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Gases, NearSonicRoots,
                         ::testing::Values(1.001f, 1.01f, 1.1f, 1.3f, 1.4f, 1.67f),
                         [](const auto& info) {
                           std::string name = std::to_string(info.param);
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return "k" + name;
                         });

// The figures that showed the early stop.
TEST(NearSonicRoots, QuotedFigures) {
  const MachRoots a = isentropicMachFromAreaRatio(1.00001f, 1.4f);
  EXPECT_NEAR(a.subsonic, 0.99654f, 0.00001f);
  EXPECT_NEAR(a.supersonic, 1.00347f, 0.00001f);
  const MachRoots b = isentropicMachFromAreaRatio(1.0001f, 1.4f);
  EXPECT_NEAR(b.subsonic, 0.98908f, 0.00001f);
  EXPECT_NEAR(b.supersonic, 1.01099f, 0.00001f);
  const MachRoots w = isentropicMachFromMassFlowPo(0.5317f, 1.4f, 53.34f / 32.174f);
  EXPECT_NEAR(w.subsonic, 0.98523f, 0.00001f);
  EXPECT_NEAR(w.supersonic, 1.014896f, 0.00001f);
}

// The smallest flows have a supersonic root far out and a subsonic one near rest; both are
// finite, where the iteration's powers left single precision.
TEST(NearSonicRoots, TinyMassFlowHasFiniteRoots) {
  const float Rg = 53.34f / 32.174f;
  for (float W : {1e-30f, 2.7e-39f, 1e-44f}) {
    const MachRoots roots = isentropicMachFromMassFlowPo(W, 1.4f, Rg);
    ASSERT_TRUE(isSolved(roots.status)) << W;
    EXPECT_TRUE(std::isfinite(roots.supersonic)) << W;
    EXPECT_GT(roots.supersonic, 1.0f) << W;
    EXPECT_GE(roots.subsonic, 0.0f) << W;
    EXPECT_LT(roots.subsonic, 1.0f) << W;
  }
}

}  // namespace
}  // namespace ventaro
