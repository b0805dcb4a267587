#include "flow1d/normal_shock.hpp"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace ventaro {

namespace {

// ln(Poy/Pox) of a normal shock, from Poy/Pox as written,
//   [ ((k+1)/2 M^2) / (1 + (k-1)/2 M^2) ]^(k/(k-1)) / (py/px)^(1/(k-1)),
// in forms that keep every digit in single precision. With e = M^2 - 1:
//   ln(Poy/Pox) = k/(k-1) ln(1+a) - 1/(k-1) ln(1+b),  a = 2e/(2+(k-1)M^2),  b = 2ke/(k+1),
// and since a - b = (k-1) q (1+b) with q = -2e(1+kM^2) / ((2+(k-1)M^2)(k+1)(1+b)),
//   ln(Poy/Pox) = ln(1+a) + ln(1 + (k-1) q)/(k-1),
// (while 1 + (k-1)q is not small) so that nothing is rounded against 1 and the large factor k/(k-1)
// of gases with k near 1 multiplies no rounding error. The powers as written overflow for such
// gases (k/(k-1) = 101 at k = 1.01), and the ratio underflows for strong shocks long before its
// logarithm does.
//
// A weak shock loses stagnation pressure only to third order in e (the entropy rise), and the
// two terms above cancel in their first and second orders; for |e| < 1/2 the three logarithms
// of the relation are summed as one series instead,
//   ln(Poy/Pox) = sum over n >= 3 of (-1)^(n+1) c_n e^n / n,
//   c_n = [k (1 - beta^n) - gamma^n]/(k-1) = [(k-1) - k beta^n - ((1+beta)^n - 1)]/(k-1),
// beta = (k-1)/(k+1), gamma = 2k/(k+1) = 1 + beta (the terms n = 1 and 2 vanish identically),
// whose coefficients are formed without cancellation. Near P = 1 the Newton steps of the
// inverse would otherwise follow rounding noise and cycle without settling.
// The same from the excess e = M^2 - 1 itself, which callers may hold more closely than M.
float shockLogRatioOfExcess(float k, float e) {
  if (std::fabs(e) < 0.5f) {
    const float beta = (k - 1.0f) / (k + 1.0f);
    const float logOnePlusBeta = std::log1p(beta);
    float betaPower = beta * beta * beta;
    float ePower = e * e * e;
    float sum = 0.0f;
    for (int n = 3; n <= 80; ++n) {
      const float c =
          ((k - 1.0f) - k * betaPower - std::expm1(static_cast<float>(n) * logOnePlusBeta)) /
          (k - 1.0f);
      const float term = c * ePower / static_cast<float>(n);
      sum += (n % 2 == 1) ? term : -term;
      if (std::fabs(term) <= 1e-9f * std::fabs(sum)) break;
      betaPower *= beta;
      ePower *= e;
    }
    return sum;
  }
  const float M2 = 1.0f + e;
  const float d = 2.0f + (k - 1.0f) * M2;
  const float a = 2.0f * e / d;
  const float onePlusB = 1.0f + 2.0f * k * e / (k + 1.0f);  // py/px
  const float q = -2.0f * e * (1.0f + k * M2) / (d * (k + 1.0f) * onePlusB);
  if ((k - 1.0f) * q > -0.5f) return std::log1p(a) + std::log1p((k - 1.0f) * q) / (k - 1.0f);
  // For strong shocks 1 + (k-1)q tends to 0 and would lose its digits; there the two
  // logarithms as written are far enough apart not to cancel.
  return k / (k - 1.0f) * std::log1p(a) - std::log(onePlusB) / (k - 1.0f);
}

float shockLogRatioByLogarithms(float k, float M) {
  if (M > 1e18f) {
    // M^2 would overflow; to single precision a = 2/(k-1) and 1+b = 2k/(k+1) M^2.
    const float first = std::log((k + 1.0f) / (k - 1.0f));
    const float second = std::log(2.0f * k / (k + 1.0f)) + 2.0f * std::log(M);
    return k / (k - 1.0f) * first - second / (k - 1.0f);
  }
  return shockLogRatioOfExcess(k, (M - 1.0f) * (M + 1.0f));  // M^2 - 1 not rounded against 1
}

// Poy/Pox by its powers as written, where they stay inside single precision and k is far
// enough from 1 that k/(k-1) does not magnify their rounding: there the plain form is a little
// closer than the exponential of the logarithm (it rounds fewer intermediate terms). Zero
// where it does not apply.
float plainShockRatioOfSquare(float k, float M2) {
  const float pressureRatio = 2.0f * k / (k + 1.0f) * M2 - (k - 1.0f) / (k + 1.0f);
  const float plain =
      std::pow((k + 1.0f) / 2.0f * M2 / (1.0f + (k - 1.0f) / 2.0f * M2), k / (k - 1.0f)) /
      std::pow(pressureRatio, 1.0f / (k - 1.0f));
  return (std::isfinite(plain) && plain >= std::numeric_limits<float>::min()) ? plain : 0.0f;
}

float plainShockRatio(float k, float M) {
  const float e = (M - 1.0f) * (M + 1.0f);
  if (k < 1.1f || std::fabs(e) < 0.5f || M > 1e18f) return 0.0f;
  return plainShockRatioOfSquare(k, M * M);
}

float shockLogRatio(float k, float M) {
  const float plain = plainShockRatio(k, M);
  return plain > 0.0f ? std::log(plain) : shockLogRatioByLogarithms(k, M);
}

// Poy/Pox(M) - P, the residual of the stagnation-pressure inverse, formed as
// expm1(ln(Poy/Pox)) - (P - 1) so that neither term is rounded against 1 for weak shocks.
float stagnationPressureResidual(float k, float M, float P) {
  return std::expm1(shockLogRatio(k, M)) - (P - 1.0f);
}

}  // namespace

float shockStagnationPressureRatio(float k, float M) {
  const float plain = plainShockRatio(k, M);
  return plain > 0.0f ? plain : std::exp(shockLogRatioByLogarithms(k, M));
}

float shockStagnationPressureLogRatio(float k, float M) {
  return shockLogRatio(k, M);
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
  // Once the jump overflows, numerator and denominator are divided by Mx^2 first.
  if (!std::isfinite(jump))
    r.My = std::sqrt((1.0f + 2.0f / ((k - 1.0f) * M2)) / (2.0f * k / (k - 1.0f) - 1.0f / M2));
  const float temperatureDenominator = (k + 1.0f) * (k + 1.0f) * M2 / (2.0f * (k - 1.0f));
  r.temperatureRatio = t * jump / temperatureDenominator;
  // Beyond Mx of about 4e9 the product in the numerator overflows although Ty/Tx itself (which
  // grows as Mx^2) does not; dividing first keeps it in range.
  if (std::isinf(r.temperatureRatio)) r.temperatureRatio = t / temperatureDenominator * jump;
  // Further out the jump itself overflows: each factor divided by Mx^2 first.
  if (!std::isfinite(r.temperatureRatio) && std::isfinite(M2)) {
    r.temperatureRatio = ((k - 1.0f) / 2.0f + 1.0f / M2) * (2.0f * k / (k - 1.0f) - 1.0f / M2) *
                         (2.0f * (k - 1.0f) / ((k + 1.0f) * (k + 1.0f))) * M2;
  }
  r.pressureRatio = 2.0f * k / (k + 1.0f) * M2 - (k - 1.0f) / (k + 1.0f);
  r.stagnationPressureRatio = shockStagnationPressureRatio(k, Mx);
  // Continuity: rhoy/rhox = Vx/Vy, the same two products divided either way.
  const float numerator = (k + 1.0f) * M2;
  const float denominator = 2.0f * t;
  r.densityRatio = numerator / denominator;
  r.velocityRatio = denominator / numerator;
  if (!std::isfinite(M2)) {
    // Beyond Mx of about 1.8E+19 Mx^2 overflows: the downstream Mach number and the density
    // and velocity ratios are at their limits, and the temperature and pressure jumps (which
    // grow as Mx^2) are past the largest single.
    r.My = normalShockMinimumMy(k);
    r.densityRatio = normalShockMaximumDensityRatio(k);
    r.velocityRatio = normalShockMinimumVelocityRatio(k);
  }
  // A jump too large for single precision is shown as the program's infinity.
  for (float* value : {&r.temperatureRatio, &r.pressureRatio})
    if (!std::isfinite(*value)) *value = kInfiniteAreaRatio;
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
  // (k+1)^2 T + (k-1)^2 - 4k = (k+1)^2 (T-1) + 2(k-1)^2: with T - 1 exact, nothing cancels
  // when T is near 1 (weak shocks, and every shock of a gas with k near 1).
  const float b =
      ((k + 1.0f) * (k + 1.0f) * (temperatureRatio - 1.0f) + 2.0f * (k - 1.0f) * (k - 1.0f)) /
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
  // Every estimate is finished on ln(Poy/Pox), which keeps its digits for the strongest shocks
  // (where Poy/Pox itself is near the bottom of single precision and the Newton steps, judged
  // on an absolute tolerance, stop far from the root) and for the weakest.
  const float logP = std::log(P);
  const auto logResidual = [k, logP](float M) { return shockLogRatio(k, M) - logP; };
  if (isSolved(solution.status) && solution.M >= 1.0f) {
    const float polished = polishRoot(logResidual, solution.M, 1.0f, 1e30f);
    // Newton's absolute step test can stop far short of a root at a huge Mach number (the
    // smallest ratios); only an answer whose residual is at rounding level is kept.
    if (std::fabs(logResidual(polished)) <= 1e-5f * std::fmax(1.0f, std::fabs(logP))) {
      solution.M = polished;
      return solution;
    }
  }
  // Newton did not settle on the supersonic branch (k very near 1, where the curve is all but
  // flat): ln(Poy/Pox) falls steadily from 0 at Mx = 1, so the root is bracketed between 1 and
  // the first doubling of Mx whose ratio lies below P.
  if (P >= 1.0f) return {1.0f, SolverStatus::converged, solution.iterations};
  float high = 2.0f;
  while (high < 1e30f && logResidual(high) > 0.0f) high *= 2.0f;
  if (!(logResidual(high) <= 0.0f))
    return {solution.M, SolverStatus::noSolution, solution.iterations};
  return {refineBracketedRoot(logResidual, 1.0f, high), SolverStatus::roundingFloor,
          solution.iterations};
}

float normalShockEntropyRise(const NormalShockState& state, float k) {
  return normalShockEntropyRise(k, state.Mx);
}

float normalShockEntropyRiseOfExcess(float k, float excess) {
  // (sy-sx)/cv = -(k-1) ln(Poy/Pox), with the logarithm in the forms that keep their digits
  // (never the plain powers, whose rounding k/(k-1) magnifies for k near 1).
  if (!(excess > 0.0f)) return 0.0f;
  if (excess > 1e36f) return -(k - 1.0f) * shockLogRatioByLogarithms(k, std::sqrt(excess));
  return -(k - 1.0f) * shockLogRatioOfExcess(k, excess);
}

float normalShockEntropyRise(float k, float Mx) {
  // (sy-sx)/cv = ln( (Ty/Tx)^k (py/px)^-(k-1) ) = -(k-1) ln(Poy/Pox). The first form cancels
  // for weak shocks (the rise is cubic in Mx^2 - 1, the terms are linear), and gave rounding
  // noise of either sign there; the second keeps every digit. A shock of no strength (Mx = 1,
  // or a hair below it) makes no entropy.
  if (!(Mx > 1.0f)) return 0.0f;
  if (Mx > 1e18f) return -(k - 1.0f) * shockLogRatioByLogarithms(k, Mx);
  const float excess = (Mx - 1.0f) * (Mx + 1.0f);
  // Where k/(k-1) is small, (k-1) ln(Poy/Pox) = k ln(1+a) - ln(1+b) cancels little and rounds
  // fewest terms (it keeps the seventh digit the tables write); elsewhere the forms above.
  if (k >= 1.3f && excess >= 0.5f) {
    const float M2 = 1.0f + excess;
    const float a = 2.0f * excess / (2.0f + (k - 1.0f) * M2);
    const float onePlusB = 1.0f + 2.0f * k * excess / (k + 1.0f);
    return std::log(onePlusB) - k * std::log1p(a);
  }
  return normalShockEntropyRiseOfExcess(k, excess);
}

float settleShockMach(float Mx, float given) {
  return (given == 1.0f || Mx < 1.0f) ? 1.0f : Mx;
}

}  // namespace ventaro
