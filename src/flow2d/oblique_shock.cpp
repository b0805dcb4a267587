#include "flow2d/oblique_shock.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "flow2d/angles.hpp"

namespace ventaro {

namespace {

float sinDegrees(float angle) {
  return std::sin(angle * kDegreesToRadians);
}

// cos of an angle in degrees. Near 90 degrees it is taken as sin(90 - angle): the difference
// is exact in degrees, while the angle in radians carries a rounding (and the program's
// seven-digit pi) that the small cosine would magnify.
float cosDegrees(float angle) {
  if (angle > 45.0f) return std::sin((90.0f - angle) * kDegreesToRadians);
  return std::cos(angle * kDegreesToRadians);
}

float atanDegrees(float y, float x) {
  return std::atan2(y, x) * kRadiansToDegrees;
}

// Mx^2 - 1, kept exact for the weak shocks where Mx is close to 1.
float normalExcess(float Mx) {
  return (Mx - 1.0f) * (Mx + 1.0f);
}

// The wedge angle of a shock at sigma with upstream Mach number M1 and normal component Mx
// (the theta-beta-M relation):
//   tan(delta) = 2 cot(sigma) (Mx^2 - 1) / (M1^2 (k + cos 2 sigma) + 2),
// whose denominator is (k+1) M1^2 - 2 (Mx^2 - 1), positive for every Mx <= M1. Written with
// Mx^2 - 1 as a factor, the deflection of a weak shock keeps its relative precision (the
// difference sigma - (sigma - delta) would lose it). Beyond M1 of 1e15 the squares would
// overflow; the relation is then taken divided through by M1^2.
float deflectionOf(float k, float M1, float sigma, float Mx) {
  const float excess = normalExcess(Mx);
  const float cosine = cosDegrees(sigma);
  if (!(excess > 0.0f) || !(cosine > 0.0f)) return 0.0f;  // a Mach wave or a normal shock
  const float sine = sinDegrees(sigma);
  if (M1 > 1e15f) {
    const float scaled = (Mx / M1 - 1.0f / M1) * (Mx / M1 + 1.0f / M1);
    return atanDegrees(2.0f * cosine * scaled, sine * ((k + 1.0f) - 2.0f * scaled));
  }
  return atanDegrees(2.0f * cosine * excess, sine * ((k + 1.0f) * M1 * M1 - 2.0f * excess));
}

// Every field of a solution is a number: the strongest shocks typed can leave single
// precision in the jump relations.
bool isFinite(const ObliqueSolution& s) {
  for (float v : {s.M1, s.M2, s.temperatureRatio, s.pressureRatio, s.stagnationPressureRatio,
                  s.densityRatio, s.delta, s.sigma, s.entropyChange}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The component of the upstream Mach number normal to the shock, with its excess
// e = Mx^2 - 1. The entropy rise of a weak shock is of the order of e^3, so it needs e to its
// relative precision, which Mx rounded to single precision no longer carries; options that can
// form e directly from their data do so.
struct NormalComponent {
  float Mx = 1.0f;
  float excess = 0.0f;
};

NormalComponent normalOfMach(float Mx) {
  return {Mx, normalExcess(Mx)};
}

NormalComponent normalOfExcess(float excess) {
  const float e = std::fmax(excess, 0.0f);
  return {e > 1e30f ? std::sqrt(e) : std::sqrt(1.0f + e), e};
}

// Builds the whole shock from M1, sigma, delta and the normal component: the normal-shock
// record from Mx (held at 1 or above, so rounding cannot turn a Mach wave into an expansion
// shock), then M2 = My / sin(sigma - delta), the flow leaving the shock at sigma - delta.
ObliqueShock buildShock(float k, float M1, float sigma, float delta, NormalComponent normal) {
  ObliqueShock shock;
  shock.normal.Mx = std::fmax(normal.Mx, 1.0f);
  updateNormalShock(shock.normal, k);
  ObliqueSolution& s = shock.solution;
  s.M1 = M1;
  s.sigma = sigma;
  s.delta = delta;
  s.M2 = shock.normal.My / sinDegrees(sigma - delta);
  s.temperatureRatio = shock.normal.temperatureRatio;
  s.pressureRatio = shock.normal.pressureRatio;
  s.stagnationPressureRatio = shock.normal.stagnationPressureRatio;
  s.densityRatio = shock.normal.densityRatio;
  s.entropyChange = normalShockEntropyRiseOfExcess(k, normal.excess);
  return shock;
}

// The normal shock of Mach number M (sigma = 90, no deflection, M2 = My).
ObliqueShock normalShockOf(float k, float M) {
  return buildShock(k, M, 90.0f, 0.0f, normalOfMach(M));
}

ObliqueResult single(const ObliqueShock& shock) {
  ObliqueResult result;
  if (!isFinite(shock.solution)) {
    result.status = ObliqueStatus::outOfRange;
    return result;
  }
  result.count = 1;
  result.weak = shock;
  return result;
}

ObliqueResult pair(const ObliqueShock& weak, const ObliqueShock& strong) {
  ObliqueResult result;
  if (!isFinite(weak.solution) || !isFinite(strong.solution)) {
    result.status = ObliqueStatus::outOfRange;
    return result;
  }
  result.count = 2;
  result.weak = weak;
  result.strong = strong;
  return result;
}

ObliqueResult failed(ObliqueStatus status) {
  ObliqueResult result;
  result.status = status;
  return result;
}

ObliqueStatus statusOf(const MachSolution& normal) {
  if (isSolved(normal.status)) return ObliqueStatus::solved;
  return normal.status == SolverStatus::noSolution ? ObliqueStatus::outOfRange
                                                   : ObliqueStatus::notSolved;
}

// The three real roots of x^3 + b x^2 + c x + d = 0 in x = sin^2(sigma), the shock-angle
// equation for given M1 and delta, as shock angles in degrees, in ascending order: the root of
// an expansion (below the Mach angle), the weak and the strong shock.
//
// Trigonometric method: with P = b^2/3 - c, h = (-2 (b/3)^3 + c b/3 - d)/2 and
// D = h^2 - (P/3)^3 <= 0, the roots are 2 sqrt(P/3) cos((phi + 2 pi j)/3) - b/3 with
// phi = atan2(sqrt(-D), h). D vanishes where two roots meet: at the largest deflection (weak
// and strong) and at no deflection (weak and expansion, both at the Mach angle); there a
// rounding can make it positive, which the caller (having checked delta <= delta_max) knows to
// be zero. atan2 needs no division by h, which passes through zero.
std::array<float, 3> cubicShockAngles(float k, float M1, float delta) {
  const float q = 1.0f / (M1 * M1);  // 1/M1^2, so that M1^4 never overflows
  const float sine = sinDegrees(delta);
  const float s = sine * sine;
  const float cosine = std::cos(delta * kDegreesToRadians);
  const float b = -1.0f - 2.0f * q - k * s;
  const float c = (2.0f + q) * q + ((k + 1.0f) * (k + 1.0f) / 4.0f + (k - 1.0f) * q) * s;
  const float d = -cosine * cosine * q * q;
  const float P = b * b / 3.0f - c;
  const float h = (-2.0f * (b / 3.0f) * (b / 3.0f) * (b / 3.0f) + c * b / 3.0f - d) / 2.0f;
  const float third = std::fmax(P / 3.0f, 0.0f);
  const float D = std::fmin(h * h - third * third * third, 0.0f);
  const float phi = std::atan2(std::sqrt(-D), h);
  const float radius = 2.0f * std::sqrt(third);
  std::array<float, 3> angles{};
  for (int j = 0; j < 3; ++j) {
    const float x = radius * std::cos((phi + 2.0f * kPi * static_cast<float>(j)) / 3.0f) - b / 3.0f;
    // sin^2(sigma) at or beyond 1 is the normal shock (rounding near 90 degrees), at or below 0
    // no shock at all.
    if (x >= 1.0f) {
      angles[static_cast<std::size_t>(j)] = 90.0f;
    } else if (x <= 0.0f) {
      angles[static_cast<std::size_t>(j)] = 0.0f;
    } else {
      angles[static_cast<std::size_t>(j)] = atanDegrees(std::sqrt(x), std::sqrt(1.0f - x));
    }
  }
  std::sort(angles.begin(), angles.end());
  return angles;
}

// The normal excess e = Mx^2 - 1 of the weak shock at sigma that turns the flow through delta,
// from the theta-beta-M relation solved for it: tan(delta) = 2 cot(sigma) e / ((k+1) M1^2 - 2e)
// gives e = (k+1) M1^2 tan(delta) / (2 (cot(sigma) + tan(delta))). This carries e to the
// relative precision of delta (a weak shock's sigma is never near 90 degrees, so cot(sigma)
// holds its own), where M1 sin(sigma) rounded to single precision would lose it.
float excessOfDeflection(float k, float M1, float sigma, float delta) {
  if (M1 > 1e15f) return normalExcess(M1 * sinDegrees(sigma));
  const float t = std::tan(delta * kDegreesToRadians);
  return (k + 1.0f) * M1 * M1 * t / (2.0f * (cosDegrees(sigma) / sinDegrees(sigma) + t));
}

// Finishes a root of the cubic on the theta-beta-M relation itself, within its branch
// [low, high] (the weak branch from the Mach angle to sigma_m, the strong one from sigma_m to
// 90), where the deflection changes monotonically: the cubic's coefficients carry rounding
// that shifts its roots most where they are close together.
float finishShockAngle(float k, float M1, float delta, float sigma, float low, float high,
                       bool weakBranch) {
  const auto residual = [k, M1, delta](float angle) {
    return deflectionOf(k, M1, angle, M1 * sinDegrees(angle)) - delta;
  };
  const float start = std::clamp(sigma, low, high);
  const float polished = polishRoot(residual, start, low, high);
  if (polished != start || residual(start) == 0.0f) return polished;
  // No sign change near the cubic's root. If the branch's ends differ in sign, the root is
  // bracketed by the whole branch. If not, delta is at the largest deflection to within the
  // rounding of the relation (the cubic's double root there is only as good as the square root
  // of that rounding): the root is the tangency sigma_m itself, the branch's end there.
  const float atLow = residual(low);
  const float atHigh = residual(high);
  if ((atLow < 0.0f) != (atHigh < 0.0f)) return refineBracketedRoot(residual, low, high);
  return weakBranch ? high : low;
}

// The shock at sigma on a flow of Mach number M1 whose normal component Mx is known.
ObliqueShock shockFromMachAndAngle(float k, float M1, float sigma, float Mx) {
  return buildShock(k, M1, sigma, deflectionOf(k, M1, sigma, Mx), normalOfMach(Mx));
}

}  // namespace

float machAngle(float M) {
  if (!(M > 1.0f)) return 90.0f;
  if (M > 1e18f) return atanDegrees(1.0f, M);
  return atanDegrees(1.0f, std::sqrt((M - 1.0f) * (M + 1.0f)));
}

DeflectionLimit maximumDeflection(float k, float M1) {
  DeflectionLimit limit;
  if (!(M1 > 1.0f)) return limit;
  // sin^2(sigma_m) = ((k+1)/4 M1^2 - 1 + sqrt(S)) / (k M1^2),
  // S = (k+1)(1 + (k-1)/2 M1^2 + (k+1)/16 M1^4). What the geometry needs is the normal excess
  // e = M1^2 sin^2(sigma_m) - 1 = (sqrt(S) - B)/k, B = (k+1)(1 - M1^2/4). Near M1 = 1 that is a
  // small difference (e tends to 0, and delta_max with it); since S - B^2 = k(k+1)(M1^2 - 1),
  // it equals (k+1)(M1^2 - 1)/(sqrt(S) + B), free of cancellation while B > 0 (M1 < 2).
  // Beyond, B < 0 and the first form is the exact one; it is taken divided through by M1^4 so
  // that no power of M1 overflows.
  const float excess1 = (M1 - 1.0f) * (M1 + 1.0f);  // M1^2 - 1
  float e = 0.0f;
  if (M1 < 2.0f) {
    const float M2 = M1 * M1;
    const float root =
        std::sqrt((k + 1.0f) * (1.0f + (k - 1.0f) / 2.0f * M2 + (k + 1.0f) / 16.0f * M2 * M2));
    e = (k + 1.0f) * excess1 / (root + (k + 1.0f) * (1.0f - M2 / 4.0f));
  } else {
    const float q = 1.0f / (M1 * M1);
    const float sin2 =
        ((k + 1.0f) / 4.0f - q +
         std::sqrt((k + 1.0f) * (q * q + (k - 1.0f) / 2.0f * q + (k + 1.0f) / 16.0f))) /
        k;
    e = sin2 / q - 1.0f;
  }
  // The shock angle from its sine sqrt(1 + e)/M1 and cosine sqrt(M1^2 - 1 - e)/M1.
  const float tangential2 = excess1 - e;  // (M1 cos sigma_m)^2
  if (!(e > 0.0f) || !(tangential2 > 0.0f)) return limit;
  limit.sigmaM = atanDegrees(std::sqrt(1.0f + e), std::sqrt(tangential2));
  // delta_max from the theta-beta-M relation at sigma_m, with cot(sigma_m) from the same pair.
  limit.deltaMax = atanDegrees(2.0f * std::sqrt(tangential2) * e,
                               std::sqrt(1.0f + e) * ((k + 1.0f) * (excess1 + 1.0f) - 2.0f * e));
  return limit;
}

bool isStrongShock(float k, float M1, float sigma) {
  return sigma > maximumDeflection(k, M1).sigmaM;
}

float deflectionAngle(float k, float M1, float sigma) {
  return deflectionOf(k, M1, sigma, M1 * sinDegrees(sigma));
}

MachSolution normalMachFromRatio(float k, ShockRatio ratio, float value) {
  MachSolution solution;
  switch (ratio) {
    case ShockRatio::pressure:
      if (!(value >= 1.0f)) return {1.0f, SolverStatus::noSolution, 0};
      solution = closedFormSolution(machFromPressureRatio(k, value));
      break;
    case ShockRatio::temperature:
      if (!(value >= 1.0f)) return {1.0f, SolverStatus::noSolution, 0};
      solution = closedFormSolution(machFromTemperatureRatio(k, value));
      break;
    case ShockRatio::density:
      if (!(value >= 1.0f) || !(value < normalShockMaximumDensityRatio(k)))
        return {1.0f, SolverStatus::noSolution, 0};
      solution = closedFormSolution(machFromDensityRatio(k, value));
      break;
    case ShockRatio::stagnationPressure:
      // A ratio of 1 is no shock at all: Mx = 1 without iterating.
      if (!(value > 0.0f) || !(value <= 1.0f)) return {1.0f, SolverStatus::noSolution, 0};
      if (value == 1.0f) return {1.0f, SolverStatus::converged, 0};
      solution = machFromStagnationPressureRatio(k, value);
      // The shared inverse finishes on ln(Po2/Po1) formed in single precision, which for a
      // moderate shock leaves Mx a few units of its last place off. The oblique geometry
      // magnifies that (sigma = asin(Mx/M1) near a normal shock), so the root is finished
      // once more on ln(Po2/Po1) = -((s2-s1)/cv)/(k-1), whose entropy rise is formed to full
      // precision.
      if (isSolved(solution.status)) {
        const float logGiven = std::log(value);
        solution.M = polishRoot(
            [k, logGiven](float M) {
              return -normalShockEntropyRiseOfExcess(k, normalExcess(M)) / (k - 1.0f) - logGiven;
            },
            solution.M, 1.0f, std::numeric_limits<float>::max());
      }
      break;
  }
  if (!isSolved(solution.status)) return solution;
  solution.M = settleShockMach(solution.M, value);
  return solution;
}

NormalShockRatios downstreamMachLimits(float k, float M2) {
  if (M2 > 1.0f) return NormalShockRatios{};
  return normalShockRelations(k, machFromMy(k, M2));
}

float maximumDeflectionForNormalMach(float k, float Mx) {
  // With r = rho2/rho1 = tan(sigma)/tan(sigma - delta), tan(delta) is largest at
  // tan(sigma) = sqrt(r), where it is (r - 1)/(2 sqrt(r)).
  const float r = normalShockRelations(k, std::fmax(Mx, 1.0f)).densityRatio;
  return atanDegrees(r - 1.0f, 2.0f * std::sqrt(r));
}

ObliqueResult obliqueFromMachAndShockAngle(float k, float M1, float sigma) {
  if (!(M1 > 1.0f) || !(sigma < 90.0f) || !(sigma >= machAngle(M1)))
    return failed(ObliqueStatus::outOfRange);
  return single(shockFromMachAndAngle(k, M1, sigma, M1 * sinDegrees(sigma)));
}

ObliqueResult obliqueFromMachAndDeflection(float k, float M1, float delta) {
  if (!(M1 > 1.0f) || !(delta >= 0.0f)) return failed(ObliqueStatus::outOfRange);
  const DeflectionLimit limit = maximumDeflection(k, M1);
  if (delta > limit.deltaMax) return failed(ObliqueStatus::detached);
  const float mu = machAngle(M1);
  float weak = mu;
  float strong = 90.0f;
  // No deflection: the weak "shock" is the Mach wave, the strong one the normal shock (the
  // cubic has a double root at the Mach angle there, which rounding can split either way).
  if (delta > 0.0f) {
    const std::array<float, 3> roots = cubicShockAngles(k, M1, delta);
    weak = finishShockAngle(k, M1, delta, roots[1], mu, limit.sigmaM, true);
    strong = finishShockAngle(k, M1, delta, roots[2], limit.sigmaM, 90.0f, false);
  }
  return pair(
      buildShock(k, M1, weak, delta, normalOfExcess(excessOfDeflection(k, M1, weak, delta))),
      buildShock(k, M1, strong, delta, normalOfMach(M1 * sinDegrees(strong))));
}

ObliqueResult obliqueFromMachAndRatio(float k, float M1, ShockRatio ratio, float value) {
  if (!(M1 > 1.0f)) return failed(ObliqueStatus::outOfRange);
  const MachSolution normal = normalMachFromRatio(k, ratio, value);
  if (!isSolved(normal.status)) return failed(statusOf(normal));
  // sigma = atan(Mx / sqrt(M1^2 - Mx^2)). The given ratio is at most that of the normal shock
  // of M1, so M1^2 - Mx^2 is negative or zero only through rounding at the top of the range:
  // that is the normal shock itself.
  const float Mx = normal.M;
  const float tangential2 = (M1 - Mx) * (M1 + Mx);  // (M1 cos sigma)^2
  if (!(tangential2 > 0.0f)) return single(normalShockOf(k, M1));
  const float sigma = atanDegrees(Mx, std::sqrt(tangential2));
  return single(shockFromMachAndAngle(k, M1, sigma, Mx));
}

ObliqueResult obliqueFromDownstreamMachAndRatio(float k, float M2, ShockRatio ratio, float value) {
  const MachSolution normal = normalMachFromRatio(k, ratio, value);
  if (!isSolved(normal.status)) return failed(statusOf(normal));
  NormalShockState record;
  record.Mx = normal.M;
  updateNormalShock(record, k);
  const float Mx = record.Mx;
  const float My = record.My;
  // The downstream flow leaves the shock at sigma - delta with sin(sigma - delta) = My/M2. The
  // given ratio lies beyond that of the normal shock whose My is M2, so M2^2 - My^2 is
  // negative only through rounding at the end of the range: the normal shock itself.
  const float downstreamTangential2 = std::fmax((M2 - My) * (M2 + My), 0.0f);
  // The tangential velocity is the same on both sides; upstream, in units of the upstream
  // speed of sound, it is A = sqrt(T2/T1) sqrt(M2^2 - My^2) = M1 cos(sigma). Then
  //   tan(sigma) = Mx / A,  M1 = sqrt(Mx^2 + A^2),
  // and tan(delta) = tan(sigma - (sigma - delta)) reduces, with
  // Mx - sqrt(T2/T1) My = 2 (Mx^2 - 1) / ((k+1) Mx) (the jump in normal velocity), to
  //   tan(delta) = A 2 (Mx^2 - 1)/((k+1) Mx) / (A^2 + sqrt(T2/T1) Mx My),
  // a form that keeps the small deflection of a weak shock.
  const float soundRatio = std::sqrt(record.temperatureRatio);
  const float A = soundRatio * std::sqrt(downstreamTangential2);
  const float sigma = atanDegrees(Mx, A);
  const float delta =
      atanDegrees(A * 2.0f * normalExcess(Mx) / ((k + 1.0f) * Mx), A * A + soundRatio * Mx * My);
  ObliqueShock shock = buildShock(k, std::hypot(Mx, A), sigma, delta, normalOfMach(Mx));
  // The given M2 stands as given.
  shock.solution.M2 = M2;
  return single(shock);
}

ObliqueResult obliqueFromAngles(float k, float sigma, float delta) {
  if (!(sigma > 0.0f) || !(sigma < 90.0f) || !(delta >= 0.0f) || !(delta < sigma))
    return failed(ObliqueStatus::outOfRange);
  // The theta-beta-M relation solved for M1:
  //   M1^2 = 2 (tan delta + cot sigma) / (sin 2 sigma - tan delta (cos 2 sigma + k)).
  // A denominator at or below zero means delta is beyond the largest deflection any Mach
  // number gives at this sigma. The same relation gives
  //   M1^2 sin^2 sigma - 1 = (k+1) tan delta / (sin 2 sigma - tan delta (cos 2 sigma + k)),
  // the normal excess without the rounding of M1 sin sigma.
  const float t = std::tan(delta * kDegreesToRadians);
  const float sine = sinDegrees(sigma);
  const float cosine = cosDegrees(sigma);
  const float denominator = 2.0f * sine * cosine - t * ((cosine - sine) * (cosine + sine) + k);
  if (!(denominator > 0.0f)) return failed(ObliqueStatus::noUpstreamMach);
  const float M1 = std::sqrt(2.0f * (t + cosine / sine) / denominator);
  const NormalComponent normal = normalOfExcess((k + 1.0f) * t / denominator);
  if (!std::isfinite(M1) || !std::isfinite(normal.Mx)) return failed(ObliqueStatus::noUpstreamMach);
  return single(buildShock(k, M1, sigma, delta, normal));
}

ObliqueResult obliqueFromShockAngleAndRatio(float k, float sigma, ShockRatio ratio, float value) {
  if (!(sigma > 0.0f) || !(sigma < 90.0f)) return failed(ObliqueStatus::outOfRange);
  const MachSolution normal = normalMachFromRatio(k, ratio, value);
  if (!isSolved(normal.status)) return failed(statusOf(normal));
  const float Mx = normal.M;
  return single(shockFromMachAndAngle(k, Mx / sinDegrees(sigma), sigma, Mx));
}

ObliqueResult obliqueFromRatioAndDeflection(float k, ShockRatio ratio, float value, float delta) {
  const MachSolution normal = normalMachFromRatio(k, ratio, value);
  if (!isSolved(normal.status)) return failed(statusOf(normal));
  if (!(delta > 0.0f)) return failed(ObliqueStatus::outOfRange);
  const float Mx = normal.M;
  if (delta > maximumDeflectionForNormalMach(k, Mx)) return failed(ObliqueStatus::detached);
  // With r = rho2/rho1 = tan(sigma)/tan(sigma - delta) and t = tan(delta), tan(sigma) solves
  // t tan^2(sigma) - (r - 1) tan(sigma) + t r = 0. Its discriminant (r-1)^2 - 4 r t^2, formed as
  // a product so that it stays exact where the roots meet, is negative only through rounding
  // at the largest deflection (checked above): zero there. The smaller root is taken from the
  // product of the roots (r), free of the cancellation of (r - 1) - sqrt(disc) at small delta.
  const float r = normalShockRelations(k, Mx).densityRatio;
  const float t = std::tan(delta * kDegreesToRadians);
  const float span = 2.0f * std::sqrt(r) * t;
  const float disc = std::fmax(((r - 1.0f) - span) * ((r - 1.0f) + span), 0.0f);
  const float larger = (r - 1.0f) + std::sqrt(disc);  // 2 t tan(sigma_strong)
  const float weakSigma = atanDegrees(2.0f * t * r, larger);
  const float strongSigma = 90.0f - atanDegrees(2.0f * t, larger);
  const auto shockAt = [k, Mx, delta](float sigma) {
    return buildShock(k, Mx / sinDegrees(sigma), sigma, delta, normalOfMach(Mx));
  };
  return pair(shockAt(weakSigma), shockAt(strongSigma));
}

}  // namespace ventaro
