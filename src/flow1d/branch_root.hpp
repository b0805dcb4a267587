#pragma once

// The finish of an inverse solver whose relation is monotone on a branch of Mach numbers:
// from the estimate an iteration left, step outwards until the residual changes sign, then
// narrow that bracket to neighbouring floats (refineBracketedRoot). Where the residual keeps
// one sign up to the end of the branch the branch holds no root that single precision can
// reach, and none is returned. Pure and always ends.

#include <cmath>
#include <optional>

#include "flow1d/solver.hpp"

namespace ventaro {

// residual(M) is monotone on [lo, hi] (0 <= lo < hi, either end may give an infinite
// residual, as at a pole of the relation); `increasing` tells its direction. `estimate` is
// any point of the branch (one outside is moved to the nearer end).
template <typename Residual>
std::optional<float> rootOnMonotoneBranch(Residual residual, float estimate, float lo, float hi,
                                          bool increasing) {
  if (!(lo < hi)) return std::nullopt;
  float start = estimate;
  if (!std::isfinite(start) || !(start > lo)) start = lo > 0.0f ? lo : hi * 0.5f;
  if (start > hi) start = hi;
  if (!(start > 0.0f)) start = std::fmin(hi, 1e-30f);
  float a = start;
  float ra = residual(a);
  if (ra == 0.0f) return a;
  if (std::isnan(ra)) return std::nullopt;
  const bool rightward = (ra < 0.0f) == increasing;
  // Widen a relative step by four each time: from a millionth of the estimate to the end of
  // the branch in at most a few dozen evaluations.
  float step = 1e-6f;
  for (int pass = 0; pass < 200; ++pass) {
    float b = rightward ? start * (1.0f + step) : start / (1.0f + step);
    if (rightward ? !(b < hi) : !(b > lo)) b = rightward ? hi : lo;
    const float rb = residual(b);
    if (rb == 0.0f) return b;
    const bool atEnd = b == (rightward ? hi : lo);
    // A point without a value (outside the relation's range) is stepped over.
    if (!std::isnan(rb)) {
      if ((rb < 0.0f) != (ra < 0.0f)) {
        return rightward ? refineBracketedRoot(residual, a, b)
                         : refineBracketedRoot(residual, b, a);
      }
      a = b;
      ra = rb;
    }
    if (atEnd) return std::nullopt;
    step *= 4.0f;
  }
  return std::nullopt;
}

}  // namespace ventaro
