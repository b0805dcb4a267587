#include "flow1d/rayleigh.hpp"

#include <cmath>
#include <limits>

namespace ventaro {

namespace {

constexpr float kLargestSingle = std::numeric_limits<float>::max();

// Within |M^2 - 1| < kNearSonic, Po/Po* and the entropy, which have their extremum at M = 1,
// are summed from the remainders of their logarithms.
constexpr float kNearSonic = 0.5f;

// ln(A/(k+1)), A = 1 + kM^2, as log1p(gamma (M^2 - 1)) with gamma = k/(k+1); past M = 1E+18
// with the factor M^2 taken out.
float logScaledA(float k, float M) {
  const float gamma = k / (k + 1.0f);
  if (M <= 1e18f) return std::log1p(gamma * sonicExcess(M));
  return 2.0f * std::log(M) + std::log((k + 1.0f / M / M) / (k + 1.0f));
}

// ln(Po/Po*) = E ln((2 + (k-1)M^2)/(k+1)) - ln(A/(k+1)), E = k/(k-1). Near M = 1 the linear
// parts cancel exactly (E beta = gamma) and only the remainders are summed.
float logStagnationPressureRatio(float k, float M) {
  const float E = k / (k - 1.0f);
  const float u = sonicExcess(M);
  if (std::fabs(u) < kNearSonic) {
    const float beta = (k - 1.0f) / (k + 1.0f);
    const float gamma = k / (k + 1.0f);
    return E * log1pMinusX(beta * u) - log1pMinusX(gamma * u);
  }
  return E * logScaledStagnationTemperature(k, M) - logScaledA(k, M);
}

// Po/Po* = x^E p/p*, x = (2 + (k-1)M^2)/(k+1), at M >= 0 given p/p*; infinity where it exceeds
// the largest single. Near M = 1 from its logarithm's remainders; while ln x < 1 from that
// logarithm (a power of a rounded x near 1 magnifies its rounding E-fold); beyond, as h (h p/p*)
// with h the half power, so that it overflows only where the ratio does.
float stagnationPressureRatio(float k, float M, float pressureRatio) {
  if (std::fabs(sonicExcess(M)) < kNearSonic) return std::exp(logStagnationPressureRatio(k, M));
  const float E = k / (k - 1.0f);
  const float logX = logScaledStagnationTemperature(k, M);
  if (logX < 1.0f || M > 1e18f) {
    const float logPower = E * logX;
    if (logPower < 80.0f) return std::exp(logPower) * pressureRatio;
    return std::exp(logStagnationPressureRatio(k, M));
  }
  const float half = std::pow((2.0f + (k - 1.0f) * M * M) / (k + 1.0f), E / 2.0f);
  return half * (half * pressureRatio);
}

// (s - s*)/cv = k ln(T/T*) - (k-1) ln(p/p*) = 2k ln M - (k+1) ln(A/(k+1)) at M > 0; near M = 1
// as k (log1p(u) - u) - (k+1)(log1p(gamma u) - gamma u), the linear parts cancelling.
float entropyChange(float k, float M) {
  const float u = sonicExcess(M);
  if (std::fabs(u) < kNearSonic) {
    const float gamma = k / (k + 1.0f);
    return k * log1pMinusX(u) - (k + 1.0f) * log1pMinusX(gamma * u);
  }
  return 2.0f * k * std::log(M) - (k + 1.0f) * logScaledA(k, M);
}

// The residual of Po/Po*(M) = P. Near M = 1 it is formed as (Po/Po* - 1) - (P - 1), since
// Po/Po* - 1 is about (M - 1)^2 there and would drown in the rounding of Po/Po*. Near M = 0
// (P close to the limit L) likewise as (Po/Po* - L) - (P - L), with
//   ln(Po/Po* / L) = E log1p((k-1)/2 M^2) - log1p(kM^2),
// which leaves only the rounding of L itself between P and its Mach number.
float stagnationPressureResidual(float k, float M, float P) {
  if (std::fabs(sonicExcess(M)) < kNearSonic) {
    return std::expm1(logStagnationPressureRatio(k, M)) - (P - 1.0f);
  }
  if (M < kNearSonic) {
    const float L = rayleighStagnationPressureLimit(k);
    const float logExcess =
        k / (k - 1.0f) * std::log1p((k - 1.0f) / 2.0f * M * M) - std::log1p(k * M * M);
    return L * std::expm1(logExcess) - (P - L);
  }
  return std::exp(logStagnationPressureRatio(k, M)) - P;
}

}  // namespace

float rayleighTemperatureLimit(float k) {
  return (k + 1.0f) * (k + 1.0f) / (4.0f * k);
}

float rayleighVelocityLimit(float k) {
  return (k + 1.0f) / k;
}

float rayleighPressureLimit(float k) {
  return k + 1.0f;
}

float rayleighStagnationPressureLimit(float k) {
  // Po/Po* at M = 0, where p/p* = k + 1: the very value the relations give there.
  return stagnationPressureRatio(k, 0.0f, k + 1.0f);
}

float rayleighStagnationTemperatureLimit(float k) {
  return (k - 1.0f) * (k + 1.0f) / (k * k);
}

RayleighFunctions rayleighRelations(float k, float M) {
  RayleighFunctions f;
  if (M <= 1.0f) {
    const float A = 1.0f + k * M * M;
    f.stagnationTemperatureRatio =
        2.0f * (k + 1.0f) * M * M * (1.0f + (k - 1.0f) / 2.0f * M * M) / (A * A);
    const float root = (k + 1.0f) * M / A;
    f.temperatureRatio = root * root;
    f.velocityRatio = (k + 1.0f) * M * M / A;
    f.pressureRatio = (k + 1.0f) / A;
  } else {
    // Divided through by M^2 (a = A/M^2), so that no power of a large M overflows.
    const float inverseM2 = 1.0f / M / M;
    const float a = k + inverseM2;
    f.stagnationTemperatureRatio = 2.0f * (k + 1.0f) * (inverseM2 + (k - 1.0f) / 2.0f) / (a * a);
    const float root = (k + 1.0f) / a / M;
    f.temperatureRatio = root * root;
    f.velocityRatio = (k + 1.0f) / a;
    f.pressureRatio = (k + 1.0f) / a / M / M;
  }
  f.stagnationPressureRatio = finiteRatio(stagnationPressureRatio(k, M, f.pressureRatio));
  // At M = 0 the entropy falls without bound; it is shown as the program's infinity.
  f.entropy = M == 0.0f ? kInfiniteRatio : finiteRatio(entropyChange(k, M));
  return f;
}

MachPair rayleighMachFromStagnationTemperatureRatio(float k, float stagnationTemperatureRatio) {
  MachPair pair;
  const float t = stagnationTemperatureRatio;
  if (!(t > 0.0f && t <= 1.0f)) {
    pair.status = SolverStatus::noSolution;
    return pair;
  }
  // a X^2 + b X - t = 0 in X = M^2, a = (1-t)k^2 - 1, b = 2((1-t)k + 1), has the discriminant
  // b^2 + 4at = 4(k+1)^2 (1-t). With q = sqrt(1-t) the two roots factor exactly:
  //   low  = (1 - q)/(1 + kq) = t / ((1 + q)(1 + kq)),
  //   high = (1 + q)/(1 - kq) = (1 + q)(1 + kq) / (1 - k^2 (1-t)).
  // The quadratic formula as written cancels on the low root (9 % off at To/To* = 1E-06, NaN
  // near (k^2-1)/k^2); here only 1 - k^2(1-t), which vanishes at that limit where the high
  // root goes to infinity, is a difference, and it is formed exactly.
  const FloatPair s = twoSum(1.0f, -t);
  const float q = std::sqrt(s.hi);
  const float product = (1.0f + q) * (1.0f + k * q);
  pair.low = std::sqrt(t / product);
  pair.hasLow = true;
  const float denominator = pairDifference({1.0f, 0.0f}, pairProduct(twoProduct(k, k), s));
  if (denominator > 0.0f) {
    const float high = std::sqrt(product / denominator);
    if (std::isfinite(high)) {
      pair.high = high;
      pair.hasHigh = true;
    }
  }
  return pair;
}

MachPair rayleighMachFromTemperatureRatio(float k, float temperatureRatio) {
  MachPair pair;
  const float T = temperatureRatio;
  if (!(T > 0.0f) || T > rayleighTemperatureLimit(k)) {
    pair.status = SolverStatus::noSolution;
    return pair;
  }
  // T/T* = ((k+1)M/(1 + kM^2))^2 is a quadratic in M with discriminant (k+1)^2 - 4kT, zero at
  // the largest T/T*. That difference is formed exactly: rounded, it goes negative at the limit
  // (NaN for k = 1.33) or stays too large (two different roots for k = 1.67); what rounding of
  // the limit itself leaves below zero is taken as 0, the double root.
  // A value at the limit is the limit itself: the double root 1/sqrt(k).
  if (T == rayleighTemperatureLimit(k)) {
    pair.low = pair.high = 1.0f / std::sqrt(k);
    pair.hasLow = pair.hasHigh = true;
    return pair;
  }
  const FloatPair kPlus = twoSum(k, 1.0f);
  const float discriminant =
      std::fmax(0.0f, pairDifference(pairProduct(kPlus, kPlus), twoProduct(4.0f * k, T)));
  const float sum = (k + 1.0f) + std::sqrt(discriminant);
  const float rootT = std::sqrt(T);
  // Low root through the product of the roots, 1/k: the quadratic formula subtracts two
  // nearly equal numbers there (2.2 % off at T/T* = 1E-06, M = 0 from 1E-08).
  pair.low = 2.0f * rootT / sum;
  pair.high = sum / (2.0f * k * rootT);
  pair.hasLow = true;
  pair.hasHigh = std::isfinite(pair.high);
  if (!pair.hasHigh) pair.status = SolverStatus::noSolution;
  return pair;
}

MachSolution rayleighMachFromVelocityRatio(float k, float velocityRatio) {
  const float V = velocityRatio;
  if (!(V >= 0.0f) || V >= rayleighVelocityLimit(k)) return {0.0f, SolverStatus::noSolution, 0};
  // M^2 = V / ((k+1) - kV); the denominator vanishes at the velocity limit and is formed
  // exactly.
  const float N = pairDifference(twoSum(k, 1.0f), twoProduct(k, V));
  if (!(N > 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  return closedFormSolution(std::sqrt(V / N));
}

MachSolution rayleighMachFromPressureRatio(float k, float pressureRatio) {
  const float P = pressureRatio;
  if (!(P > 0.0f) || P > rayleighPressureLimit(k)) return {0.0f, SolverStatus::noSolution, 0};
  // M^2 = ((k+1) - P)/(kP); the numerator vanishes at the limit (M = 0) and is formed exactly;
  // the rounding of the limit itself may leave it a hair below 0, which is M = 0.
  const float N = std::fmax(0.0f, pairDifference(twoSum(k, 1.0f), {P, 0.0f}));
  return closedFormSolution(std::sqrt(N / k) / std::sqrt(P));
}

MachPair rayleighMachFromStagnationPressureRatio(float k, float stagnationPressureRatio,
                                                 float tolerance) {
  MachPair pair;
  const float P = stagnationPressureRatio;
  if (!(P >= 1.0f) || std::isinf(P)) {
    pair.status = SolverStatus::noSolution;
    return pair;
  }
  // One test decides whether there is a low-Mach state: P below Po/Po* at M = 0.
  pair.hasLow = P < rayleighStagnationPressureLimit(k);
  pair.hasHigh = true;
  if (P == 1.0f) {  // the sonic state itself
    pair.low = 1.0f;
    pair.high = 1.0f;
    return pair;
  }
  const float E = k / (k - 1.0f);
  const auto residual = [k, P](float M) { return stagnationPressureResidual(k, M, P); };

  // Low Mach: Po/Po* = P solved for M^2 through the static-pressure ratio,
  //   M = sqrt( (k+1)/(kP) ((2 + (k-1)M^2)/(k+1))^E - 1/k ).
  // The iterations converge linearly, slowly near P = 1 where their steps fall below the
  // tolerance while M is wrong in the third digit (and the square root may go negative close
  // to the limit); each root is finished on the residual of Po/Po* on its branch: Po/Po* falls
  // from the limit to 1 over [0, 1] and rises from 1 without bound over [1, infinity).
  SolverStatus lowStatus = SolverStatus::converged;
  if (pair.hasLow) {
    const MachSolution low = fixedPointIteration(
        1.0f,
        [=](float M) {
          return std::sqrt((k + 1.0f) / (k * P) *
                               std::pow((2.0f + (k - 1.0f) * M * M) / (k + 1.0f), E) -
                           1.0f / k);
        },
        tolerance, SolverStatus::noSolution);
    const BranchRoot root = settleOnBranch(residual, low.M, 0.0f, 1.0f);
    pair.low = root.M;
    pair.lowIterations = low.iterations;
    lowStatus = settledStatus(low.status, root.bracketed);
  }

  // High Mach: the relation solved for M^2 through the stagnation-temperature ratio,
  //   M = sqrt( (k+1)/(k-1) (P (1 + kM^2)/(k+1))^(1/E) - 2/(k-1) ),
  // with the power of the product taken as the product of the powers, so that a large P does
  // not overflow it.
  const float rootP = std::pow(P, 1.0f / E);
  const MachSolution high = fixedPointIteration(
      1.0f,
      [=](float M) {
        return std::sqrt((k + 1.0f) / (k - 1.0f) * rootP *
                             std::pow((1.0f + k * M * M) / (k + 1.0f), 1.0f / E) -
                         2.0f / (k - 1.0f));
      },
      tolerance, SolverStatus::noSolution);
  const BranchRoot root = settleOnBranch(residual, high.M, 1.0f, kLargestSingle);
  pair.high = root.M;
  pair.highIterations = high.iterations;
  pair.status = worseStatus(lowStatus, settledStatus(high.status, root.bracketed));
  return pair;
}

}  // namespace ventaro
