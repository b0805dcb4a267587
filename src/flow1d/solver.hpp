#pragma once

// The iteration pieces every model's inverse solvers share: how a solver ends, the Mach
// number(s) it gives, the fixed-point iteration from a start value, the damped Newton
// iteration, and the bracketed finish on the residual of the forward relation that makes an
// answer right to single precision where a slowly creeping iteration stopped early.
// Everything here is pure, in single precision, and always ends.

#include <cmath>
#include <limits>

namespace ventaro {

// Stopping tolerance of the iterative solvers: successive Mach numbers differ by at most this.
inline constexpr float kDefaultTolerance = 0.00001f;

// Passes allowed to any one iteration. Every iteration that converges in single precision
// finishes far below this; the cap exists only so that no input can hang the program.
inline constexpr int kIterationCap = 100000;

// How a solver ended.
// - `converged`: the stopping rule was met.
// - `roundingFloor`: the estimates stopped improving at the resolution of single precision
//   before the stopping rule was met; the answer is as good as single precision allows.
// - `noSolution`: a bad argument (outside the relation's range, or a round-off that leaves no
//   real root).
// - `exceedsMaximum`: a value above the largest the relation takes (a choked mass flow).
// - `iterationCapReached`: the iteration did not settle within the cap (the Mach number
//   returned is the last estimate).
enum class SolverStatus {
  converged,
  roundingFloor,
  noSolution,
  exceedsMaximum,
  iterationCapReached
};

// The answer can be shown.
constexpr bool isSolved(SolverStatus status) {
  return status == SolverStatus::converged || status == SolverStatus::roundingFloor;
}

// One Mach number from an inverse.
struct MachSolution {
  float M = 0.0f;
  SolverStatus status = SolverStatus::converged;
  int iterations = 0;  // 0 for the closed forms
};

// Subsonic and supersonic Mach numbers of a two-branch inverse. `rootCount` is 2 unless only
// the subsonic root exists (impulse ratio at or above its limit), in which case supersonic = 0.
struct MachRoots {
  float subsonic = 0.0f;
  float supersonic = 0.0f;
  int rootCount = 0;
  SolverStatus status = SolverStatus::converged;
  int subsonicIterations = 0;
  int supersonicIterations = 0;
};

// A closed-form answer: a value that is not a finite number has no solution.
inline MachSolution closedFormSolution(float M) {
  if (!std::isfinite(M)) return {0.0f, SolverStatus::noSolution, 0};
  return {M, SolverStatus::converged, 0};
}

// Fixed-point iteration M' = step(M) from `start`, stopping when a step moves M by at most
// `tolerance`; the answer is the last M'. A step without a real value (returned as NaN) ends
// the run with `noRealStep`; so does one that leaves single precision.
template <typename Step>
MachSolution fixedPointIteration(float start, Step step, float tolerance, SolverStatus noRealStep,
                                 int cap = kIterationCap) {
  float M = start;
  for (int pass = 1; pass <= cap; ++pass) {
    const float next = step(M);
    if (!std::isfinite(next)) return {M, noRealStep, pass};
    if (!(std::fabs(next - M) > tolerance)) return {next, SolverStatus::converged, pass};
    M = next;
  }
  return {M, SolverStatus::iterationCapReached, cap};
}

// Options of the damped Newton iteration.
struct NewtonLimits {
  float tolerance = kDefaultTolerance;
  // The step is judged relative to M (|dM| <= tolerance * M) instead of absolutely.
  bool relativeStep = false;
  // A step longer than this is cut to it (0: no limit).
  float maxStep = 0.0f;
  // The estimate stays above this floor: a step that would reach it goes halfway there.
  float floor = -std::numeric_limits<float>::infinity();
  int cap = kIterationCap;
};

// Newton's method on residual(M) = 0 with its derivative slope(M), from `start`. Ends when a
// step is within the tolerance (`converged`); when the residual is exactly zero; or when the
// estimates have reached rounding noise (a residual that changed sign without a shorter step,
// or a step that no longer moves M), which reports `roundingFloor`. A slope of zero or a
// non-finite value ends it with `noSolution`.
template <typename Residual, typename Slope>
MachSolution newtonIteration(float start, Residual residual, Slope slope,
                             const NewtonLimits& limits = {}) {
  float M = start;
  float previousF = 0.0f;
  float previousStep = 0.0f;
  for (int pass = 1; pass <= limits.cap; ++pass) {
    const float f = residual(M);
    if (f == 0.0f) return {M, SolverStatus::converged, pass};
    const float d = slope(M);
    float step = -f / d;
    if (!std::isfinite(f) || !std::isfinite(step)) return {M, SolverStatus::noSolution, pass};
    if (limits.maxStep > 0.0f && std::fabs(step) > limits.maxStep)
      step = std::copysign(limits.maxStep, step);
    float next = M + step;
    if (!(next > limits.floor)) next = limits.floor + (M - limits.floor) / 2.0f;
    step = next - M;
    const float scale = limits.relativeStep ? std::fabs(next) : 1.0f;
    if (!(std::fabs(step) > limits.tolerance * scale)) return {next, SolverStatus::converged, pass};
    if (next == M) return {M, SolverStatus::roundingFloor, pass};
    // From a good start the estimates close on the root with shrinking steps. A step that
    // overshoots (the residual changed sign) without being shorter than the one before is
    // rounding noise in the residual: the root lies between the last two estimates.
    if (pass > 1 && (f < 0.0f) != (previousF < 0.0f) &&
        std::fabs(step) >= std::fabs(previousStep)) {
      return {next, SolverStatus::roundingFloor, pass};
    }
    previousF = f;
    previousStep = step;
    M = next;
  }
  return {M, SolverStatus::iterationCapReached, limits.cap};
}

// Bisection with the Illinois false-position step on [lo, hi], where residual(lo) and
// residual(hi) have opposite signs (or one is zero). Ends when the two ends are neighbouring
// floats or a residual is exactly zero, and gives the end with the smaller residual. At most
// a few hundred passes: every pass at least halves the bracket once in three.
template <typename Residual>
float refineBracketedRoot(Residual residual, float lo, float hi) {
  float flo = residual(lo);
  float fhi = residual(hi);
  if (flo == 0.0f) return lo;
  if (fhi == 0.0f) return hi;
  int side = 0;
  for (int pass = 0; pass < 400; ++pass) {
    const float mid = lo + (hi - lo) / 2.0f;
    if (!(mid > lo && mid < hi)) break;
    // False position, kept well inside the bracket; every third pass bisects.
    float x = mid;
    if (pass % 3 != 2 && std::isfinite(flo) && std::isfinite(fhi) && flo != fhi) {
      const float t = flo / (flo - fhi);
      if (t > 0.01f && t < 0.99f) x = lo + t * (hi - lo);
      if (!(x > lo && x < hi)) x = mid;
    }
    const float fx = residual(x);
    if (fx == 0.0f) return x;
    if (!std::isfinite(fx)) {
      // Outside the relation's range from this side: move the end that has no value.
      if (!std::isfinite(flo)) {
        lo = x;
      } else {
        hi = x;
      }
      continue;
    }
    if ((fx < 0.0f) == (flo < 0.0f)) {
      lo = x;
      flo = fx;
      if (side == -1) fhi /= 2.0f;  // Illinois: halve the stale end's weight
      side = -1;
    } else {
      hi = x;
      fhi = fx;
      if (side == 1) flo /= 2.0f;
      side = 1;
    }
  }
  const float rlo = std::fabs(residual(lo));
  const float rhi = std::fabs(residual(hi));
  return rlo <= rhi ? lo : hi;
}

// Finishes an iterated root on the residual of the forward relation: looks for a sign change
// of residual within a widening interval around M (kept inside [lo, hi], the branch the root
// belongs to) and narrows it to single precision. Where no sign change is found (a root at a
// tangency, or rounding noise larger than the remaining error) M is returned unchanged.
template <typename Residual>
float polishRoot(Residual residual, float M, float lo, float hi) {
  if (!std::isfinite(M)) return M;
  const float f = residual(M);
  if (f == 0.0f || !std::isfinite(f)) return M;
  for (float width = 1e-6f; width <= 1024.0f; width *= 4.0f) {
    const float a = std::fmax(lo, M - width * std::fmax(std::fabs(M), 1e-30f));
    const float b = std::fmin(hi, M + width * std::fmax(std::fabs(M), 1e-30f));
    const float fa = residual(a);
    const float fb = residual(b);
    if (std::isfinite(fa) && (fa < 0.0f) != (f < 0.0f)) return refineBracketedRoot(residual, a, M);
    if (std::isfinite(fb) && (fb < 0.0f) != (f < 0.0f)) return refineBracketedRoot(residual, M, b);
    if (a <= lo && b >= hi) break;
  }
  return M;
}

}  // namespace ventaro
