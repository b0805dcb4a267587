#include "flow1d/mass_injection.hpp"

#include <cmath>
#include <limits>

#include "flow1d/branch_root.hpp"
#include "flow1d/extended_log.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/log_forms.hpp"

namespace ventaro {

namespace {

using logforms::kLargeX;
using logforms::log1pMinusX;
using logforms::MachPieces;
using logforms::machPieces;

constexpr float kLargestMach = std::numeric_limits<float>::max();

// Within this distance of M^2 = 1 the logarithms of Po/Po* and of the y = 0 entropy are
// formed from their parts beyond first order (the first-order parts cancel identically).
constexpr float kNearSonic = 0.5f;

// ln(Po/Po*) for y = 0: Po/Po* = (2 psi/(k+1))^(k/(k-1)) / ((1 + kx)/(k+1)). With
// gamma = (k-1)/(k+1) and beta = k/(k+1) the two logarithms are log1p(gamma e) and
// log1p(beta e), whose linear parts cancel (k/(k-1) gamma = beta): Po/Po* - 1 is of second
// order in e, and the Newton residual near Po/Po* = 1 needs it to full relative precision.
float lnStagnationPressurePerpendicular(float k, const MachPieces& p) {
  const float gamma = (k - 1.0f) / (k + 1.0f);
  const float beta = k / (k + 1.0f);
  if (std::fabs(p.e) < kNearSonic) {
    return k / (k - 1.0f) * log1pMinusX(gamma * p.e) - log1pMinusX(beta * p.e);
  }
  // ln((1 + kx)/(k+1)), in 1/x where x is large.
  const float lnImpulse =
      p.x <= kLargeX ? std::log1p(beta * p.e) : p.lnx + std::log((k + p.invx) / (k + 1.0f));
  return -k / (k - 1.0f) * p.lnT - lnImpulse;
}

// d ln(Po/Po*)/dM for y = 0: 2kM(M^2 - 1) / ((2 + (k-1)M^2)(1 + kM^2)), written in 1/M^2
// above M = 1 so that no power of M overflows.
float lnStagnationPressureSlope(float k, float M) {
  const float x = M * M;
  if (M <= 1.0f) return 2.0f * k * M * (x - 1.0f) / ((2.0f + (k - 1.0f) * x) * (1.0f + k * x));
  const float invx = (1.0f / M) / M;
  return 2.0f * k * (1.0f - invx) / (M * (2.0f * invx + k - 1.0f) * (invx + k));
}

// ln(w/w*) for y = 1: ln M + (k+1)/(2(k-1)) ln(T/T*), whose linear parts in e cancel at M = 1
// (where w/w* has its maximum, 1).
float lnMassFlowEqualVelocity(float k, float M) {
  const MachPieces p = machPieces(k, M);
  const float power = (k + 1.0f) / (2.0f * (k - 1.0f));
  if (std::fabs(p.e) < kNearSonic) {
    const float gamma = (k - 1.0f) / (k + 1.0f);
    return 0.5f * log1pMinusX(p.e) - power * log1pMinusX(gamma * p.e);
  }
  return 0.5f * p.lnx + power * p.lnT;
}

// ln L, L = Po/Po* at M = 0 for y = 0, as a pair: L = (k+1) ((2/(k+1))^(k/(k-1)), so with
// alpha = (k-1)/2 (exact) ln L = ln 2 - log1p(alpha)/(k-1).
extended::Pair lnStagnationPressureAtRest(float k) {
  return extended::add(extended::kLn2, extended::negate(extended::divide(
                                           extended::log1p((k - 1.0f) / 2.0f), k - 1.0f)));
}

// ln(Po/Po*) - ln L for y = 0 below M = 1: Po/Po* / L = psi^(k/(k-1))/(1 + kx), both
// logarithms of the size of x, so the difference from the value at M = 0 keeps its digits.
float lnStagnationPressureOverRest(float k, float M) {
  const float x = M * M;
  return k / (k - 1.0f) * std::log1p((k - 1.0f) / 2.0f * x) - std::log1p(k * x);
}

// ln W for a given ratio: log1p keeps the digits of a W just below 1.
float lnGiven(float W) {
  return W > 0.5f ? std::log1p(W - 1.0f) : std::log(W);
}

// The ratios both models share: T/T* and V/V* (V/V* = M*, the isentropic V/a*).
void shared(float k, float M, InjectionRatios& r) {
  const float x = M * M;
  if (x <= kLargeX) {
    r.temperatureRatio = (k + 1.0f) / (2.0f + (k - 1.0f) * x);
    r.velocityRatio = M * std::sqrt(r.temperatureRatio);
  } else {
    const float invx = (1.0f / M) / M;
    r.temperatureRatio = (k + 1.0f) * invx / (2.0f * invx + (k - 1.0f));
    r.velocityRatio = std::sqrt((k + 1.0f) / (2.0f * invx + (k - 1.0f)));
  }
}

// k^2 (1 - W^2) - 1 with error-free products and sums, accurate to about 1e-14 absolute. It is
// the leading coefficient of the quadratic in M^2 and vanishes at W = sqrt(k^2-1)/k, where the
// supersonic root goes off to infinity; near there the plain expression keeps no digits.
float massFlowLeadingCoefficient(float k, float W) {
  const float w2 = W * W;
  const float w2Error = std::fma(W, W, -w2);  // W^2 = w2 + w2Error exactly
  const float q = 1.0f - w2;
  const float qError = ((1.0f - q) - w2) - w2Error;  // 1 - W^2 = q + qError
  const float kk = k * k;
  const float kkError = std::fma(k, k, -kk);  // k^2 = kk + kkError exactly
  const float product = kk * q;
  const float productError = std::fma(kk, q, -product);
  // product is close to 1 where a is small, so product - 1 is exact there.
  return (product - 1.0f) + (productError + kk * qError + kkError * q);
}

}  // namespace

InjectionRatios injectionRelationsPerpendicular(float k, float M) {
  InjectionRatios r;
  shared(k, M, r);
  const float x = M * M;
  if (x <= kLargeX) {
    r.pressureRatio = (k + 1.0f) / (1.0f + k * x);
    r.massFlowRatio =
        M * std::sqrt(2.0f * (k + 1.0f) * (1.0f + (k - 1.0f) / 2.0f * x)) / (1.0f + k * x);
  } else {
    // Divided through by M^2: finite up to the largest M and tending to the limits
    // p/p* -> 0, w/w* -> sqrt(k^2-1)/k.
    const float invx = (1.0f / M) / M;
    r.pressureRatio = (k + 1.0f) * invx / (invx + k);
    r.massFlowRatio = std::sqrt(2.0f * (k + 1.0f) * (invx + (k - 1.0f) / 2.0f)) / (k + invx);
  }
  r.stagnationPressureRatio = logforms::expOrHuge(
      lnStagnationPressurePerpendicular(k, machPieces(k, M)), kInfiniteAreaRatio);
  return r;
}

InjectionRatios injectionRelationsEqualVelocity(float k, float M) {
  InjectionRatios r;
  shared(k, M, r);
  const MachPieces p = machPieces(k, M);
  r.pressureRatio = std::exp(k / (k - 1.0f) * p.lnT);
  r.massFlowRatio = std::exp(lnMassFlowEqualVelocity(k, M));
  r.stagnationPressureRatio = 1.0f;
  return r;
}

InjectionRatios injectionRelations(float k, float y, float M) {
  return y == 0.0f ? injectionRelationsPerpendicular(k, M) : injectionRelationsEqualVelocity(k, M);
}

float injectionEntropy(float k, float y, float M) {
  if (y != 0.0f) return 0.0f;
  const MachPieces p = machPieces(k, M);
  const float gamma = (k - 1.0f) / (k + 1.0f);
  const float beta = k / (k + 1.0f);
  // k ln(T/T*) + (1-k) ln(p/p*) = -k log1p(gamma e) + (k-1) log1p(beta e); the linear parts
  // cancel, leaving a maximum of 0 at M = 1 that the plain sum would bury in rounding.
  if (std::fabs(p.e) < kNearSonic) {
    return -k * log1pMinusX(gamma * p.e) + (k - 1.0f) * log1pMinusX(beta * p.e);
  }
  const float lnPressure =
      p.x <= kLargeX ? -std::log1p(beta * p.e) : -(p.lnx + std::log((k + p.invx) / (k + 1.0f)));
  return k * p.lnT + (1.0f - k) * lnPressure;
}

float injectionTemperatureRatioLimit(float k) {
  return (k + 1.0f) / 2.0f;
}

float injectionVelocityRatioLimit(float k) {
  return std::sqrt((k + 1.0f) / (k - 1.0f));
}

float injectionPressureRatioLimit(float k, float y) {
  if (y == 0.0f) return k + 1.0f;
  // ((k+1)/2)^(k/(k-1)) from its logarithm as a pair, so that the float is the rounding of
  // the exact bound.
  const extended::Pair ln =
      extended::divide(extended::multiply(extended::log1p((k - 1.0f) / 2.0f), k), k - 1.0f);
  return std::exp(ln.hi) * (1.0f + ln.lo);
}

float injectionStagnationPressureAtRest(float k) {
  const extended::Pair ln = lnStagnationPressureAtRest(k);
  return std::exp(ln.hi) * (1.0f + ln.lo);
}

float injectionMassFlowSupersonicThreshold(float k) {
  return std::sqrt(k * k - 1.0f) / k;
}

MachRoots injectionMachFromMassFlowRatio(float k, float y, float W) {
  MachRoots roots;
  if (!(W > 0.0f && W <= 1.0f)) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  // The maximum w/w* = 1 belongs to M = 1 alone, in either model.
  if (W == 1.0f) {
    roots.subsonic = roots.supersonic = 1.0f;
    roots.rootCount = 2;
    return roots;
  }

  if (y == 0.0f) {
    // W^2 (1 + kx)^2 = 2(k+1) x psi, x = M^2: a x^2 + b x + c = 0 with a = k^2(1 - W^2) - 1,
    // b = 2 + 2k(1 - W^2), c = -W^2, and a discriminant of exactly 4(k+1)^2 (1 - W^2). The
    // subsonic root, written 2W^2/(b + D), has no cancellation near the bounds; the
    // supersonic one, -(b + D)/(2a), exists while a < 0, i.e. W > sqrt(k^2-1)/k.
    const float oneMinusW2 = (1.0f - W) * (1.0f + W);
    const float b = 2.0f + 2.0f * k * oneMinusW2;
    const float D = 2.0f * (k + 1.0f) * std::sqrt(oneMinusW2);
    roots.subsonic = W * std::sqrt(2.0f / (b + D));
    const float a = massFlowLeadingCoefficient(k, W);
    if (a < 0.0f) {
      roots.supersonic = std::sqrt((b + D) / (-2.0f * a));
      roots.rootCount = 2;
    } else {
      roots.supersonic = kNoSupersonicInjection;
      roots.rootCount = 1;
    }
    return roots;
  }

  // y = 1: the fixed points of the relation written for M on each branch, from M = 0.5 and
  // M = 1.2, stopping when a step is below 0.00001. Near W = 1 both creep towards M = 1 by
  // ever smaller steps and stop short of the root, so each is finished on the residual
  // ln(w/w*) - ln W, which is monotone on its branch (w/w* rises to 1 at M = 1 and falls
  // beyond).
  const float lnW = lnGiven(W);
  const float power = (k + 1.0f) / (2.0f * (k - 1.0f));
  const float exponent = 2.0f * (k - 1.0f) / (k + 1.0f);
  const MachSolution sub = fixedPointIteration(
      0.5f,
      [=](float M) {
        return std::exp(lnW + power * std::log((2.0f + (k - 1.0f) * M * M) / (k + 1.0f)));
      },
      kDefaultTolerance, SolverStatus::noSolution);
  const MachSolution sup = fixedPointIteration(
      1.2f,
      [=](float M) {
        const float powered = std::exp(exponent * (std::log(M) - lnW));  // (M/W)^exponent
        return std::sqrt(((k + 1.0f) * powered - 2.0f) / (k - 1.0f));
      },
      kDefaultTolerance, SolverStatus::noSolution);
  const auto residual = [=](float M) { return lnMassFlowEqualVelocity(k, M) - lnW; };
  const auto subRoot = rootOnMonotoneBranch(residual, sub.M, 0.0f, 1.0f, true);
  const auto supRoot = rootOnMonotoneBranch(residual, sup.M, 1.0f, kLargestMach, false);
  roots.subsonicIterations = sub.iterations;
  roots.supersonicIterations = sup.iterations;
  if (!subRoot || !supRoot) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  roots.subsonic = *subRoot;
  roots.supersonic = *supRoot;
  roots.rootCount = 2;
  roots.status = (sub.status == SolverStatus::converged && sup.status == SolverStatus::converged)
                     ? SolverStatus::converged
                     : SolverStatus::roundingFloor;
  return roots;
}

MachSolution injectionMachFromTemperatureRatio(float k, float T) {
  if (!(T > 0.0f && T <= injectionTemperatureRatioLimit(k))) {
    return {0.0f, SolverStatus::noSolution, 0};
  }
  // M^2 = 2/(k-1) ((k+1)/(2T) - 1) = (k + 1 - 2T)/((k-1) T). k + 1 - 2T is formed as
  // k - (2T - 1), exact near the bound (both differences are of nearby floats), so the bound
  // gives exactly M = 0; the float bound (k+1)/2 may lie a rounding above the exact one,
  // which the clamp to 0 absorbs. Two roots keep a tiny T from overflowing the quotient.
  if (T == injectionTemperatureRatioLimit(k)) return {0.0f, SolverStatus::converged, 0};
  const float excess = k - (2.0f * T - 1.0f);
  if (!(excess > 0.0f)) return {0.0f, SolverStatus::converged, 0};
  return closedFormSolution(std::sqrt(excess / (k - 1.0f)) / std::sqrt(T));
}

MachSolution injectionMachFromVelocityRatio(float k, float V) {
  if (!(V >= 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  // M = V sqrt(2/((k+1) - (k-1)V^2)). The denominator vanishes at the limit V, so it is
  // formed from error-free products and sums: near the limit the plain form keeps no digits.
  const float km1 = k - 1.0f;
  const float kp1 = k + 1.0f;
  const float kp1Error = (k - (kp1 - 1.0f));  // k + 1 = kp1 + kp1Error (1 is a power of two)
  const float pv = km1 * V;
  const float pvError = std::fma(km1, V, -pv);
  const float denominator = std::fma(-pv, V, kp1) - pvError * V + kp1Error;
  if (!(denominator > 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  return closedFormSolution(V * std::sqrt(2.0f / denominator));
}

MachSolution injectionMachFromPressureRatio(float k, float y, float P) {
  if (!(P > 0.0f && P <= injectionPressureRatioLimit(k, y))) {
    return {0.0f, SolverStatus::noSolution, 0};
  }
  // The bound itself is M = 0 (its float may lie a rounding away from the exact value).
  if (P == injectionPressureRatioLimit(k, y)) return {0.0f, SolverStatus::converged, 0};
  if (y == 0.0f) {
    // M^2 = (k + 1 - P)/(kP); k + 1 - P formed as k - (P - 1) where it is small (exact there),
    // so the bound gives M = 0; two roots keep a tiny P from overflowing.
    const float excess = P >= 1.0f ? k - (P - 1.0f) : (k + 1.0f) - P;
    if (!(excess > 0.0f)) return {0.0f, SolverStatus::converged, 0};
    return closedFormSolution(std::sqrt(excess / k) / std::sqrt(P));
  }
  // y = 1: T/T* = P^((k-1)/k) and M^2 = 2/(k-1) ((k+1)/(2T) - 1), with
  // g = ln((k+1)/(2T)) = (k ln((k+1)/2) - (k-1) ln P)/k. Near the bound the two logarithms
  // nearly cancel and M^2 is proportional to their difference, so they are formed as pairs.
  const extended::Pair difference =
      extended::add(extended::multiply(extended::log1p((k - 1.0f) / 2.0f), k),
                    extended::negate(extended::multiply(extended::log(P), k - 1.0f)));
  const float g = (difference.hi + difference.lo) / k;
  if (!(g > 0.0f)) return {0.0f, SolverStatus::converged, 0};
  return closedFormSolution(std::sqrt(2.0f * std::expm1(g) / (k - 1.0f)));
}

MachRoots injectionMachFromStagnationPressureRatio(float k, float P) {
  MachRoots roots;
  if (!(P >= 1.0f) || !std::isfinite(P)) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  // Po/Po* has its minimum, 1, at M = 1 alone.
  if (P == 1.0f) {
    roots.subsonic = roots.supersonic = 1.0f;
    roots.rootCount = 2;
    return roots;
  }
  // Newton's method on ln(Po/Po*) - ln P, the relation in logarithmic form: the same roots,
  // a residual that is exact near P = 1 and finite for every P, and a slope
  // d ln(Po/Po*)/dM that needs no power of M. Where the estimates reach rounding noise (just
  // below Po/Po* at M = 0, where the slope vanishes with M; and at very large M) the shared
  // iteration stops at the rounding floor instead of cycling; each root is then finished on
  // the residual over its branch, where the relation is monotone.
  const float lnP = std::log1p(P - 1.0f);
  const auto residual = [=](float M) {
    return lnStagnationPressurePerpendicular(k, machPieces(k, M)) - lnP;
  };
  const float atRest = injectionStagnationPressureAtRest(k);
  // ln L - ln P as a pair: towards M = 0 the residual is ln(Po/Po* / L) + (ln L - ln P),
  // whose root there is set by the small difference of L and P; towards M = 1 it is the
  // residual above, whose root there is set by the small difference of P and 1.
  const extended::Pair restExcessPair =
      extended::add(lnStagnationPressureAtRest(k), extended::negate(extended::log(P)));
  const float restExcess = restExcessPair.hi + restExcessPair.lo;
  const auto subsonicResidual = [=](float M) {
    if (M * M > 1.0f - kNearSonic) return residual(M);
    return lnStagnationPressureOverRest(k, M) + restExcess;
  };

  // Supersonic: from M = 1.1, steps of at most 0.3 in ln M (a relative limit: the absolute
  // 0.3 needs thousands of passes to reach M ~ 100 and more than any cap beyond), kept above
  // M = 1.
  NewtonLimits supersonicLimits;
  supersonicLimits.tolerance = kDefaultTolerance;
  supersonicLimits.maxStep = 0.3f;
  supersonicLimits.floor = 0.0f;  // ln M > 0
  const MachSolution sup = newtonIteration(
      std::log(1.1f), [&](float u) { return residual(std::exp(u)); },
      [&](float u) {
        const float M = std::exp(u);
        return M * lnStagnationPressureSlope(k, M);
      },
      supersonicLimits);
  const auto supRoot = rootOnMonotoneBranch(residual, std::exp(sup.M), 1.0f, kLargestMach, true);
  roots.supersonicIterations = sup.iterations;
  if (!supRoot) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  roots.supersonic = *supRoot;
  roots.rootCount = 2;
  bool atFloor = sup.status != SolverStatus::converged;

  if (P == atRest) {
    roots.subsonic = 0.0f;  // the bound as the program gives it is M = 0
  } else if (!(restExcess > 0.0f)) {
    roots.subsonic = kNoSubsonicInjection;
    roots.rootCount = 1;
  } else {
    // Subsonic: from M = 0.9, steps of at most 0.3, above M = 0; an estimate that leaves the
    // branch (M >= 1) has no residual there and ends the iteration for the finish.
    NewtonLimits subsonicLimits;
    subsonicLimits.maxStep = 0.3f;
    subsonicLimits.floor = 0.0f;
    const MachSolution sub = newtonIteration(
        0.9f,
        [&](float M) {
          return M < 1.0f ? subsonicResidual(M) : std::numeric_limits<float>::quiet_NaN();
        },
        [&](float M) { return lnStagnationPressureSlope(k, M); }, subsonicLimits);
    const auto subRoot = rootOnMonotoneBranch(subsonicResidual, sub.M, 0.0f, 1.0f, false);
    roots.subsonicIterations = sub.iterations;
    if (!subRoot) {
      roots.status = SolverStatus::noSolution;
      return roots;
    }
    roots.subsonic = *subRoot;
    atFloor = atFloor || sub.status != SolverStatus::converged;
  }
  roots.status = atFloor ? SolverStatus::roundingFloor : SolverStatus::converged;
  return roots;
}

}  // namespace ventaro
