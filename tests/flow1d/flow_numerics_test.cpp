#include "flow1d/flow_numerics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ventaro {
namespace {

// log(1 + x) - x keeps its relative precision where the two terms cancel, on both sides of the
// switch to the direct form.
TEST(LogRemainder, FullRelativePrecision) {
  for (float x :
       {1e-30f, 1e-7f, -1e-4f, 0.01f, -0.3f, 0.4999f, -0.4999f, 0.5f, -0.5f, 3.0f, -0.999f, 1e6f}) {
    const double exact = std::log1p(static_cast<double>(x)) - static_cast<double>(x);
    EXPECT_NEAR(log1pMinusX(x), exact, 4e-7 * std::fabs(exact)) << x;
  }
}

TEST(FloatPair, DifferenceKeepsWhatASingleLoses) {
  // (1 + 2^-20)^2 - 1 - 2^-19 = 2^-40, lost entirely by a single product.
  const float a = 1.0f + std::ldexp(1.0f, -20);
  const float difference = pairDifference(twoProduct(a, a), twoSum(1.0f, std::ldexp(1.0f, -19)));
  EXPECT_EQ(difference, std::ldexp(1.0f, -40));
  EXPECT_EQ(a * a - (1.0f + std::ldexp(1.0f, -19)), 0.0f);
}

TEST(FiniteRatio, OnlyOverflowIsReplaced) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(finiteRatio(inf), kInfiniteRatio);
  EXPECT_EQ(finiteRatio(-inf), -kInfiniteRatio);
  EXPECT_EQ(finiteRatio(3e38f), 3e38f);
}

// An iteration that stopped far from its root (a step halved at a floor, say) is finished on
// its branch; a residual that does not change sign on the branch is not a root.
TEST(SettleOnBranch, FinishesAnEstimateFarFromItsRoot) {
  const auto residual = [](float M) { return M * M - 2.0f; };
  for (float estimate : {1.41f, 9.0f, 0.0f, 1e-20f}) {
    const BranchRoot root = settleOnBranch(residual, estimate, 0.0f, 10.0f);
    EXPECT_TRUE(root.bracketed) << estimate;
    EXPECT_NEAR(root.M, std::sqrt(2.0f), 2e-7f) << estimate;
  }
  const BranchRoot none = settleOnBranch(residual, 3.0f, 2.0f, 10.0f);
  EXPECT_FALSE(none.bracketed);
  EXPECT_EQ(settledStatus(SolverStatus::iterationCapReached, true), SolverStatus::roundingFloor);
  EXPECT_EQ(settledStatus(SolverStatus::converged, true), SolverStatus::converged);
  EXPECT_EQ(settledStatus(SolverStatus::noSolution, false), SolverStatus::noSolution);
}

}  // namespace
}  // namespace ventaro
