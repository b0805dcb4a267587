#include "flow1d/isothermal.hpp"

#include <cmath>
#include <limits>

namespace ventaro {

namespace {

constexpr float kLargestSingle = std::numeric_limits<float>::max();

// The iterates of the friction solver are kept this far on their own side of Mc.
constexpr float kCriticalOffset = 0.00001f;

// Within |kM^2 - 1| < kNearCritical, 4fLmax/D (a double zero at Mc) and the entropy (a zero)
// are summed from the remainder of their logarithm.
constexpr float kNearCritical = 0.5f;

// kM^2 - 1, the distance from the critical state, with the square of M kept exactly so that
// the difference is right to its last digit.
float criticalExcess(float k, float M) {
  const FloatPair square = twoProduct(M, M);
  return std::fma(k, square.hi, -1.0f) + k * square.lo;
}

// 4fLmax/D = (1 - w)/w + ln w, w = kM^2, at M >= 0; infinity where it exceeds the largest
// single.
float frictionLength(float k, float M) {
  if (M == 0.0f) return std::numeric_limits<float>::infinity();
  const float v = criticalExcess(k, M);
  // Near Mc the two terms cancel to about v^2/2; as (log1p(v) - v) + v^2/(1 + v) nothing does.
  if (std::fabs(v) < kNearCritical) return log1pMinusX(v) + v * v / (1.0f + v);
  // 1/w as 1/(kM)/M and ln w as ln k + 2 ln M, so that no square of M overflows or underflows.
  return (1.0f / (k * M) / M - 1.0f) + (std::log(k) + 2.0f * std::log(M));
}

// (s - s*)/cv = -(k-1) ln(P/P*t) = (k-1)/2 ln(kM^2) at M > 0.
float entropyChange(float k, float M) {
  const float v = criticalExcess(k, M);
  if (std::fabs(v) < kNearCritical) return (k - 1.0f) / 2.0f * std::log1p(v);
  return (k - 1.0f) * (0.5f * std::log(k) + std::log(M));
}

// ln((C B)^E), C = 2k/(3k-1), B = 1 + (k-1)/2 M^2, E = k/(k-1): the stagnation-temperature
// ratio's power in Po/Po*t. ln C = -log1p((k-1)/(2k)) and ln B = log1p((k-1)/2 M^2) keep their
// digits for k near 1, where E is large and the power as written (C B)^E magnifies the rounding
// of C B a thousandfold (k = 1.001).
float logStagnationTemperaturePower(float k, float M) {
  const float E = k / (k - 1.0f);
  const float c = (k - 1.0f) / 2.0f;
  const float logB =
      M <= 1e18f ? std::log1p(c * M * M) : 2.0f * std::log(M) + std::log(c + 1.0f / M / M);
  return E * (logB - std::log1p(c / k));
}

// ln(Po/Po*t) near Mc, in v = kM^2 - 1. With ln(C B) = log1p(a v), a = c/(k + c), c = (k-1)/2,
// and ln(sqrt(k) M) = log1p(v)/2, the parts linear in v nearly cancel for k near 1 (where
// Po/Po*t is all but flat about Mc): their sum is -(k-1)/(2(3k-1)) v, and the remainders of
// the logarithms carry the rest.
float logStagnationPressureRatioNearCritical(float k, float v) {
  const float E = k / (k - 1.0f);
  const float c = (k - 1.0f) / 2.0f;
  const float a = c / (k + c);
  return -(k - 1.0f) / (2.0f * (3.0f * k - 1.0f)) * v + E * log1pMinusX(a * v) -
         0.5f * log1pMinusX(v);
}

// Po/Po*t = (C B)^E / (sqrt(k) M) at M > 0, infinity where it exceeds the largest single. Near
// Mc from its logarithm's parts; while ln(C B) < 1, from the logarithm of C B; beyond (where the
// rounding of C B costs less than the rounding of a large logarithm), as h (h/(sqrt(k) M)) with h
// the half power, which overflows only where the ratio does.
float stagnationPressureRatioAt(float k, float M) {
  const float v = criticalExcess(k, M);
  if (std::fabs(v) < kNearCritical) return std::exp(logStagnationPressureRatioNearCritical(k, v));
  const float logPower = logStagnationTemperaturePower(k, M);
  const float E = k / (k - 1.0f);
  const float scale = std::sqrt(k) * M;
  if (logPower < E || M > 1e18f) {
    if (logPower < 80.0f) return std::exp(logPower) / scale;
    // sqrt(k) M itself overflows for the largest M.
    return std::exp(logPower - (0.5f * std::log(k) + std::log(M)));
  }
  const float C = 2.0f * k / (3.0f * k - 1.0f);
  const float half = std::pow(C + C * (k - 1.0f) / 2.0f * M * M, E / 2.0f);
  return half * (half / scale);
}

// The residual of Po/Po*t(M) = P; near Mc as (Po/Po*t - 1) - (P - 1).
float stagnationPressureResidual(float k, float M, float P) {
  const float v = criticalExcess(k, M);
  if (std::fabs(v) < kNearCritical) {
    return std::expm1(logStagnationPressureRatioNearCritical(k, v)) - (P - 1.0f);
  }
  return stagnationPressureRatioAt(k, M) - P;
}

}  // namespace

float isothermalCriticalMach(float k) {
  return 1.0f / std::sqrt(k);
}

float isothermalStagnationTemperatureLimit(float k) {
  // 2k/(3k-1) rounded once: the quotient of the rounded 3k - 1 is corrected by the remainder
  // of the exact divisor (for air this is .875, not the .8750001 of the plain quotient, and the
  // limit is shown to the user).
  const FloatPair threeK = twoProduct(3.0f, k);
  FloatPair divisor = twoSum(threeK.hi, -1.0f);
  divisor.lo += threeK.lo;
  const float quotient = 2.0f * k / divisor.hi;
  const float remainder = std::fma(-quotient, divisor.hi, 2.0f * k) - quotient * divisor.lo;
  return quotient + remainder / divisor.hi;
}

IsothermalFunctions isothermalRelations(float k, float M) {
  IsothermalFunctions f;
  const float C = isothermalStagnationTemperatureLimit(k);
  if (M == 0.0f) {
    // Stagnant gas: pressure, density, stagnation pressure and friction length relative to the
    // critical state are infinite, the entropy infinitely below it.
    f.pressureRatio = kInfiniteRatio;
    f.velocityRatio = 0.0f;
    f.stagnationTemperatureRatio = C;
    f.stagnationPressureRatio = kInfiniteRatio;
    f.frictionLength = kInfiniteRatio;
    f.densityRatio = kInfiniteRatio;
    f.entropy = kInfiniteRatio;
    return f;
  }
  // The critical Mach number as a single is the reference state itself (its rounding would
  // leave 4fLmax/D at 1E-15 instead of 0).
  if (M == isothermalCriticalMach(k)) return f;
  const float rootK = std::sqrt(k);
  // Divided in two steps so that neither overflows or underflows before the ratio does.
  f.pressureRatio = finiteRatio(1.0f / rootK / M);
  f.velocityRatio = finiteRatio(rootK * M);
  f.densityRatio = f.pressureRatio;
  // To/To*t = C B, written C + (C (k-1)/2 M) M so that no square of a large M overflows first.
  f.stagnationTemperatureRatio = finiteRatio(C + C * (k - 1.0f) / 2.0f * M * M);
  f.stagnationPressureRatio = finiteRatio(stagnationPressureRatioAt(k, M));
  f.frictionLength = finiteRatio(frictionLength(k, M));
  f.entropy = entropyChange(k, M);
  return f;
}

MachSolution isothermalMachFromPressureRatio(float k, float pressureRatio) {
  const float P = pressureRatio;
  if (!(P > 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  return closedFormSolution(1.0f / (std::sqrt(k) * P));
}

MachSolution isothermalMachFromVelocityRatio(float k, float velocityRatio) {
  const float V = velocityRatio;
  if (!(V >= 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  return closedFormSolution(V / std::sqrt(k));
}

MachSolution isothermalMachFromStagnationTemperatureRatio(float k,
                                                          float stagnationTemperatureRatio) {
  const float T = stagnationTemperatureRatio;
  // At and below C (as a single, the limit the entry screen shows) no Mach number has it.
  if (!(T > isothermalStagnationTemperatureLimit(k)) || std::isinf(T)) {
    return {0.0f, SolverStatus::noSolution, 0};
  }
  // M^2 = 2/(k-1) ((3k-1)/(2k) T - 1) = ((3k-1)T - 2k) / (k(k-1)). The numerator vanishes at
  // the limit T = C (M = 0) and is formed exactly while T is below 2; C is close to 1 for k near
  // 1 (0.9995 for k = 1.001), so that region is not far from the limit. From T = 2 on nothing
  // cancels, and T is divided out so that a large T does not overflow the numerator.
  if (T >= 2.0f) {
    const float factor = ((3.0f * k - 1.0f) - 2.0f * k / T) / (k * (k - 1.0f));
    return closedFormSolution(std::sqrt(T) * std::sqrt(factor));
  }
  const FloatPair threeK = twoProduct(3.0f, k);
  FloatPair a = twoSum(threeK.hi, -1.0f);  // 3k - 1
  a.lo += threeK.lo;
  const float N = pairDifference(pairProduct(a, {T, 0.0f}), {2.0f * k, 0.0f});
  if (!(N > 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  return closedFormSolution(std::sqrt(N / (k * (k - 1.0f))));
}

MachPair isothermalMachFromStagnationPressureRatio(float k, float stagnationPressureRatio,
                                                   float tolerance) {
  MachPair pair;
  const float P = stagnationPressureRatio;
  if (!(P >= 1.0f) || std::isinf(P)) {
    pair.status = SolverStatus::noSolution;
    return pair;
  }
  pair.hasLow = true;
  pair.hasHigh = true;
  const float Mc = isothermalCriticalMach(k);
  const float rootK = std::sqrt(k);
  const float E = k / (k - 1.0f);
  const float logInverseC = std::log1p((k - 1.0f) / (2.0f * k));

  // Po/Po*t falls from infinity to its minimum (0.9951 for k = 1.4) at M = sqrt(2/(k+1)) and
  // rises after it, so each P >= 1 has one root on either side of the minimum; the low one is
  // at most Mc (Po/Po*t = 1 there).
  const float bottom = std::sqrt(2.0f / (k + 1.0f));
  const auto residual = [k, P](float M) { return stagnationPressureResidual(k, M, P); };

  // Low Mach: M = (C B)^E / (sqrt(k) P), from Mc - 0.1.
  const MachSolution low = fixedPointIteration(
      Mc - 0.1f,
      [=](float M) { return std::exp(logStagnationTemperaturePower(k, M)) / (rootK * P); },
      tolerance, SolverStatus::noSolution);
  // High Mach: B = (P M sqrt(k))^(1/E) / C solved for M, from Mc + 0.1; the power by its
  // logarithm and B - 1 by expm1, so that neither overflows nor cancels.
  const float logP = std::log(P);
  const MachSolution high = fixedPointIteration(
      Mc + 0.1f,
      [=](float M) {
        const float excess =
            std::expm1((logP + std::log(M) + 0.5f * std::log(k)) / E + logInverseC);
        return std::sqrt(2.0f / (k - 1.0f) * excess);
      },
      tolerance, SolverStatus::noSolution);
  pair.lowIterations = low.iterations;
  pair.highIterations = high.iterations;

  // At P = 1 the low solution is the critical state itself (every ratio 1); the high one is the
  // other state of the same stagnation pressure, found like any other.
  BranchRoot lowRoot{Mc, true};
  if (P != 1.0f) lowRoot = settleOnBranch(residual, low.M, 0.0f, bottom);
  const BranchRoot highRoot = settleOnBranch(residual, high.M, bottom, kLargestSingle);
  pair.low = lowRoot.M;
  pair.high = highRoot.M;
  pair.status = worseStatus(settledStatus(low.status, lowRoot.bracketed),
                            settledStatus(high.status, highRoot.bracketed));
  return pair;
}

MachPair isothermalMachFromFrictionLength(float k, float frictionLengthGiven, float tolerance) {
  MachPair pair;
  const float F = frictionLengthGiven;
  if (!(F > 0.0f) || std::isinf(F)) {
    pair.status = SolverStatus::noSolution;
    return pair;
  }
  const float Mc = isothermalCriticalMach(k);
  const float logK = std::log(k);

  // Low Mach: w = kM^2 from w = 1/(F - ln w + 1), kept below Mc.
  const MachSolution low = fixedPointIteration(
      Mc - 0.1f,
      [=](float M) {
        const float next = std::sqrt(1.0f / ((F - (logK + 2.0f * std::log(M)) + 1.0f) * k));
        return next > Mc ? Mc - kCriticalOffset : next;
      },
      tolerance, SolverStatus::noSolution);
  // High Mach: w = exp(F - (1 - w)/w), kept above Mc. An iterate past the cap stops moving,
  // which ends its iteration; the exponential overflows from 4fLmax/D = 88.52 on, and an
  // infinite iterate is taken as one past the cap (it used to turn the change test into
  // inf - inf, NaN, and the iteration never ended).
  const MachSolution high = fixedPointIteration(
      Mc + 0.1f,
      [=](float M) {
        if (M > kIsothermalHighMachCap) return M;
        const float next = std::sqrt(std::exp(F - (1.0f / (k * M) / M - 1.0f)) / k);
        if (!std::isfinite(next)) return kLargestSingle;
        return next < Mc ? Mc + kCriticalOffset : next;
      },
      tolerance, SolverStatus::noSolution);
  pair.lowIterations = low.iterations;
  pair.highIterations = high.iterations;
  pair.hasLow = true;
  // One test decides whether the high solution is shown: its iterate went past the cap.
  pair.hasHigh = !(high.M > kIsothermalHighMachCap);

  // Close to Mc both iterations converge linearly at a rate near 1 and stop on a short step
  // far from the root (and the low one is held Mc - 0.00001 away from it); each root is
  // finished on the residual of 4fLmax/D, which falls to 0 at Mc from either side. A value too
  // small for single precision to tell its roots from Mc gives Mc for both.
  const auto residual = [k, F](float M) { return frictionLength(k, M) - F; };
  if (!(residual(Mc) < 0.0f)) {
    pair.low = Mc;
    pair.high = Mc;
    pair.hasHigh = true;
    pair.status = SolverStatus::roundingFloor;
    return pair;
  }
  const BranchRoot lowRoot = settleOnBranch(residual, low.M, 0.0f, Mc);
  pair.low = lowRoot.M;
  pair.status = settledStatus(low.status, lowRoot.bracketed);
  if (pair.hasHigh) {
    const BranchRoot highRoot = settleOnBranch(residual, high.M, Mc, kLargestSingle);
    pair.high = highRoot.M;
    pair.status = worseStatus(pair.status, settledStatus(high.status, highRoot.bracketed));
  }
  return pair;
}

}  // namespace ventaro
