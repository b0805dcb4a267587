#include "flow1d/normal_shock.hpp"

#include <cmath>

namespace ventaro {

namespace {

// log(1 + x) - x + x^2/2, the part of the logarithm beyond its quadratic, to full relative
// precision: by its alternating series for |x| < 0.5 (terms shrink by at least half), directly
// above (where the loss to cancellation is at most a factor of about 16).
float logBeyondQuadratic(float x) {
  if (std::fabs(x) >= 0.5f) return std::log1p(x) - x + 0.5f * x * x;
  float power = x * x * x;
  float sum = 0.0f;
  for (int n = 3; n <= 40; ++n) {
    const float term = power / static_cast<float>(n);
    sum += (n % 2 == 1) ? term : -term;
    if (std::fabs(term) <= 1e-9f * std::fabs(sum)) break;
    power *= x;
  }
  return sum;
}

// Within this distance of M^2 = 1 the weak-shock form below replaces the relation as written.
constexpr float kWeakShockRange = 1.0f;

// ln(Poy/Pox) for a weak shock, e = M^2 - 1 with |e| < kWeakShockRange.
//
// Poy/Pox differs from 1 only by a term cubic in e (the entropy rise of a weak shock), which
// the relation as written loses to rounding in single precision; near P = 1 the Newton steps
// of the inverse would then follow rounding noise and could cycle without settling. Written as
//   ln(Poy/Pox) = k/(k-1) [ln(1+e) - ln(1+beta e)] - 1/(k-1) ln(1+gamma e),
// beta = (k-1)/(k+1), gamma = 2k/(k+1), the linear and quadratic parts of the three logarithms
// cancel identically; dropping them leaves sums of small terms of the size of the result.
float weakShockLogRatio(float k, float e) {
  const float beta = (k - 1.0f) / (k + 1.0f);
  const float gamma = 2.0f * k / (k + 1.0f);
  return k / (k - 1.0f) * (logBeyondQuadratic(e) - logBeyondQuadratic(beta * e)) -
         logBeyondQuadratic(gamma * e) / (k - 1.0f);
}

// Poy/Pox as written: [ ((k+1)/2 M^2) / (1 + (k-1)/2 M^2) ]^(k/(k-1)) / (py/px)^(1/(k-1)).
float strongShockRatio(float k, float M) {
  const float M2 = M * M;
  const float pressureRatio = 2.0f * k / (k + 1.0f) * M2 - (k - 1.0f) / (k + 1.0f);
  return std::pow((k + 1.0f) / 2.0f * M2 / (1.0f + (k - 1.0f) / 2.0f * M2), k / (k - 1.0f)) /
         std::pow(pressureRatio, 1.0f / (k - 1.0f));
}

// Poy/Pox(M) - P, the residual of the stagnation-pressure inverse. For a weak shock it is
// formed as expm1(ln(Poy/Pox)) - (P - 1), so that neither term is rounded against 1.
float stagnationPressureResidual(float k, float M, float P) {
  const float e = M * M - 1.0f;
  if (std::fabs(e) >= kWeakShockRange) return strongShockRatio(k, M) - P;
  return std::expm1(weakShockLogRatio(k, e)) - (P - 1.0f);
}

}  // namespace

float shockStagnationPressureRatio(float k, float M) {
  const float e = M * M - 1.0f;
  if (std::fabs(e) >= kWeakShockRange) return strongShockRatio(k, M);
  return 1.0f + std::expm1(weakShockLogRatio(k, e));
}

float shockStagnationPressureRatioSlope(float k, float M) {
  // d(Poy/Pox)/dM = -2k (M^2-1)^2 Poy/Pox / ( M (1 + (k-1)/2 M^2) (2k M^2 - (k-1)) ), with the
  // ratio taken in logarithmic form. The double zero at M = 1 (Poy/Pox - 1 has a triple one)
  // makes Newton's method converge only linearly toward a shock of vanishing strength.
  const float M2 = M * M;
  const float t = 1.0f + (k - 1.0f) / 2.0f * M2;
  const float jump = 2.0f * k * M2 - (k - 1.0f);
  const float ratio = std::exp(k / (k - 1.0f) * std::log((k + 1.0f) / 2.0f * M2 / t) -
                               1.0f / (k - 1.0f) * std::log(jump / (k + 1.0f)));
  const float excess = M2 - 1.0f;
  return -2.0f * k * excess * excess * ratio / (M * t * jump);
}

NormalShockRatios normalShockRelations(float k, float Mx) {
  NormalShockRatios r;
  const float M2 = Mx * Mx;
  const float t = 1.0f + (k - 1.0f) / 2.0f * M2;  // Tox/Tx
  const float jump = 2.0f * k / (k - 1.0f) * M2 - 1.0f;
  r.My = std::sqrt((M2 + 2.0f / (k - 1.0f)) / jump);
  const float temperatureDenominator = (k + 1.0f) * (k + 1.0f) * M2 / (2.0f * (k - 1.0f));
  r.temperatureRatio = t * jump / temperatureDenominator;
  // Beyond Mx of about 4e9 the product in the numerator overflows although Ty/Tx itself (which
  // grows as Mx^2) does not; dividing first keeps it in range.
  if (std::isinf(r.temperatureRatio)) r.temperatureRatio = t / temperatureDenominator * jump;
  r.pressureRatio = 2.0f * k / (k + 1.0f) * M2 - (k - 1.0f) / (k + 1.0f);
  r.stagnationPressureRatio = shockStagnationPressureRatio(k, Mx);
  // Continuity: rhoy/rhox = Vx/Vy, the same two products divided either way.
  const float numerator = (k + 1.0f) * M2;
  const float denominator = 2.0f * t;
  r.densityRatio = numerator / denominator;
  r.velocityRatio = denominator / numerator;
  return r;
}

void updateNormalShock(NormalShockState& state, float k) {
  const NormalShockRatios r = normalShockRelations(k, state.Mx);
  state.My = r.My;
  state.temperatureRatio = r.temperatureRatio;
  state.pressureRatio = r.pressureRatio;
  state.stagnationPressureRatio = r.stagnationPressureRatio;
  state.densityRatio = r.densityRatio;
  state.velocityRatio = r.velocityRatio;
}

float normalShockEntropyChange(float k, float temperatureRatio, float pressureRatio) {
  const float product = std::pow(temperatureRatio, k) * std::pow(pressureRatio, -(k - 1.0f));
  if (std::isfinite(product) && product > 0.0f) return std::log(product);
  // For a very strong shock the powers leave single precision although the ratios and the
  // entropy rise do not; the logarithm of each ratio keeps every term in range.
  return k * std::log(temperatureRatio) - (k - 1.0f) * std::log(pressureRatio);
}

float normalShockMinimumMy(float k) {
  return std::sqrt((k - 1.0f) / (2.0f * k));
}
float normalShockMaximumDensityRatio(float k) {
  return (k + 1.0f) / (k - 1.0f);
}
float normalShockMinimumVelocityRatio(float k) {
  return (k - 1.0f) / (k + 1.0f);
}

float machFromMy(float k, float My) {
  // The My relation is symmetric: exchanging the two Mach numbers inverts it.
  const float M2 = My * My;
  return std::sqrt((M2 + 2.0f / (k - 1.0f)) / (2.0f * k / (k - 1.0f) * M2 - 1.0f));
}

float machFromTemperatureRatio(float k, float temperatureRatio) {
  // Positive root of 2k(k-1) X^2 + (4k - (k-1)^2 - (k+1)^2 T) X - 2(k-1) = 0 in X = Mx^2;
  // b + sqrt(b^2 + 4k) is positive for every b, so the root always exists.
  const float b =
      ((k + 1.0f) * (k + 1.0f) * temperatureRatio + (k - 1.0f) * (k - 1.0f) - 4.0f * k) /
      (2.0f * (k - 1.0f));
  return std::sqrt((b + std::sqrt(b * b + 4.0f * k)) / (2.0f * k));
}

float machFromPressureRatio(float k, float pressureRatio) {
  return std::sqrt((pressureRatio + (k - 1.0f) / (k + 1.0f)) * (k + 1.0f) / (2.0f * k));
}

float machFromDensityRatio(float k, float densityRatio) {
  return std::sqrt(2.0f / ((1.0f - k) + (k + 1.0f) / densityRatio));
}

MachSolution machFromStagnationPressureRatio(float k, float stagnationPressureRatio,
                                             float tolerance) {
  const float P = stagnationPressureRatio;
  // Poy/Pox is positive for every Mach number: a zero, negative or NaN target has no root.
  if (!(P > 0.0f) || !std::isfinite(P)) return {1.0f, SolverStatus::noSolution, 0};
  // Newton-Raphson on f(M) = Poy/Pox(M) - P from the supersonic start M = 2. From there the
  // estimates close on the root from one side; a sign change without a shorter step is
  // rounding noise (k near 1, tight tolerances) and ends the run at the rounding floor.
  NewtonLimits limits;
  limits.tolerance = tolerance;
  MachSolution solution = newtonIteration(
      2.0f, [k, P](float M) { return stagnationPressureResidual(k, M, P); },
      [k](float M) { return shockStagnationPressureRatioSlope(k, M); }, limits);
  // A flat slope (M landed on exactly 1) leaves nowhere to go: that is a root only if the
  // residual there vanishes.
  if (solution.status == SolverStatus::noSolution &&
      stagnationPressureResidual(k, solution.M, P) == 0.0f) {
    solution.status = SolverStatus::converged;
  }
  if (isSolved(solution.status) && solution.M >= 1.0f) return solution;
  // Newton did not settle on the supersonic branch (k very near 1, where the curve is all but
  // flat): Poy/Pox falls steadily from 1 at Mx = 1, so the root is bracketed between 1 and the
  // first doubling of Mx whose ratio lies below P.
  if (P >= 1.0f) return {1.0f, SolverStatus::converged, solution.iterations};
  const auto residual = [k, P](float M) { return stagnationPressureResidual(k, M, P); };
  float high = 2.0f;
  while (high < 1e30f && residual(high) > 0.0f) high *= 2.0f;
  if (!(residual(high) <= 0.0f)) return {solution.M, SolverStatus::noSolution, solution.iterations};
  return {refineBracketedRoot(residual, 1.0f, high), SolverStatus::roundingFloor,
          solution.iterations};
}

float normalShockEntropyRise(const NormalShockState& state, float k) {
  if (state.Mx == 1.0f) return 0.0f;
  return normalShockEntropyChange(k, state.temperatureRatio, state.pressureRatio);
}

float normalShockEntropyRiseOfExcess(float k, float excess) {
  // Formed in double precision from the single-precision k and e. In any form the rise is a
  // small difference: of two logarithms of size Mx^2 - 1 for a weak shock (the rise is of the
  // order of its cube), and for k near 1 of two terms that cancel to about 1 % at any strength
  // (k = 1.1, Mx = 1.4), more than single precision can carry to five significant figures.
  const double kd = k;
  const double e = excess;
  if (!(e > 0.0)) return 0.0f;
  if (e < 0.1) {
    // (sy-sx)/cv = -(k-1) ln(Poy/Pox), and with beta = (k-1)/(k+1), gamma = 2k/(k+1),
    //   (k-1) ln(Poy/Pox) = k [ln(1+e) - ln(1+beta e)] - ln(1+gamma e).
    // Expanded in e, the terms in e and e^2 vanish identically, leaving
    //   (sy-sx)/cv = sum over n >= 3 of (-1)^n [k (1 - beta^n) - gamma^n] e^n / n,
    // whose first term is 2k(k-1)/(3(k+1)^2) e^3. Terms shrink by at least gamma e < 0.2.
    const double beta = (kd - 1.0) / (kd + 1.0);
    const double gamma = 2.0 * kd / (kd + 1.0);
    double betaPower = beta * beta;
    double gammaPower = gamma * gamma;
    double ePower = e * e;
    double sum = 0.0;
    for (int n = 3; n <= 60; ++n) {
      betaPower *= beta;
      gammaPower *= gamma;
      ePower *= e;
      const double term = (kd * (1.0 - betaPower) - gammaPower) * ePower / n;
      sum += (n % 2 == 0) ? term : -term;
      if (std::fabs(term) <= 1e-18 * std::fabs(sum)) break;
    }
    return static_cast<float>(sum);
  }
  // (sy-sx)/cv = ln(py/px) - k ln(rhoy/rhox), each the logarithm of 1 plus a term in e.
  const double logPressure = std::log1p(2.0 * kd * e / (kd + 1.0));
  const double logDensity = std::log1p(2.0 * e / (2.0 + (kd - 1.0) * (1.0 + e)));
  return static_cast<float>(logPressure - kd * logDensity);
}

float normalShockEntropyRise(float k, float Mx) {
  NormalShockState state;
  state.Mx = Mx;
  updateNormalShock(state, k);
  return normalShockEntropyRise(state, k);
}

float settleShockMach(float Mx, float given) {
  return (given == 1.0f || Mx < 1.0f) ? 1.0f : Mx;
}

}  // namespace ventaro
