#include "flow1d/isentropic.hpp"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace ventaro {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ln M, to full relative precision also for M near 1 (where M - 1 is exact).
float logMach(float M) {
  return (M > 0.5f && M < 2.0f) ? std::log1p(M - 1.0f) : std::log(M);
}

// The two roots of ln(A/A*)(M) = logX (logX >= 0): the iteration's estimates, finished on the
// residual of the forward relation in logarithmic form, inside the branch each belongs to.
// An estimate that is not a number (an iteration whose powers left single precision) is
// replaced by a bracket from the sonic point outward.
void finishAreaRoots(MachRoots& roots, float logX, float k) {
  const auto residual = [logX, k](float M) { return isentropicLogAreaRatio(M, k) - logX; };
  // The residual falls from +infinity at M = 0 to -logX at M = 1 and rises again beyond.
  float low = 0.5f;
  while (low > 1e-38f && residual(low) < 0.0f) low /= 16.0f;
  float high = 2.0f;
  while (high < 1e30f && residual(high) < 0.0f) high *= 16.0f;
  if (logX == 0.0f) {
    roots.subsonic = 1.0f;
    roots.supersonic = 1.0f;
    return;
  }
  const auto finish = [&](float estimate, float lo, float hi) {
    if (!(estimate > lo && estimate < hi) || !std::isfinite(estimate))
      return refineBracketedRoot(residual, lo, hi);
    return polishRoot(residual, estimate, lo, hi);
  };
  if (residual(low) >= 0.0f) roots.subsonic = finish(roots.subsonic, low, 1.0f);
  if (residual(high) >= 0.0f) roots.supersonic = finish(roots.supersonic, 1.0f, high);
}

}  // namespace

IsentropicFunctions isentropicRelations(float M, float k, float Rg) {
  IsentropicFunctions f;
  f.M = M;
  const float M2 = M * M;
  const float t = 1.0f + (k - 1.0f) / 2.0f * M2;  // To/T
  f.pressureRatio = std::pow(t, -k / (k - 1.0f));
  f.densityRatio = std::pow(t, -1.0f / (k - 1.0f));
  f.temperatureRatio = 1.0f / t;
  // Beyond M of about 2E+19 To/T leaves single precision although T/To and its powers do not
  // all underflow: they follow from ln(To/T) = ln((k-1)/2) + 2 ln M.
  const bool hugeMach = !std::isfinite(t);
  const float logT = hugeMach ? std::log((k - 1.0f) / 2.0f) + 2.0f * std::log(M) : std::log(t);
  if (hugeMach) {
    f.pressureRatio = std::exp(-k / (k - 1.0f) * logT);
    f.densityRatio = std::exp(-logT / (k - 1.0f));
    f.temperatureRatio = std::exp(-logT);
  }

  if (M == 0.0f) {
    // Stagnant gas: the area ratio is infinite (shown as the largest value) and the flow has
    // neither velocity nor impulse relative to the sonic state.
    f.areaRatio = kInfiniteAreaRatio;
    f.mStar = 0.0f;
    f.impulseRatio = 0.0f;
  } else {
    f.impulseRatio = (1.0f + k * M2) / (M * std::sqrt(2.0f * (k + 1.0f) * t));
    f.mStar = std::sqrt((k + 1.0f) * M2 / ((k - 1.0f) * M2 + 2.0f));
    f.areaRatio =
        std::pow(((k - 1.0f) * M2 + 2.0f) / (k + 1.0f), (k + 1.0f) / (2.0f * (k - 1.0f))) / M;
    // At very high Mach numbers M^2 overflows single precision and the two ratios above become
    // infinity over infinity. Divided through by M^2 they tend to their finite limits,
    // sqrt((k+1)/(k-1)) and k/sqrt(k^2-1).
    if (!std::isfinite(f.mStar)) {
      f.mStar = std::sqrt((k + 1.0f) / ((k - 1.0f) + 2.0f / M2));
    }
    if (!std::isfinite(f.impulseRatio) && M2 > 1.0f) {
      const float inverseM2 = 1.0f / M2;
      f.impulseRatio =
          (k + inverseM2) / std::sqrt(2.0f * (k + 1.0f) * ((k - 1.0f) / 2.0f + inverseM2));
    }
  }

  if (Rg != 0.0f) {
    const float g = std::sqrt(k / Rg);
    f.massFlowPo = M * g * std::pow(t, -(k + 1.0f) / (2.0f * (k - 1.0f)));
    f.massFlowP = M * g * std::sqrt(t);
    if (hugeMach) {
      f.massFlowPo = std::exp(std::log(M * g) - (k + 1.0f) / (2.0f * (k - 1.0f)) * logT);
      f.massFlowP = std::exp(std::log(M) + std::log(g) + 0.5f * logT);
    }
    // Near rest M g can underflow while the function itself is a representable small number.
    if (f.massFlowPo == 0.0f && M > 0.0f) f.massFlowPo = std::exp(std::log(M) + std::log(g));
    if (f.massFlowP == 0.0f && M > 0.0f) f.massFlowP = std::exp(std::log(M) + std::log(g));
  }

  // A function that grows past the largest single-precision number (the area ratio near
  // M = 0 or at very high M, the impulse ratio near M = 0, the static mass flow at very
  // high M) is shown as the program's infinity.
  for (float* value : {&f.areaRatio, &f.impulseRatio, &f.massFlowP}) {
    if (std::isinf(*value)) *value = kInfiniteAreaRatio;
  }
  return f;
}

float isentropicLogAreaRatio(float M, float k) {
  const float e = (k + 1.0f) / (2.0f * (k - 1.0f));
  if (M > 1e18f) {
    // M^2 would overflow: (2 + (k-1)M^2)/(k+1) is (k-1)/(k+1) M^2 to single precision.
    const float logM = std::log(M);
    return e * (std::log((k - 1.0f) / (k + 1.0f)) + 2.0f * logM) - logM;
  }
  // (2 + (k-1)M^2)/(k+1) = 1 + (k-1)(M-1)(M+1)/(k+1): near M = 1 the logarithms of both
  // factors are small and kept to full relative precision, so their difference (which is
  // second order in M - 1) keeps its digits.
  const float d = (M - 1.0f) * (M + 1.0f);
  return e * std::log1p((k - 1.0f) * d / (k + 1.0f)) - logMach(M);
}

float isentropicMassFlowPoMaximum(float k, float Rg) {
  const float s = std::sqrt(k / Rg);  // sqrt(k Gc / R)
  return s * std::pow((k + 1.0f) / 2.0f, -(k + 1.0f) / (2.0f * (k - 1.0f)));
}

float isentropicMStarLimit(float k) {
  return std::sqrt((k + 1.0f) / (k - 1.0f));
}

float isentropicImpulseRatioLimit(float k) {
  return k / std::sqrt(k * k - 1.0f);
}

float speedOfSound(float k, float R, float Gc, float T) {
  // Two roots rather than one, so that k R Gc T cannot overflow for any temperature typed.
  return std::sqrt(k * R * Gc) * std::sqrt(T);
}

MachRoots isentropicMachFromAreaRatio(float areaRatio, float k, float tolerance) {
  MachRoots roots;
  // Below 1 no Mach number has this area ratio (and NaN fails the test too).
  if (!(areaRatio >= 1.0f)) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  // A/A* = X written as X^a M^a (k+1)/2 = 1 + (k-1)/2 M^2, with a = 2(k-1)/(k+1):
  // solved for M^2 on the supersonic branch and for M^a on the subsonic one.
  const float a = 2.0f * (k - 1.0f) / (k + 1.0f);
  const float b = std::pow(areaRatio, a) * (k + 1.0f) / 2.0f;

  const MachSolution sup = fixedPointIteration(
      1.0f, [=](float M) { return std::sqrt((2.0f * b * std::pow(M, a) - 2.0f) / (k - 1.0f)); },
      tolerance, SolverStatus::noSolution);
  const MachSolution sub = fixedPointIteration(
      1.0f, [=](float M) { return std::pow((1.0f + (k - 1.0f) / 2.0f * M * M) / b, 1.0f / a); },
      tolerance, SolverStatus::noSolution);

  roots.supersonic = sup.M;
  roots.subsonic = sub.M;
  roots.supersonicIterations = sup.iterations;
  roots.subsonicIterations = sub.iterations;
  roots.rootCount = 2;
  roots.status = sup.status != SolverStatus::converged ? sup.status : sub.status;
  // Near M = 1 the iterations creep, and the step test is met while the estimates are still
  // far from the roots: finish both on the residual of the area ratio itself.
  if (!std::isfinite(areaRatio)) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  // (The finish also stands in for an iteration that stopped on a step with no real value,
  // which rounding can cause for k very near 1.)
  finishAreaRoots(roots, std::log(areaRatio), k);
  if (roots.status != SolverStatus::converged) roots.status = SolverStatus::roundingFloor;
  if (!std::isfinite(roots.subsonic) || !std::isfinite(roots.supersonic))
    roots.status = SolverStatus::noSolution;
  return roots;
}

namespace {

// M from the stagnation temperature ratio To/T - 1 = (k-1)/2 M^2, given as its logarithm
// ln(To/T) (>= 0): M = sqrt(2/(k-1) expm1(ln(To/T))). Near To/T = 1 expm1 keeps the small
// Mach number that 1/ratio - 1 would round away; far out the root is taken of each factor so
// that nothing overflows before M itself would.
MachSolution machFromLogStagnationTemperature(float logTemperature, float k) {
  if (!(logTemperature >= 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  if (logTemperature < 80.0f)
    return closedFormSolution(std::sqrt(2.0f / (k - 1.0f) * std::expm1(logTemperature)));
  // expm1 would overflow: sqrt(e^x) = e^(x/2), and the -1 is far below single precision.
  return closedFormSolution(std::sqrt(2.0f / (k - 1.0f)) * std::exp(0.5f * logTemperature));
}

}  // namespace

MachSolution isentropicMachFromPressureRatio(float pressureRatio, float k) {
  if (!(pressureRatio > 0.0f && pressureRatio <= 1.0f)) return {0.0f, SolverStatus::noSolution, 0};
  // To/T = (Po/p)^((k-1)/k).
  return machFromLogStagnationTemperature(-(k - 1.0f) / k * std::log(pressureRatio), k);
}

MachSolution isentropicMachFromTemperatureRatio(float temperatureRatio, float k) {
  if (!(temperatureRatio > 0.0f && temperatureRatio <= 1.0f)) {
    return {0.0f, SolverStatus::noSolution, 0};
  }
  // 1/T - 1 = (1 - T)/T, where 1 - T is exact near 1.
  const float excess = (1.0f - temperatureRatio) / temperatureRatio;
  if (std::isfinite(excess))
    return closedFormSolution(std::sqrt(excess) / std::sqrt((k - 1.0f) / 2.0f));
  return machFromLogStagnationTemperature(-std::log(temperatureRatio), k);
}

MachSolution isentropicMachFromDensityRatio(float densityRatio, float k) {
  if (!(densityRatio > 0.0f && densityRatio <= 1.0f)) return {0.0f, SolverStatus::noSolution, 0};
  // To/T = (rhoo/rho)^(k-1).
  return machFromLogStagnationTemperature(-(k - 1.0f) * std::log(densityRatio), k);
}

MachRoots isentropicMachFromMassFlowPo(float massFlowPo, float k, float Rg, float tolerance) {
  MachRoots roots;
  // A zero or negative flow (or a gas without a gas constant) has no Mach number.
  if (!(massFlowPo > 0.0f) || !(Rg > 0.0f)) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  const float s = std::sqrt(k / Rg);
  const float maximum = isentropicMassFlowPoMaximum(k, Rg);
  // W = Wmax / (A/A*): the roots are those of the area ratio Wmax/W, whose logarithm stays in
  // range for the smallest flows. At the maximum itself (to rounding) both are M = 1.
  // Near the maximum Wmax - W is exact, so the logarithm keeps its digits there; far below it
  // the quotient could overflow, and the difference of logarithms is as good.
  const float logX = massFlowPo > 0.5f * maximum ? std::log1p((maximum - massFlowPo) / massFlowPo)
                                                 : std::log(maximum) - std::log(massFlowPo);
  if (!(logX > 0.0f)) {
    if (massFlowPo <= maximum * (1.0f + 4.0f * std::numeric_limits<float>::epsilon())) {
      roots.subsonic = 1.0f;
      roots.supersonic = 1.0f;
      roots.rootCount = 2;
    } else {
      roots.status = SolverStatus::exceedsMaximum;
    }
    return roots;
  }

  // W = M s t^(-(k+1)/(2(k-1))) raised to a = 2(k-1)/(k+1): M^a b = 1 + c M^2.
  const float a = 2.0f * (k - 1.0f) / (k + 1.0f);
  const float c = (k - 1.0f) / 2.0f;
  const float b = std::pow(s / massFlowPo, a);

  // Supersonic branch, solved for M^2. A negative M^2 means the curve M^a b - 1 - c M^2 never
  // reaches zero: the value lies above the choked maximum.
  const MachSolution sup = fixedPointIteration(
      1.0f,
      [=](float M) {
        const float q = (std::pow(M, a) * b - 1.0f) / c;
        return q < 0.0f ? kNaN : std::sqrt(q);
      },
      tolerance, SolverStatus::exceedsMaximum);
  roots.supersonic = sup.M;
  roots.supersonicIterations = sup.iterations;
  // Subsonic branch, solved for M^a.
  const MachSolution sub = fixedPointIteration(
      1.0f, [=](float M) { return std::pow((1.0f + c * M * M) / b, 1.0f / a); }, tolerance,
      SolverStatus::noSolution);
  roots.subsonic = sub.M;
  roots.subsonicIterations = sub.iterations;
  roots.rootCount = 2;
  // Both iterations creep near M = 1, and for the smallest flows their powers leave single
  // precision: the roots are finished (or found) on the residual of the area ratio.
  finishAreaRoots(roots, logX, k);
  const bool iterated =
      sup.status == SolverStatus::converged && sub.status == SolverStatus::converged;
  roots.status = iterated ? SolverStatus::converged : SolverStatus::roundingFloor;
  if (!std::isfinite(roots.subsonic) || !std::isfinite(roots.supersonic))
    roots.status = SolverStatus::noSolution;
  return roots;
}

MachSolution isentropicMachFromMassFlowP(float massFlowP, float k, float Rg) {
  if (!(massFlowP >= 0.0f) || !(Rg > 0.0f)) return {0.0f, SolverStatus::noSolution, 0};
  // Positive root of (k-1)/2 M^4 + M^2 - W^2 r = 0, with r = R/(Gc k):
  //   M^2 = (sqrt(2(k-1) W^2 r + 1) - 1)/(k-1) = 2 W^2 r / (sqrt(2(k-1) W^2 r + 1) + 1),
  // the second form free of the cancellation that ruins the first at low Mach numbers (where
  // the root under the radical differs from 1 only in the last digits).
  const float r = Rg / k;
  const float u2 = massFlowP * massFlowP * r;
  if (u2 < 1e30f) {
    return closedFormSolution(
        std::sqrt(2.0f * u2 / (std::sqrt(2.0f * (k - 1.0f) * u2 + 1.0f) + 1.0f)));
  }
  // Far out on the curve W^2 r would overflow: the same root divided through by u = W sqrt(r).
  // u itself may overflow for the largest W: it is kept as its inverse and its root.
  const float inverseU = 1.0f / massFlowP / std::sqrt(r);
  return closedFormSolution(
      std::sqrt(massFlowP) * std::sqrt(std::sqrt(r)) *
      std::sqrt(2.0f / (std::sqrt(2.0f * (k - 1.0f) + inverseU * inverseU) + inverseU)));
}

MachSolution isentropicMachFromMStar(float mStar, float k) {
  // M* grows toward sqrt((k+1)/(k-1)) as M grows without bound; at or above it the closed
  // form would divide by zero or take the root of a negative number.
  if (!(mStar >= 0.0f) || mStar >= isentropicMStarLimit(k)) {
    return {0.0f, SolverStatus::noSolution, 0};
  }
  const float denominator = (k + 1.0f) - (k - 1.0f) * mStar * mStar;
  if (!(denominator > 0.0f)) return {0.0f, SolverStatus::noSolution, 0};  // rounding at the limit
  return closedFormSolution(std::sqrt(2.0f * mStar * mStar / denominator));
}

MachRoots isentropicMachFromImpulseRatio(float impulseRatio, float k) {
  MachRoots roots;
  const float X = impulseRatio;
  if (!(X >= 1.0f)) {  // tau/tau* has its minimum, 1, at M = 1
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  // Squaring tau/tau* = X gives A y^2 + B y + C = 0 in y = M^2.
  const float A = k * k - X * X * (k - 1.0f) * (k + 1.0f);
  const float B = 2.0f * k - (2.0f * k + 2.0f) * X * X;
  const float C = 1.0f;
  // The discriminant B^2 - 4AC is, exactly, 4 X^2 (k+1)^2 (X^2 - 1): taken in that form it is
  // never negative and vanishes at X = 1, where B^2 - 4AC is rounding noise that put both
  // roots off 1 in the fourth digit.
  const float d = 4.0f * X * X * (k + 1.0f) * (k + 1.0f) * ((X - 1.0f) * (X + 1.0f));
  if (d < 0.0f) {
    roots.status = SolverStatus::noSolution;
    return roots;
  }
  // The subsonic root is taken as y = 2C / (-B + sqrt(d)), the conjugate of (-B - sqrt(d)) / 2A:
  // -B is positive, so nothing cancels, where the other form loses digits as A nears 0 (X near
  // its limit) and gives M = 0 once X passes about 10^4; it also holds at the limit, A = 0.
  if (isentropicImpulseRatioLimit(k) > X) {
    const float rootD = std::sqrt(d);
    roots.supersonic = std::sqrt((-B + rootD) / (2.0f * A));
    roots.subsonic = std::sqrt(2.0f * C / (-B + rootD));
    roots.rootCount = 2;
  } else if (!std::isinf(d)) {
    roots.subsonic = std::sqrt(2.0f * C / (-B + std::sqrt(d)));
    roots.rootCount = 1;
  } else {
    // Past X of about 2E+09, B^2 overflows: the same root with the quadratic divided by X^2.
    const float inverseX2 = 1.0f / (X * X);
    const float a = k * k * inverseX2 - (k - 1.0f) * (k + 1.0f);
    const float b = 2.0f * k * inverseX2 - (2.0f * k + 2.0f);
    roots.subsonic = std::sqrt(2.0f / (-b + std::sqrt(b * b - 4.0f * a * inverseX2))) / X;
    roots.rootCount = 1;
  }
  if (!std::isfinite(roots.subsonic) || !std::isfinite(roots.supersonic)) {
    roots = MachRoots{};
    roots.status = SolverStatus::noSolution;
  }
  return roots;
}

}  // namespace ventaro
