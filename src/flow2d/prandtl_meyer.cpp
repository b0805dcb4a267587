#include "flow2d/prandtl_meyer.hpp"

#include <cmath>

#include "flow1d/isentropic.hpp"
#include "flow2d/angles.hpp"

namespace ventaro {

namespace {

// t - atan(t), to full relative precision. For t < 0.5 by its alternating series
// t^3/3 - t^5/5 + t^7/7 - ... (terms shrink at least fourfold); above, directly, where the
// subtraction loses at most a few bits.
float tangentExcess(float t) {
  if (t >= 0.5f) return t - std::atan(t);
  const float t2 = t * t;
  float power = t * t2;
  float sum = 0.0f;
  for (int n = 3; n <= 41; n += 2) {
    const float term = power / static_cast<float>(n);
    sum += ((n / 2) % 2 == 1) ? term : -term;
    if (term <= 1e-9f * sum) break;
    power *= t2;
  }
  return sum;
}

// sqrt((k+1)/(k-1)), the ratio of the two arc tangents' scales in nu.
float fanScale(float k) {
  return std::sqrt((k + 1.0f) / (k - 1.0f));
}

// z = sqrt(M^2 - 1) of a supersonic Mach number. (M - 1)(M + 1) keeps the small excess of a
// Mach number near 1 exact; beyond 1e18, M^2 would overflow and z equals M to single precision.
float machExcess(float M) {
  if (!(M > 1.0f)) return 0.0f;
  if (M > 1e18f) return M;
  return std::sqrt((M - 1.0f) * (M + 1.0f));
}

// The Mach number of z: sqrt(1 + z^2), without overflow for the largest z.
float machFromExcess(float z) {
  if (z > 1e18f) return z;
  return std::sqrt(1.0f + z * z);
}

// mu = atan(1/z) in degrees; exactly 90 on the sonic line.
float machAngleOfExcess(float z) {
  if (z == 0.0f) return 90.0f;
  return std::atan2(1.0f, z) * kRadiansToDegrees;
}

// numax - nu(z) in radians, written so that it keeps its relative precision as M grows: nu
// approaches its maximum as (a - 1)/z, and nu itself would have lost those digits to rounding.
float prandtlMeyerComplement(float k, float z) {
  const float scale = fanScale(k);
  return scale * std::atan(scale / z) - std::atan(1.0f / z);
}

PrandtlMeyerState stateOfExcess(float k, float z) {
  PrandtlMeyerState state;
  state.M = machFromExcess(z);
  state.nu = prandtlMeyerRadians(k, z) * kRadiansToDegrees;
  state.mu = machAngleOfExcess(z);
  return state;
}

PrandtlMeyerState noSolution() {
  PrandtlMeyerState state;
  state.status = SolverStatus::noSolution;
  return state;
}

}  // namespace

float prandtlMeyerRadians(float k, float z) {
  const float scale = fanScale(k);
  // nu = s atan(z/s) - atan(z), s = sqrt((k+1)/(k-1)). Near M = 1 both terms are z plus a
  // cubic correction, so the form as written cancels to a few digits (about 1 % at
  // M = 1.00001). Since s (z/s) = z, it equals (z - atan z) - s (z/s - atan(z/s)), two terms
  // of size z^3 that differ by the factor 1 - 1/s^2; further out the form as written is exact
  // enough.
  if (z < 1.0f) return tangentExcess(z) - scale * tangentExcess(z / scale);
  return scale * std::atan(z / scale) - std::atan(z);
}

float prandtlMeyerMaximum(float k) {
  return fanScale(k) * 90.0f - 90.0f;
}

float sonicPressureRatio(float k) {
  return isentropicRelations(1.0f, k, 0.0f).pressureRatio;
}

float sonicTemperatureRatio(float k) {
  return isentropicRelations(1.0f, k, 0.0f).temperatureRatio;
}

PrandtlMeyerFunctions prandtlMeyerRelations(float k, float M) {
  PrandtlMeyerFunctions f;
  // Below the sonic line there is no Prandtl-Meyer angle; the state is taken just above it.
  f.M = (M >= 1.0f) ? M : kLiftedSonicMach;
  const float z = machExcess(f.M);
  f.nu = prandtlMeyerRadians(k, z) * kRadiansToDegrees;
  f.mu = machAngleOfExcess(z);
  const IsentropicFunctions iso = isentropicRelations(f.M, k, 0.0f);
  f.distanceRatio = f.M * iso.areaRatio;
  if (!std::isfinite(f.distanceRatio)) f.distanceRatio = kInfiniteAreaRatio;
  f.pressureRatio = iso.pressureRatio;
  f.temperatureRatio = iso.temperatureRatio;
  return f;
}

PrandtlMeyerState prandtlMeyerFromMach(float k, float M) {
  const float given = (M >= 1.0f) ? M : kLiftedSonicMach;
  PrandtlMeyerState state = stateOfExcess(k, machExcess(given));
  state.M = given;
  return state;
}

PrandtlMeyerState machFromPrandtlMeyerAngle(float k, float nu) {
  const float numax = prandtlMeyerMaximum(k);
  if (!(nu >= 0.0f) || !(nu < numax)) return noSolution();
  const float target = nu * kDegreesToRadians;

  // First stage: Newton's method on f(M) = nu_given - nu(M) (radians) from M = 2, with
  // f'(M) = -dnu/dM = -2 sqrt(M^2 - 1) / (M ((k-1) M^2 + 2)). Two guards: the step is judged
  // relative to M, since beyond M of about 11 an absolute step of 1e-5 is below the spacing
  // of single-precision numbers and the estimates cycle between neighbours; and a step that
  // would cross the sonic line goes halfway to it instead, since a trial raised to just above
  // 1 lands where the slope all but vanishes and the next step flies off again.
  NewtonLimits limits;
  limits.relativeStep = true;
  limits.floor = 1.0f;
  const MachSolution newton = newtonIteration(
      2.0f, [k, target](float M) { return target - prandtlMeyerRadians(k, machExcess(M)); },
      [k](float M) { return -2.0f * machExcess(M) / (M * ((k - 1.0f) * M * M + 2.0f)); }, limits);

  // Finish on the residual in z = sqrt(M^2 - 1), where nu rises steadily from 0 to its maximum:
  // bracket the root by halving or doubling from Newton's estimate, then narrow the bracket to
  // neighbouring single-precision numbers. Above half the maximum, the residual is taken on the
  // complement numax - nu, which keeps its precision as M grows.
  const bool nearMaximum = nu > 0.5f * numax;
  const float complement = (numax - nu) * kDegreesToRadians;
  const auto residual = [k, target, nearMaximum, complement](float z) {
    if (nearMaximum && z > 0.0f) return complement - prandtlMeyerComplement(k, z);
    return prandtlMeyerRadians(k, z) - target;
  };
  const float start = machExcess(newton.M);
  const float startResidual = residual(start);
  float z = start;
  if (nu == 0.0f) {
    // No turning at all is the sonic line itself (the cubic nu of a tiny z underflows to 0
    // before z does, so the bracket alone could stop short of it).
    z = 0.0f;
  } else if (startResidual > 0.0f) {
    float low = start;
    do {
      low *= 0.5f;
    } while (low > 0.0f && residual(low) > 0.0f);
    z = refineBracketedRoot(residual, low, start);
  } else if (startResidual < 0.0f) {
    float high = std::fmax(start, 1e-30f);
    while (high < 1e30f && residual(high) < 0.0f) high *= 2.0f;
    if (!(residual(high) >= 0.0f)) return noSolution();
    z = refineBracketedRoot(residual, start, high);
  }
  PrandtlMeyerState state = stateOfExcess(k, z);
  state.iterations = newton.iterations;
  return state;
}

PrandtlMeyerState machFromMachAngle(float k, float mu) {
  if (!(mu > 0.0f) || !(mu <= 90.0f)) return noSolution();
  const float radians = mu * kDegreesToRadians;
  // z = cot(mu); near 90 degrees as tan(90 - mu), whose small argument is exact in degrees.
  const float z = mu >= 45.0f ? std::fmax(0.0f, std::tan((90.0f - mu) * kDegreesToRadians))
                              : 1.0f / std::tan(radians);
  PrandtlMeyerState state;
  state.M = 1.0f / std::sin(radians);
  if (!std::isfinite(state.M) || !std::isfinite(z)) return noSolution();
  state.nu = prandtlMeyerRadians(k, z) * kRadiansToDegrees;
  state.mu = mu;
  return state;
}

PrandtlMeyerState prandtlMeyerFromTemperatureRatio(float k, float temperatureRatio) {
  const float T = temperatureRatio;
  if (!(T > 0.0f) || !(T <= 1.0f)) return noSolution();
  // M^2 - 1 = (2/(k-1)) (1/T - 1) - 1 = (2 - (k+1) T) / ((k-1) T). Near the sonic limit the
  // numerator is a small difference; written (1 - kT) + (1 - T), with the product kT kept
  // exact inside the fused multiply-add and 1 - T exact, it keeps its digits.
  const float z2 = (std::fma(-k, T, 1.0f) + (1.0f - T)) / ((k - 1.0f) * T);
  if (!std::isfinite(z2)) return noSolution();
  const float z = std::sqrt(std::fmax(z2, 0.0f));
  PrandtlMeyerState state = stateOfExcess(k, z);
  if (!std::isfinite(state.M)) return noSolution();
  return state;
}

PrandtlMeyerState prandtlMeyerFromPressureRatio(float k, float pressureRatio) {
  const float p = pressureRatio;
  if (!(p > 0.0f) || !(p <= 1.0f)) return noSolution();
  // With To/T = exp(L), L = -((k-1)/k) ln(p/Po), and its sonic value L* = ln((k+1)/2):
  // M^2 - 1 = (2/(k-1)) (exp(L) - (k+1)/2) = ((k+1)/(k-1)) expm1(L - L*). The difference of
  // the two logarithms is small near the sonic limit but carries no rounding of 1/T.
  const float excessLog = (k - 1.0f) / k * -std::log(p) - std::log1p((k - 1.0f) / 2.0f);
  const float z2 = (k + 1.0f) / (k - 1.0f) * std::expm1(excessLog);
  if (!std::isfinite(z2)) return noSolution();
  const float z = std::sqrt(std::fmax(z2, 0.0f));
  PrandtlMeyerState state = stateOfExcess(k, z);
  if (!std::isfinite(state.M)) return noSolution();
  return state;
}

}  // namespace ventaro
