#pragma once

// Numerical pieces shared by the Fanno, Rayleigh and isothermal models: the number that stands
// for an infinite ratio, the remainder of the logarithm beyond its linear term (the functions of
// these models reach 0 or an extremum at their reference state, where the terms of the closed
// forms cancel), exact sums and products of two singles (for closed-form inverses whose
// denominators vanish at a limit of the given value), the Mach numbers of a low/high pair, and
// the finish of an iterated root on the branch it belongs to. Pure, single precision.

#include <cmath>
#include <initializer_list>
#include <limits>

#include "flow1d/solver.hpp"

namespace ventaro {

// Stands for an infinite ratio: the value of a function at M = 0 that grows without bound
// there, and of any function whose value lies past the largest single.
inline constexpr float kInfiniteRatio = 9.9e37f;

// A value that overflowed single precision is shown as the program's infinity.
inline float finiteRatio(float value) {
  if (std::isinf(value)) return value > 0.0f ? kInfiniteRatio : -kInfiniteRatio;
  return value;
}

// log(1 + x) - x to full relative precision. Near x = 0 the two terms cancel to about -x^2/2.
// With s = x/(2 + x), log(1 + x) = 2 atanh(s) = 2(s + s^3/3 + s^5/5 + ...) and x = 2s/(1 - s),
// so log(1 + x) - x = -2s^2/(1 - s) + 2(s^3/3 + s^5/5 + ...): the first term carries the sum
// and nothing cancels. For |x| < 0.5, |s| < 1/3 and eleven odd terms reach single precision.
inline float log1pMinusX(float x) {
  if (!(std::fabs(x) < 0.5f)) return std::log1p(x) - x;
  const float s = x / (2.0f + x);
  const float s2 = s * s;
  float series = 1.0f / 23.0f;
  for (int n = 21; n >= 3; n -= 2) series = 1.0f / static_cast<float>(n) + s2 * series;
  return -2.0f * s2 / (1.0f - s) + 2.0f * s * s2 * series;
}

// M^2 - 1 with a single rounding: the distance from the sonic state in the forms below.
inline float sonicExcess(float M) {
  return std::fma(M, M, -1.0f);
}

// ln((2 + (k-1)M^2)/(k+1)), the logarithm of the static-temperature ratio T*/T of the sonic
// state that Fanno and Rayleigh flows share with isentropic flow, written as
// log1p(beta (M^2 - 1)) with beta = (k-1)/(k+1) so that it keeps its digits near M = 1. Past
// M = 1E+18, M^2 nears overflow and the factor M^2 is taken out of the logarithm.
inline float logScaledStagnationTemperature(float k, float M) {
  const float beta = (k - 1.0f) / (k + 1.0f);
  if (M <= 1e18f) return std::log1p(beta * sonicExcess(M));
  return 2.0f * std::log(M) + std::log(beta + 2.0f / (k + 1.0f) / M / M);
}

// A sum hi + lo held in two singles (|lo| at most half a unit of hi's last place): enough to
// form a difference that cancels at a limit (k + 1 - 2T at T = (k+1)/2, say) without losing
// the digits the given value still carries.
struct FloatPair {
  float hi = 0.0f;
  float lo = 0.0f;
};

// a + b exactly (Knuth's two-sum).
inline FloatPair twoSum(float a, float b) {
  const float s = a + b;
  const float bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a * b exactly; the fused multiply-add gives the rounding error of the product.
inline FloatPair twoProduct(float a, float b) {
  const float p = a * b;
  return {p, std::fma(a, b, -p)};
}

// (a.hi + a.lo) * (b.hi + b.lo), to about twice single precision.
inline FloatPair pairProduct(FloatPair a, FloatPair b) {
  FloatPair p = twoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return p;
}

// a - b rounded once more to a single. Where a and b nearly cancel, a.hi - b.hi is exact and the
// low parts carry what a single product or sum would have lost.
inline float pairDifference(FloatPair a, FloatPair b) {
  return (a.hi - b.hi) + (a.lo - b.lo);
}

// The Mach numbers of a given value that has a low-Mach and a high-Mach solution (Rayleigh and
// isothermal flow), either of which may be absent.
struct MachPair {
  float low = 0.0f;
  float high = 0.0f;
  bool hasLow = false;
  bool hasHigh = false;
  SolverStatus status = SolverStatus::converged;
  int lowIterations = 0;  // passes of the iteration (0 for the closed forms)
  int highIterations = 0;
};

// The end of an iterated root: where it settled and whether the residual changes sign there.
struct BranchRoot {
  float M = 0.0f;
  bool bracketed = false;
};

// Finishes an iterated root M on the residual of its forward relation, on the branch [lo, hi]
// over which the residual changes sign once. The iteration may have stopped on a short step
// while still far from the root (linear convergence near a double root, rounding noise, a step
// halved at a floor); first the root is looked for close to M (polishRoot), and if the residual
// does not change sign beside the answer there, over the whole branch.
template <typename Residual>
BranchRoot settleOnBranch(Residual residual, float M, float lo, float hi) {
  const auto changesSignBeside = [&residual, lo, hi](float x) {
    const float f = residual(x);
    if (f == 0.0f) return true;
    if (!std::isfinite(f)) return false;
    for (const float neighbour : {std::nextafter(x, lo), std::nextafter(x, hi)}) {
      const float g = residual(neighbour);
      if (neighbour != x && (g == 0.0f || (g < 0.0f) != (f < 0.0f))) return true;
    }
    return false;
  };
  if (!(M >= lo)) M = lo;  // also catches a NaN estimate
  if (M > hi) M = hi;
  const float polished = polishRoot(residual, M, lo, hi);
  if (changesSignBeside(polished)) return {polished, true};
  const float fLo = residual(lo);
  const float fHi = residual(hi);
  if (std::isnan(fLo) || std::isnan(fHi) || (fLo < 0.0f) == (fHi < 0.0f)) return {polished, false};
  const float refined = refineBracketedRoot(residual, lo, hi);
  return {refined, changesSignBeside(refined)};
}

// The status of an iterated root after its finish: a root bracketed by the finish is right to
// single precision, whatever stopped the iteration; the iteration's own status says whether
// its stopping rule was met.
inline SolverStatus settledStatus(SolverStatus iteration, bool bracketed) {
  if (!bracketed) return iteration;
  return iteration == SolverStatus::converged ? SolverStatus::converged
                                              : SolverStatus::roundingFloor;
}

// The worse of two statuses, for a result made of two roots.
inline SolverStatus worseStatus(SolverStatus a, SolverStatus b) {
  if (!isSolved(a)) return a;
  if (!isSolved(b)) return b;
  return a == SolverStatus::converged ? b : a;
}

}  // namespace ventaro
