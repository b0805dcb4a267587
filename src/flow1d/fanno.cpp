#include "flow1d/fanno.hpp"

#include <cmath>
#include <limits>

namespace ventaro {

namespace {

constexpr float kLargestSingle = std::numeric_limits<float>::max();

// Within |M^2 - 1| < kNearSonic the functions that vanish or have their extremum at M = 1 are
// summed from the remainders of their logarithms (log1pMinusX), because there the terms of the
// closed forms cancel.
constexpr float kNearSonic = 0.5f;

// ln(D/(k+1)), D = 2 + (k-1)M^2.
float logScaledD(float k, float M) {
  return logScaledStagnationTemperature(k, M);
}

// 4fLmax/D at M >= 0, or infinity where it exceeds the largest single.
float frictionLength(float k, float M) {
  if (M == 0.0f) return std::numeric_limits<float>::infinity();
  const float u = sonicExcess(M);
  if (M > 1.0f) {
    // Supersonic, where 4fLmax/D has flattened toward Flim: the limit less what the flow
    // still lacks of it,
    //   Flim - 4fLmax/D = (k+1)/(2k) log1p(2/((k-1)M^2)) - 1/(kM^2),
    // which keeps its digits there (and loses at most one to the subtraction while the lack
    // is at most half the limit).
    const float w = 1.0f / M / M;
    const float lack = (k + 1.0f) / (2.0f * k) * std::log1p(2.0f * w / (k - 1.0f)) - w / k;
    const float limit = fannoFrictionLimit(k);
    if (lack <= limit / 2.0f) return limit - lack;
  }
  if (M > 1.0f || std::fabs(u) < kNearSonic) {
    // With u = M^2 - 1 and z = 2u/D: ln((k+1)M^2/D) = log1p(z), (1 - M^2)/(kM^2) = -u/(kM^2),
    // and the terms linear in u cancel, leaving
    //   (k+1)/(2k) (log1p(z) - z) + 2u^2 / (k(k+1)(1 + beta u)(1 + u)),
    // two terms of opposite sign in a ratio of about 1 to 2 near M = 1. As written the
    // relation is 3.5 % off at M = 0.999 and negative at 0.9999.
    const float beta = (k - 1.0f) / (k + 1.0f);
    const float z = 2.0f * u / (2.0f + (k - 1.0f) * M * M);
    return (k + 1.0f) / (2.0f * k) * log1pMinusX(z) +
           2.0f * u * u / (k * (k + 1.0f) * (1.0f + beta * u) * (1.0f + u));
  }
  // Subsonic: (k+1)/(2k) ln((k+1)M^2/D) + (1 - M^2)/(kM^2), the second term as 1/(kM)/M - 1/k
  // so that it overflows only where 4fLmax/D does.
  return (k + 1.0f) / (2.0f * k) * (2.0f * std::log(M) - logScaledD(k, M)) +
         (1.0f / (k * M) / M - 1.0f / k);
}

// ln(Po/Po*) = e ln(D/(k+1)) - ln M, e = (k+1)/(2(k-1)), at M > 0. Near M = 1 the linear parts
// of the two logarithms cancel exactly (e beta = 1/2) and only their remainders are summed.
float logStagnationPressureRatio(float k, float M) {
  const float e = (k + 1.0f) / (2.0f * (k - 1.0f));
  const float u = sonicExcess(M);
  if (std::fabs(u) < kNearSonic) {
    const float beta = (k - 1.0f) / (k + 1.0f);
    return e * log1pMinusX(beta * u) - 0.5f * log1pMinusX(u);
  }
  return e * logScaledD(k, M) - std::log(M);
}

// Po/Po* = (D/(k+1))^e / M at M > 0, infinity where it exceeds the largest single. The power
// as written (squared, then rooted) overflows long before the ratio does (at M = 1E+04 for
// k = 1.4, M = 50 for k = 1.1). Near M = 1 it comes from its logarithm's remainders; while
// ln(D/(k+1)) < 1 from that logarithm (the power of a rounded base near 1 magnifies its
// rounding e-fold, a thousandfold for k = 1.001); beyond, as h (h/M) with h the half power,
// which overflows only where the ratio does.
float stagnationPressureRatio(float k, float M) {
  if (std::fabs(sonicExcess(M)) < kNearSonic) return std::exp(logStagnationPressureRatio(k, M));
  const float e = (k + 1.0f) / (2.0f * (k - 1.0f));
  const float logD = logScaledD(k, M);
  if (logD < 1.0f || M > 1e18f) {
    const float logPower = e * logD;
    if (logPower < 80.0f) return std::exp(logPower) / M;
    return std::exp(logPower - std::log(M));
  }
  const float half = std::pow((2.0f + (k - 1.0f) * M * M) / (k + 1.0f), e / 2.0f);
  return half * (half / M);
}

// (s - s*)/cv = (k+1)/2 ln(T/T*) + (k-1) ln M at M > 0, with T/T* = (k+1)/D; near M = 1 from
// the remainders of the logarithms, whose linear parts cancel.
float entropyChange(float k, float M) {
  const float u = sonicExcess(M);
  if (std::fabs(u) < kNearSonic) {
    const float beta = (k - 1.0f) / (k + 1.0f);
    return -(k + 1.0f) / 2.0f * log1pMinusX(beta * u) + (k - 1.0f) / 2.0f * log1pMinusX(u);
  }
  return -(k + 1.0f) / 2.0f * logScaledD(k, M) + (k - 1.0f) * std::log(M);
}

// The residual of Po/Po*(M) = P for the inverse solver. Near M = 1 it is formed as
// (Po/Po* - 1) - (P - 1), where Po/Po* - 1 is about (M - 1)^2 and would otherwise drown in the
// rounding of Po/Po* (P = 1.00001 then stops three digits short).
float stagnationPressureResidual(float k, float M, float P) {
  const float logRatio = logStagnationPressureRatio(k, M);
  if (std::fabs(sonicExcess(M)) < kNearSonic) return std::expm1(logRatio) - (P - 1.0f);
  return std::exp(logRatio) - P;
}

}  // namespace

float fannoFrictionLimit(float k) {
  return (k + 1.0f) / (2.0f * k) * std::log((k + 1.0f) / (k - 1.0f)) - 1.0f / k;
}

float fannoVelocityLimit(float k) {
  return std::sqrt((k + 1.0f) / (k - 1.0f));
}

float fannoTemperatureLimit(float k) {
  return (k + 1.0f) / 2.0f;
}

FannoFunctions fannoRelations(float k, float M) {
  FannoFunctions f;
  if (M == 0.0f) {
    // Stagnant gas: pressure, density, stagnation pressure and friction length relative to the
    // sonic state are infinite, the entropy infinitely below it.
    f.pressureRatio = kInfiniteRatio;
    f.velocityRatio = 0.0f;
    f.densityRatio = kInfiniteRatio;
    f.temperatureRatio = (k + 1.0f) / 2.0f;
    f.stagnationPressureRatio = kInfiniteRatio;
    f.frictionLength = kInfiniteRatio;
    f.entropy = kInfiniteRatio;
    return f;
  }
  if (M < 1.0f) {
    const float D = 2.0f + (k - 1.0f) * M * M;
    const float root = std::sqrt((k + 1.0f) / D);
    f.velocityRatio = M * root;
    f.pressureRatio = root / M;
    f.temperatureRatio = (k + 1.0f) / D;
  } else {
    // D/M^2 in place of D, so that no square of a large M overflows: V/V* tends to its limit,
    // p/p* and T/T* fall as 1/M^2.
    const float scaledD = 2.0f / M / M + (k - 1.0f);
    f.velocityRatio = std::sqrt((k + 1.0f) / scaledD);
    f.pressureRatio = f.velocityRatio / M / M;
    f.temperatureRatio = (k + 1.0f) / scaledD / M / M;
  }
  f.densityRatio = finiteRatio(1.0f / f.velocityRatio);
  f.pressureRatio = finiteRatio(f.pressureRatio);
  f.stagnationPressureRatio = finiteRatio(stagnationPressureRatio(k, M));
  f.frictionLength = finiteRatio(frictionLength(k, M));
  f.entropy = finiteRatio(entropyChange(k, M));
  return f;
}

MachSolution fannoMachFromPressureRatio(float k, float pressureRatio) {
  const float P = pressureRatio;
  if (!(P > 0.0f) || std::isinf(P)) return {0.0f, SolverStatus::noSolution, 0};
  // Positive root of (k-1)P^2 M^4 + 2P^2 M^2 - (k+1) = 0. The form of the quadratic formula,
  //   M^2 = (sqrt(4 + 4(k^2-1)/P^2) - 2) / (2k - 2),
  // cancels for large P (0.3 % off at P = 1000, M = 0 from about 3000); multiplied through by
  // its conjugate it is M^2 = (k+1) / (P (P + r)), r = sqrt(P^2 + k^2 - 1), all sums positive.
  const float kk = (k - 1.0f) * (k + 1.0f);
  if (P >= 1.0f) {
    const float q = std::sqrt(1.0f + kk / P / P);  // r/P, without squaring a large P
    return closedFormSolution(std::sqrt((k + 1.0f) / (1.0f + q)) / P);
  }
  const float r = std::sqrt(P * P + kk);
  return closedFormSolution(std::sqrt(k + 1.0f) / (std::sqrt(P) * std::sqrt(P + r)));
}

MachSolution fannoMachFromVelocityRatio(float k, float velocityRatio) {
  const float V = velocityRatio;
  // The limit itself (as a single) is refused like every value above it.
  if (!(V >= 0.0f) || V >= fannoVelocityLimit(k)) return {0.0f, SolverStatus::noSolution, 0};
  // M^2 = 2V^2 / N, N = (k+1) - (k-1)V^2. N vanishes at the velocity limit; it is formed from
  // exact sums and products so that a V close to the limit keeps the Mach number it has.
  const FloatPair kPlus = twoSum(k, 1.0f);
  const FloatPair kMinus = twoSum(k, -1.0f);
  const float N = pairDifference(kPlus, pairProduct(kMinus, twoProduct(V, V)));
  if (!(N > 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  return closedFormSolution(V * std::sqrt(2.0f / N));
}

MachSolution fannoMachFromTemperatureRatio(float k, float temperatureRatio) {
  const float T = temperatureRatio;
  if (!(T > 0.0f) || T >= fannoTemperatureLimit(k)) return {0.0f, SolverStatus::noSolution, 0};
  // M^2 = 2/(k-1) ((k+1)/(2T) - 1) = ((k+1) - 2T) / ((k-1) T). The numerator vanishes at the
  // temperature limit (M = 0); k + 1 is kept exactly, 2T is exact, so it is right to the last
  // digit. The two roots keep a tiny T from overflowing the quotient.
  const FloatPair kPlus = twoSum(k, 1.0f);
  const float N = (kPlus.hi - 2.0f * T) + kPlus.lo;
  if (!(N > 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  return closedFormSolution(std::sqrt(N / (k - 1.0f)) / std::sqrt(T));
}

MachRoots fannoMachFromStagnationPressureRatio(float k, float stagnationPressureRatio,
                                               float tolerance) {
  MachRoots roots;
  const float P = stagnationPressureRatio;
  if (!(P >= 1.0f) || std::isinf(P)) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  roots.rootCount = 2;
  if (P == 1.0f) {  // the sonic state itself
    roots.subsonic = 1.0f;
    roots.supersonic = 1.0f;
    return roots;
  }
  const float e = (k + 1.0f) / (2.0f * (k - 1.0f));

  // Subsonic: Po/Po* = P written as M = ((2 + (k-1)M^2)/(k+1))^e / P.
  const MachSolution sub = fixedPointIteration(
      1.0f, [=](float M) { return std::pow((2.0f + (k - 1.0f) * M * M) / (k + 1.0f), e) / P; },
      tolerance, SolverStatus::noSolution);
  // Supersonic: the same relation solved for M^2, M = sqrt(2e (PM)^(1/e) - 2/(k-1)). The power
  // of the product is taken as the product of the powers: P M overflows for Po/Po* of 3E+28
  // and more (k = 1.67), and the iteration would then run on NaN for ever.
  const float rootP = std::pow(P, 1.0f / e);
  const MachSolution sup = fixedPointIteration(
      1.0f,
      [=](float M) {
        return std::sqrt(2.0f * e * rootP * std::pow(M, 1.0f / e) - 2.0f / (k - 1.0f));
      },
      tolerance, SolverStatus::noSolution);

  // Near P = 1 both iterations converge linearly at a rate that tends to 1, and their steps
  // fall below the tolerance while M is still wrong in the third digit; each root is finished
  // on the residual of Po/Po*, on its own branch (Po/Po* falls from infinity to 1 on (0, 1] and
  // rises from 1 on [1, infinity)).
  const auto residual = [k, P](float M) { return stagnationPressureResidual(k, M, P); };
  const BranchRoot subRoot = settleOnBranch(residual, sub.M, 0.0f, 1.0f);
  const BranchRoot supRoot = settleOnBranch(residual, sup.M, 1.0f, kLargestSingle);
  roots.subsonic = subRoot.M;
  roots.supersonic = supRoot.M;
  roots.subsonicIterations = sub.iterations;
  roots.supersonicIterations = sup.iterations;
  roots.status = worseStatus(settledStatus(sub.status, subRoot.bracketed),
                             settledStatus(sup.status, supRoot.bracketed));
  return roots;
}

MachRoots fannoMachFromFrictionLength(float k, float frictionLengthGiven, float tolerance) {
  MachRoots roots;
  const float F = frictionLengthGiven;
  if (!(F > 0.0f) || std::isinf(F)) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  // g(M) = 4fLmax/D(M) - F, with 4fLmax/D evaluated in the forms above that keep their digits
  // near M = 1 and toward Flim; g'(M) as the relation differentiates.
  const auto residual = [k, F](float M) { return frictionLength(k, M) - F; };
  const auto slope = [k](float M) {
    return (k + 1.0f) / (2.0f * k) *
               (2.0f / M - (k - 1.0f) * M / ((k - 1.0f) * M * M / 2.0f + 1.0f)) -
           2.0f / (k * M * M * M);
  };
  // The damping: a Newton step longer than 0.2 is taken as a third of itself. Dividing by a
  // slope three times as steep is the same step.
  const auto dampedSlope = [&residual, &slope](float M) {
    const float g = residual(M);
    const float d = slope(M);
    return std::fabs(g / d) > 0.2f ? 3.0f * d : d;
  };

  // Subsonic, from M = 0.5. For a long duct (4fLmax/D of 13.4 and more for k = 1.4) the first
  // step goes through M = 0 to a negative Mach number, then to NaN; a step that would reach
  // M <= 0 goes halfway to 0 instead.
  NewtonLimits limits;
  limits.tolerance = tolerance;
  limits.floor = 0.0f;
  const MachSolution sub = newtonIteration(0.5f, residual, dampedSlope, limits);
  // The step test alone is not enough: a step of 1E-05 is long beside a Mach number of 1E-06,
  // and near M = 1 (tiny F) the steps shrink slowly. The root is finished on 4fLmax/D, which
  // falls from infinity to 0 over (0, 1].
  const BranchRoot subRoot = settleOnBranch(residual, sub.M, 0.0f, 1.0f);
  roots.subsonic = subRoot.M;
  roots.subsonicIterations = sub.iterations;
  roots.rootCount = 1;
  roots.status = settledStatus(sub.status, subRoot.bracketed);

  // Supersonic, from M = 1.5, only below the limit. This one test decides whether the flow has
  // a supersonic solution, and the callers take it from rootCount. Past M of about 8 the
  // tolerance lies below the rounding noise of 4fLmax/D and the estimates would circle the
  // root for ever: the iteration also ends when a step overshoots without shrinking (the
  // rounding floor), and a step that would leave the supersonic branch goes halfway to M = 1.
  if (F < fannoFrictionLimit(k)) {
    limits.floor = 1.0f;
    const MachSolution sup = newtonIteration(1.5f, residual, dampedSlope, limits);
    const BranchRoot supRoot = settleOnBranch(residual, sup.M, 1.0f, kLargestSingle);
    roots.supersonic = supRoot.M;
    roots.supersonicIterations = sup.iterations;
    roots.rootCount = 2;
    roots.status = worseStatus(roots.status, settledStatus(sup.status, supRoot.bracketed));
  }
  return roots;
}

}  // namespace ventaro
