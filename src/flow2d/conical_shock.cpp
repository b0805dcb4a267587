#include "flow2d/conical_shock.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "flow1d/normal_shock.hpp"

namespace ventaro {

namespace {

constexpr float kRadiansPerDegree = kConicalRadiansPerDegree;
constexpr float kDegreesPerRadian = 180.0f / kConicalPi;
constexpr float kHalfPi = kConicalPi / 2.0f;

// The free stream, and the quantities of it every step of the integration uses.
struct FreeStream {
  float k;
  float M1;
  float beta;          // sqrt(M1^2 - 1) = cot(mu)
  float V1;            // V'1 = V1/Vmax
  float t1;            // T1/To = 1 - V'1^2
  float soundSquared;  // a'1^2 = (k-1)/2 T1/To
};

FreeStream freeStream(float M1, float k) {
  const float t1 = 2.0f / ((k - 1.0f) * M1 * M1 + 2.0f);
  return {k,
          M1,
          std::sqrt((M1 - 1.0f) * (M1 + 1.0f)),
          velocityRatioFromMach(M1, k),
          t1,
          0.5f * (k - 1.0f) * t1};
}

// The ray theta = mu + x, described through x, its angle from the Mach cone: since
// M1 sin(mu) = 1 and M1 cos(mu) = beta, sin(theta) = (cos x + beta sin x)/M1, and the normal
// Mach number of the free stream on the ray, less one, is
//   M1 sin(theta) - 1 = beta sin x - (1 - cos x) = beta sin x - sin^2 x / (1 + cos x),
// exact for the rays next to the Mach cone, where the flow is barely disturbed.
struct Ray {
  float sinTheta;
  float cosTheta;
  float normalMachExcess;  // M1 sin(theta) - 1
};

Ray rayAt(const FreeStream& fs, float x) {
  const float s = std::sin(x);
  const float c = std::cos(x);
  return {(c + fs.beta * s) / fs.M1, (fs.beta * c - s) / fs.M1, fs.beta * s - s * s / (1.0f + c)};
}

// The integration carries the disturbance of the free stream, not the velocity itself:
//   Vr = V'1 cos(theta) + pr,   Vtheta = -V'1 sin(theta) + ptheta.
// Behind a shock close to the Mach angle the disturbance is far smaller than the velocity,
// below the resolution of single precision in the velocity itself, and yet it alone decides
// where the cone lies (the cone angle grows as the fourth root of the shock's strength).
// Carried on its own it keeps its relative precision.
struct Disturbance {
  float pr;
  float ptheta;
};

struct FlowSlope {
  Disturbance d;  // d/dtheta of the disturbance
  float G;
  bool valid;  // false: the normal component reached the speed of sound (the equation's pole)
};

// The flow quantities that follow from the disturbance on a ray, each formed without the
// cancellation the velocities would bring:
//   T/To - T1/To = -2 V'1 (pr cos(theta) - ptheta sin(theta)) - (pr^2 + ptheta^2),
//   D = Vtheta^2 - a'^2 = a'1^2 (M1^2 sin^2(theta) - 1) - 2 V'1 sin(theta) ptheta + ptheta^2
//       - (k-1)/2 (T/To - T1/To),
//   E = Vr + Vtheta cot(theta) = pr + ptheta cot(theta).
struct FlowQuantities {
  float temperatureRise;  // T/To - T1/To
  float D;
  float E;
};

FlowQuantities quantities(const FreeStream& fs, const Ray& ray, const Disturbance& p) {
  const float rise = -2.0f * fs.V1 * (p.pr * ray.cosTheta - p.ptheta * ray.sinTheta) -
                     (p.pr * p.pr + p.ptheta * p.ptheta);
  const float D = fs.soundSquared * ray.normalMachExcess * (ray.normalMachExcess + 2.0f) -
                  2.0f * fs.V1 * ray.sinTheta * p.ptheta + p.ptheta * p.ptheta -
                  0.5f * (fs.k - 1.0f) * rise;
  const float E = p.pr + p.ptheta * ray.cosTheta / ray.sinTheta;
  return {rise, D, E};
}

// The Taylor-Maccoll equation, written for the velocity as Vr'' + Vr = G with
// G = a'^2 E / D (primes: d/dtheta, Vtheta = Vr'). The free stream solves it with G = 0, so
// the disturbance obeys the same equation: pr' = ptheta, ptheta' = G - pr. Between the shock
// and the cone the normal component is subsonic, D < 0; D = 0 is a pole the solution cannot
// cross.
FlowSlope slope(const FreeStream& fs, float x, const Disturbance& p) {
  const Ray ray = rayAt(fs, x);
  const FlowQuantities q = quantities(fs, ray, p);
  if (!(q.D < 0.0f)) return {{0.0f, 0.0f}, 0.0f, false};
  const float G = 0.5f * (fs.k - 1.0f) * (fs.t1 + q.temperatureRise) * q.E / q.D;
  return {{p.ptheta, G - p.pr}, G, std::isfinite(G)};
}

// Vtheta and its slope on the ray mu + x, for finding the cone (Vtheta = 0).
float normalVelocity(const FreeStream& fs, float x, const Disturbance& p) {
  return -fs.V1 * rayAt(fs, x).sinTheta + p.ptheta;
}
float normalVelocitySlope(const FreeStream& fs, float x, const FlowSlope& f) {
  return -fs.V1 * rayAt(fs, x).cosTheta + f.d.ptheta;
}

// One Dormand-Prince 5(4) step of length h from the ray mu + x with disturbance p, whose
// slope f0 is known. Gives the fifth-order state, its slope (the first slope of the next step)
// and the local error estimated from the embedded fourth-order solution, relative to the
// tolerance and to the size of the disturbance.
struct StepResult {
  Disturbance p;
  FlowSlope f;
  float error;  // <= 1: accept
  bool valid;
};

constexpr float kStepTolerance = 1e-7f;

StepResult dormandPrinceStep(const FreeStream& fs, float x, const Disturbance& p,
                             const FlowSlope& f0, float h) {
  const StepResult failed{p, {}, 0.0f, false};
  // p + h (b1 k1 + ... + bn kn) and its slope at x + c h.
  const auto stage = [&](float c, std::initializer_list<float> b,
                         std::initializer_list<const FlowSlope*> ks, Disturbance& at) {
    float dr = 0.0f, dtheta = 0.0f;
    auto kb = ks.begin();
    for (float weight : b) {
      dr += weight * (*kb)->d.pr;
      dtheta += weight * (*kb)->d.ptheta;
      ++kb;
    }
    at = {p.pr + h * dr, p.ptheta + h * dtheta};
    return slope(fs, x + c * h, at);
  };
  Disturbance s;
  const FlowSlope k2 = stage(1.0f / 5.0f, {1.0f / 5.0f}, {&f0}, s);
  if (!k2.valid) return failed;
  const FlowSlope k3 = stage(3.0f / 10.0f, {3.0f / 40.0f, 9.0f / 40.0f}, {&f0, &k2}, s);
  if (!k3.valid) return failed;
  const FlowSlope k4 =
      stage(4.0f / 5.0f, {44.0f / 45.0f, -56.0f / 15.0f, 32.0f / 9.0f}, {&f0, &k2, &k3}, s);
  if (!k4.valid) return failed;
  const FlowSlope k5 = stage(
      8.0f / 9.0f, {19372.0f / 6561.0f, -25360.0f / 2187.0f, 64448.0f / 6561.0f, -212.0f / 729.0f},
      {&f0, &k2, &k3, &k4}, s);
  if (!k5.valid) return failed;
  const FlowSlope k6 = stage(
      1.0f,
      {9017.0f / 3168.0f, -355.0f / 33.0f, 46732.0f / 5247.0f, 49.0f / 176.0f, -5103.0f / 18656.0f},
      {&f0, &k2, &k3, &k4, &k5}, s);
  if (!k6.valid) return failed;
  // The fifth-order solution; its slope is the first stage of the next step.
  Disturbance next;
  const FlowSlope k7 = stage(
      1.0f,
      {35.0f / 384.0f, 0.0f, 500.0f / 1113.0f, 125.0f / 192.0f, -2187.0f / 6784.0f, 11.0f / 84.0f},
      {&f0, &k2, &k3, &k4, &k5, &k6}, next);
  if (!k7.valid) return failed;
  // Difference of the fifth- and fourth-order weights.
  constexpr float e1 = 71.0f / 57600.0f, e3 = -71.0f / 16695.0f, e4 = 71.0f / 1920.0f,
                  e5 = -17253.0f / 339200.0f, e6 = 22.0f / 525.0f, e7 = -1.0f / 40.0f;
  const float errR =
      h * (e1 * f0.d.pr + e3 * k3.d.pr + e4 * k4.d.pr + e5 * k5.d.pr + e6 * k6.d.pr + e7 * k7.d.pr);
  const float errTheta = h * (e1 * f0.d.ptheta + e3 * k3.d.ptheta + e4 * k4.d.ptheta +
                              e5 * k5.d.ptheta + e6 * k6.d.ptheta + e7 * k7.d.ptheta);
  const float size = std::max(std::fabs(next.pr), std::fabs(next.ptheta));
  const float error = std::max(std::fabs(errR), std::fabs(errTheta)) / (kStepTolerance * size);
  return {next, k7, error, std::isfinite(error)};
}

}  // namespace

float velocityRatioFromMach(float M, float k) {
  return M * std::sqrt((k - 1.0f) / ((k - 1.0f) * M * M + 2.0f));
}

float machFromVelocityRatio(float velocityRatio, float k) {
  // 1 - V'^2 as (1 - V')(1 + V'), which keeps the digits V' has.
  const float t = (1.0f - velocityRatio) * (1.0f + velocityRatio);
  return velocityRatio * std::sqrt(2.0f / ((k - 1.0f) * t));
}

float machFromStagnationTemperatureRatio(float temperatureRatio, float k) {
  // T/To = 1/(1 + (k-1)/2 M^2) solved for M.
  return std::sqrt(2.0f / (k - 1.0f) * (1.0f - temperatureRatio) / temperatureRatio);
}

float conicalShockResidual(float M1, float k, float sigma, float delta) {
  const float x = sigma - delta;
  const float g =
      std::pow(std::tan(delta), 0.16275f) *
      (-2.4007f * x + 2.3229928f * x * x - 2.716416f * x * x * x - 0.20521f * x * x * x * x);
  const float M2 = M1 * M1;
  const float c = std::cos(sigma);
  const float s = std::sin(sigma);
  return M2 * c * c * g * g * (2.0f * k / (k - 1.0f) * M2 * s * s - 1.0f) - M2 * s * s -
         2.0f / (k - 1.0f);
}

float conicalMachAngle(float M1) {
  // atan(1/sqrt(M1^2 - 1)) with M1^2 - 1 formed as (M1 - 1)(M1 + 1): exact near M1 = 1,
  // where asin(1/M1) would lose the angle's digits.
  return std::atan2(1.0f, std::sqrt((M1 - 1.0f) * (M1 + 1.0f)));
}

float obliqueShockMaximumAngle(float M1, float k) {
  const float M2 = M1 * M1;
  const float sin2 =
      ((k + 1.0f) / 4.0f * M2 - 1.0f +
       std::sqrt((k + 1.0f) * (1.0f + (k - 1.0f) / 2.0f * M2 + (k + 1.0f) / 16.0f * M2 * M2))) /
      (k * M2);
  return std::atan(std::sqrt(sin2) / std::sqrt(1.0f - sin2));
}

ConicalShockStart conicalShockStart(float M1, float k, float excess) {
  ConicalShockStart start;
  const float mu = conicalMachAngle(M1);
  const float sigma = mu + excess;
  if (!(excess > 0.0f) || !(sigma < kHalfPi)) return start;
  const FreeStream fs = freeStream(M1, k);
  // Normal Mach number M1 sin(mu + excess), its excess over 1 formed without cancellation.
  const Ray ray = rayAt(fs, excess);
  const float Mn1 = 1.0f + ray.normalMachExcess;
  const NormalShockRatios jump = normalShockRelations(k, Mn1);
  // The tangential velocity is unchanged by the shock (pr = 0) and the normal one is cut by
  // the density ratio: the disturbance is V'1 sin(sigma) (1 - Vy/Vx), where
  // 1 - Vy/Vx = 2 (Mn1^2 - 1) / ((k+1) Mn1^2). Along the ray theta = sigma the shock's tangent
  // is the radial direction.
  const float m = ray.normalMachExcess * (ray.normalMachExcess + 2.0f);
  start.sigma = sigma;
  start.disturbance = fs.V1 * ray.sinTheta * 2.0f * m / ((k + 1.0f) * Mn1 * Mn1);
  start.Vr = fs.V1 * ray.cosTheta;
  start.Vtheta = -fs.V1 * ray.sinTheta * jump.velocityRatio;
  // T2/To = T2/T1 * T1/To, without the cancellation in 1 - V'^2.
  start.temperatureRatio = jump.temperatureRatio * fs.t1;
  start.stagnationPressureRatio = jump.stagnationPressureRatio;
  start.M2 = machFromStagnationTemperatureRatio(start.temperatureRatio, k);
  start.valid = std::isfinite(start.disturbance) && std::isfinite(start.Vr) &&
                start.temperatureRatio > 0.0f && std::isfinite(start.M2) &&
                std::isfinite(start.stagnationPressureRatio);
  return start;
}

namespace {

// Substeps allowed to one integration. A smooth profile takes one per grid step; only the
// first steps behind a shock close to the Mach angle (where the normal component leaves the
// speed of sound) and the last ones of a very thin cone need many.
constexpr int kSubstepCap = 20000;

// Where the grid meets the axis the last interval ends this close to it (relative to sigma).
constexpr float kAxisMargin = 1e-6f;

// Root in (0, 1] of the cubic Hermite interpolant of Vtheta over one step, given its ends
// v0 < 0 <= v1 and the end slopes (per unit step). Newton from the linear estimate, kept inside
// a shrinking bracket by bisection; the interpolant's error is of fifth order in the step.
float hermiteRoot(float v0, float v1, float m0, float m1) {
  const auto p = [&](float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * v0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * v1 +
           (t3 - t2) * m1;
  };
  const auto dp = [&](float t) {
    const float t2 = t * t;
    return (6 * t2 - 6 * t) * v0 + (3 * t2 - 4 * t + 1) * m0 + (-6 * t2 + 6 * t) * v1 +
           (3 * t2 - 2 * t) * m1;
  };
  float lo = 0.0f, hi = 1.0f;
  float t = v0 / (v0 - v1);
  for (int pass = 0; pass < 60; ++pass) {
    const float value = p(t);
    if (value == 0.0f) return t;
    if (value < 0.0f) {
      lo = t;
    } else {
      hi = t;
    }
    float next = t - value / dp(t);
    if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
    if (std::fabs(next - t) <= 1e-7f) return next;
    t = next;
  }
  return t;
}

}  // namespace

ConicalIntegrationStatus integrateConicalFlow(float M1, float k, float excess,
                                              ConicalProfile& profile) {
  profile.count = 0;
  const ConicalShockStart start = conicalShockStart(M1, k, excess);
  if (!start.valid) return ConicalIntegrationStatus::noShock;
  const FreeStream fs = freeStream(M1, k);
  const float mu = conicalMachAngle(M1);
  // Element i of the profile from the disturbance on the ray mu + x.
  const auto store = [&](int i, float x, const Disturbance& p, float Vtheta) {
    const Ray ray = rayAt(fs, x);
    profile.theta[i] = mu + x;
    profile.Vr[i] = fs.V1 * ray.cosTheta + p.pr;
    profile.Vtheta[i] = Vtheta;
    profile.temperatureRatio[i] = fs.t1 + quantities(fs, ray, p).temperatureRise;
    profile.count = i + 1;
  };
  profile.shockAngle = start.sigma;
  profile.stagnationPressureRatio = start.stagnationPressureRatio;
  profile.theta[0] = start.sigma;
  profile.Vr[0] = start.Vr;
  profile.Vtheta[0] = start.Vtheta;
  profile.temperatureRatio[0] = start.temperatureRatio;
  profile.count = 1;

  // The independent variable is x = theta - mu, the ray's angle from the Mach cone. Behind a
  // shock close to the Mach angle the flow changes across a layer far thinner than the
  // resolution of theta itself there; x resolves it.
  Disturbance p{0.0f, start.disturbance};
  float x = excess;
  FlowSlope f = slope(fs, x, p);
  if (!f.valid) return ConicalIntegrationStatus::notFinite;
  const float gridStep = -kConicalStepDegrees * kRadiansPerDegree;
  float substep = gridStep;
  int substeps = 0;

  for (int i = 1; i < kConicalMaxPoints; ++i) {
    // Grid points from the index, so that no rounding accumulates along the grid.
    float target = excess + static_cast<float>(i) * gridStep;
    // The last interval before the axis ends just short of it.
    const bool lastBeforeAxis = !(mu + target > 0.0f);
    if (lastBeforeAxis) target = -mu * (1.0f - kAxisMargin);
    // Adaptive substeps across the grid interval: each Dormand-Prince step is accepted when
    // its error estimate is within the tolerance, and the next is sized from that estimate.
    while (x > target) {
      if (++substeps > kSubstepCap) return ConicalIntegrationStatus::notFinite;
      const bool reaches = substep <= target - x;
      const float h = reaches ? target - x : substep;
      const StepResult step = dormandPrinceStep(fs, x, p, f, h);
      if (!step.valid || step.error > 1.0f) {
        // A step that met the pole or missed the tolerance is retried shorter, down to the
        // resolution of x.
        substep = h * (step.valid ? std::max(0.2f, 0.9f * std::pow(step.error, -0.2f)) : 0.25f);
        if (!(x + substep < x)) return ConicalIntegrationStatus::notFinite;
        continue;
      }
      const float v0 = normalVelocity(fs, x, p);
      const float v1 = normalVelocity(fs, x + h, step.p);
      if (v1 >= 0.0f) {
        // The cone surface lies inside this step: find where Vtheta = 0 on the cubic through
        // the two ends and their slopes, then take the partial step to it.
        const float fraction = hermiteRoot(v0, v1, h * normalVelocitySlope(fs, x, f),
                                           h * normalVelocitySlope(fs, x + h, step.f));
        const float toCone = h * fraction;
        const StepResult last = dormandPrinceStep(fs, x, p, f, toCone);
        const float coneX = x + toCone;
        if (!(mu + coneX > 0.0f)) return ConicalIntegrationStatus::noCone;
        store(i, coneX, last.valid ? last.p : step.p, 0.0f);
        profile.coneAngle = profile.theta[i];
        return ConicalIntegrationStatus::reachedCone;
      }
      x = reaches ? target : x + h;
      p = step.p;
      f = step.f;
      float grown = h * std::min(5.0f, 0.9f * std::pow(std::max(step.error, 1e-10f), -0.2f));
      // A short remainder that closed the interval says nothing against the substep in use.
      if (reaches && std::fabs(grown) < std::fabs(substep)) grown = substep;
      substep = std::max(grown, gridStep);  // never longer than the grid step
    }
    if (lastBeforeAxis) return ConicalIntegrationStatus::noCone;
    store(i, x, p, normalVelocity(fs, x, p));
  }
  return ConicalIntegrationStatus::noCone;
}

namespace {

// The cone angle (degrees) reached from the shock mu + excess, with the profile left in
// `profile`; 0 where the flow meets no cone.
float coneAngleDegrees(float M1, float k, float excess, ConicalProfile& profile,
                       ConicalIntegrationStatus& status) {
  status = integrateConicalFlow(M1, k, excess, profile);
  return status == ConicalIntegrationStatus::reachedCone ? profile.coneAngle * kDegreesPerRadian
                                                         : 0.0f;
}

// The shooting variable: s = excess^(1/4). Close to the Mach angle the cone angle grows as the
// fourth root of the shock's excess over it (a cone of 1 degree at M1 = 1.2 sits some 3e-6
// radians above mu), so in s the cone angle rises from 0 along a line instead of a vertical
// tangent, and the secant steps of the shooting stay useful down to the thinnest cones.
float excessFromShooting(float s) {
  const float s2 = s * s;
  return s2 * s2;
}
float shootingFromExcess(float excess) {
  return std::sqrt(std::sqrt(excess));
}

}  // namespace

ConicalAttachmentLimit conicalAttachmentLimit(float M1, float k) {
  ConicalAttachmentLimit limit;
  if (!(M1 > 1.0f) || !std::isfinite(M1) || !(k > 1.0f)) return limit;
  const float mu = conicalMachAngle(M1);
  limit.machAngle = mu * kDegreesPerRadian;
  // Brent's minimisation (golden sections and parabolic steps) of -delta over the shock
  // angles between mu and 90 degrees. The cone angle rises from 0 at the Mach angle to its
  // maximum and falls back toward 0 at the normal shock, one hump, with its top within a few
  // degrees of the plane shock's largest angle: the search starts there.
  ConicalProfile profile;
  ConicalIntegrationStatus status;
  const auto value = [&](float excess) {
    return -coneAngleDegrees(M1, k, excess, profile, status);
  };
  float a = 0.0f;
  float b = kHalfPi - mu;
  if (!(b > 0.0f)) return limit;
  constexpr float golden = 0.381966f;
  float x = std::clamp(obliqueShockMaximumAngle(M1, k) - mu, golden * b, (1.0f - golden) * b);
  float w = x, v = x;
  float fx = value(x);
  float fw = fx, fv = fx;
  float d = 0.0f, e = 0.0f;
  // A position 1e-4 of the interval off the top changes the cone angle by a few 1e-6 degrees.
  const float tolerance = 1e-4f * b + 1e-7f;
  for (int pass = 0; pass < 100; ++pass) {
    const float xm = 0.5f * (a + b);
    if (std::fabs(x - xm) <= 2.0f * tolerance - 0.5f * (b - a)) break;
    bool parabolic = false;
    if (std::fabs(e) > tolerance) {
      float r = (x - w) * (fx - fv);
      float q = (x - v) * (fx - fw);
      float p = (x - v) * q - (x - w) * r;
      q = 2.0f * (q - r);
      if (q > 0.0f) p = -p;
      q = std::fabs(q);
      // The parabola's step is taken only when it falls inside the interval and is shorter
      // than half the step before the last, which forces progress.
      if (std::fabs(p) < std::fabs(0.5f * q * e) && p > q * (a - x) && p < q * (b - x)) {
        e = d;
        d = p / q;
        const float u = x + d;
        if (u - a < 2.0f * tolerance || b - u < 2.0f * tolerance)
          d = std::copysign(tolerance, xm - x);
        parabolic = true;
      }
    }
    if (!parabolic) {
      e = (x >= xm) ? a - x : b - x;
      d = golden * e;
    }
    const float u = (std::fabs(d) >= tolerance) ? x + d : x + std::copysign(tolerance, d);
    const float fu = value(u);
    if (fu <= fx) {
      if (u >= x) {
        a = x;
      } else {
        b = x;
      }
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      if (u < x) {
        a = u;
      } else {
        b = u;
      }
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  if (!(fx < 0.0f)) return limit;
  limit.maximumExcess = x;
  limit.maximumCone = -fx;
  limit.shockAngle = (mu + x) * kDegreesPerRadian;
  limit.status = SolverStatus::converged;
  return limit;
}

ConicalSolution solveConicalShockFromCone(float M1, float k, float coneAngle) {
  return solveConicalShockFromCone(M1, k, coneAngle, conicalAttachmentLimit(M1, k));
}

ConicalSolution solveConicalShockFromCone(float M1, float k, float coneAngle,
                                          const ConicalAttachmentLimit& limit) {
  ConicalSolution solution;
  if (!isSolved(limit.status) || !(coneAngle > 0.0f)) return solution;
  if (!(coneAngle < limit.maximumCone)) {
    solution.status = SolverStatus::exceedsMaximum;
    return solution;
  }
  const float mu = limit.machAngle * kRadiansPerDegree;
  // The weak branch is bracketed: at the Mach angle the cone angle is 0, at the attachment
  // limit it is the largest there is. g(s) = cone angle - delta changes sign between them.
  float sLo = 0.0f, gLo = -coneAngle;
  float sHi = shootingFromExcess(limit.maximumExcess), gHi = limit.maximumCone - coneAngle;

  // First estimate: the empirical fit between shock angle, cone angle and M1, solved by
  // secant steps from 5 degrees above the Mach angle; taken only if it lies on the weak branch
  // above the cone, otherwise the shooting starts from the line through the two bracket ends.
  const float delta = coneAngle * kRadiansPerDegree;
  float s = sHi * coneAngle / limit.maximumCone;
  {
    float sigma = mu + 5.0f * kRadiansPerDegree;
    bool found = false;
    for (int step = 0; step < 15 && !found; ++step) {
      const float r = conicalShockResidual(M1, k, sigma, delta);
      float change = -r * 0.01f / (r - conicalShockResidual(M1, k, sigma - 0.01f, delta));
      if (!std::isfinite(change)) break;
      change = std::clamp(change, -0.1f, 0.1f);
      const float next = sigma + change;
      found = std::fabs(next - sigma) <= 0.0001f;
      sigma = next;
    }
    const float excess = sigma - mu;
    if (found && sigma > std::max(mu, delta) && excess > 0.0f && excess < limit.maximumExcess)
      s = shootingFromExcess(excess);
  }

  // Bracketed secant (regula falsi with the Illinois weighting) on g(s): every pass integrates
  // once and narrows the bracket, so the shooting stays on the weak branch and always ends.
  // A pass within kConicalConeTolerance is a solution; the passes go on toward
  // kConicalConeFinish, because near the attachment limit the surface values change fast with
  // the cone angle and the coarser test alone can leave them off in the fourth digit.
  int side = 0;
  float bestS = -1.0f, bestG = 0.0f;
  ConicalIntegrationStatus status;
  float evaluatedS = -1.0f;
  for (int pass = 1; pass <= kConicalPassCap; ++pass) {
    const float excess = excessFromShooting(s);
    const float cone = coneAngleDegrees(M1, k, excess, solution.profile, status);
    evaluatedS = s;
    const float g = cone - coneAngle;
    solution.passes[pass - 1] = {(mu + excess) * kDegreesPerRadian, -g};
    solution.passCount = pass;
    // Inside the bracket every shock meets a cone; anything else is a failure of the
    // integration, reported as such.
    if (status != ConicalIntegrationStatus::reachedCone || !std::isfinite(g)) return solution;
    if (bestS < 0.0f || std::fabs(g) < std::fabs(bestG)) {
      bestS = s;
      bestG = g;
    }
    if (std::fabs(g) < kConicalConeFinish) break;
    if (g < 0.0f) {
      sLo = s;
      gLo = g;
      if (side == -1) gHi *= 0.5f;
      side = -1;
    } else {
      sHi = s;
      gHi = g;
      if (side == 1) gLo *= 0.5f;
      side = 1;
    }
    s = (sLo * gHi - sHi * gLo) / (gHi - gLo);
    if (!(s > sLo && s < sHi)) s = 0.5f * (sLo + sHi);
    if (!(s > sLo && s < sHi)) break;  // the bracket is down to neighbouring floats
  }
  if (!(std::fabs(bestG) < kConicalConeTolerance)) {
    solution.status = SolverStatus::iterationCapReached;
    return solution;
  }
  // The best pass is the solution; its profile is recomputed if a later pass overwrote it.
  const float excess = excessFromShooting(bestS);
  float cone = solution.profile.coneAngle * kDegreesPerRadian;
  if (evaluatedS != bestS) cone = coneAngleDegrees(M1, k, excess, solution.profile, status);
  if (status != ConicalIntegrationStatus::reachedCone) return solution;
  solution.status =
      std::fabs(bestG) < kConicalConeFinish ? SolverStatus::converged : SolverStatus::roundingFloor;
  solution.shockAngle = (mu + excess) * kDegreesPerRadian;
  solution.coneAngle = cone;
  return solution;
}

ConicalSolution solveConicalShockFromShockAngle(float M1, float k, float shockAngle) {
  ConicalSolution solution;
  if (!(M1 > 1.0f) || !std::isfinite(M1) || !(k > 1.0f) || !(shockAngle < 90.0f)) return solution;
  const float excess = shockAngle * kRadiansPerDegree - conicalMachAngle(M1);
  if (!(excess > 0.0f)) return solution;
  ConicalIntegrationStatus status;
  const float cone = coneAngleDegrees(M1, k, excess, solution.profile, status);
  solution.passes[0] = {shockAngle, 0.0f};
  solution.passCount = 1;
  if (status != ConicalIntegrationStatus::reachedCone) return solution;
  solution.status = SolverStatus::converged;
  solution.shockAngle = shockAngle;
  solution.coneAngle = cone;
  return solution;
}

ConicalProfilePoint conicalProfilePoint(const ConicalProfile& profile, float k, int index) {
  ConicalProfilePoint point;
  const float theta = profile.theta[index];
  const float Vr = profile.Vr[index];
  const float Vtheta = profile.Vtheta[index];
  const float t = profile.temperatureRatio[index];
  const float V = std::sqrt(Vr * Vr + Vtheta * Vtheta);
  point.rayAngle = theta * kDegreesPerRadian;
  point.M = machFromStagnationTemperatureRatio(t, k);
  point.temperatureRatio = t;
  point.pressureRatio = std::pow(t, k / (k - 1.0f)) * profile.stagnationPressureRatio;
  // psi, the velocity's angle from the ray, turns toward the axis (Vtheta < 0).
  const float psi = std::atan2(Vtheta, Vr);
  point.Mt = point.M * Vtheta / V;
  point.Mr = point.M * Vr / V;
  point.flowDirection = (theta + psi) * kDegreesPerRadian;
  return point;
}

}  // namespace ventaro
