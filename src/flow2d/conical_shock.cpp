#include "flow2d/conical_shock.hpp"

#include <algorithm>
#include <cmath>

#include "flow1d/normal_shock.hpp"

namespace ventaro {

namespace {

constexpr float kRadiansPerDegree = kConicalRadiansPerDegree;
constexpr float kDegreesPerRadian = 180.0f / kConicalPi;
constexpr float kHalfPi = kConicalPi / 2.0f;

// The free stream, and the uniform axial flow of speed U = V'1 - deficit from which the
// integration measures its disturbance (see Disturbance below).
struct FreeStream {
  float k;
  float M1;
  float beta;          // sqrt(M1^2 - 1) = cot(mu)
  float V1;            // V'1 = V1/Vmax
  float t1;            // T1/To = 1 - V'1^2
  float soundSquared;  // a'1^2 = (k-1)/2 T1/To
  float mu;            // Mach angle, radians
  float deficit = 0.0f;
  float U = 0.0f;
  float tU = 0.0f;  // 1 - U^2 = T1/To + deficit (2 V'1 - deficit), without cancellation
};

FreeStream freeStream(float M1, float k, float deficit = 0.0f) {
  FreeStream fs;
  fs.k = k;
  fs.M1 = M1;
  fs.beta = std::sqrt((M1 - 1.0f) * (M1 + 1.0f));
  fs.V1 = velocityRatioFromMach(M1, k);
  fs.t1 = 2.0f / ((k - 1.0f) * M1 * M1 + 2.0f);
  fs.soundSquared = 0.5f * (k - 1.0f) * fs.t1;
  fs.mu = conicalMachAngle(M1);
  fs.deficit = deficit;
  fs.U = fs.V1 - deficit;
  fs.tU = fs.t1 + deficit * (2.0f * fs.V1 - deficit);
  return fs;
}

// Where the integration measures its rays from. Behind the shock the ray is given by x, its
// angle from the Mach cone (theta = mu + x): a shock close to the Mach angle disturbs the flow
// across a layer far thinner than the resolution of theta itself there, which x resolves.
// Within mu/2 of the axis the ray is given by theta itself, which resolves the flow around a
// very thin cone, where x (close to -mu) could not.
enum class Frame { machCone, axis };

// The ray at `position` in `frame`. From the Mach cone, since M1 sin(mu) = 1 and
// M1 cos(mu) = beta, sin(theta) = (cos x + beta sin x)/M1, and the normal Mach number of the
// free stream on the ray, less one, is
//   M1 sin(theta) - 1 = beta sin x - (1 - cos x) = beta sin x - sin^2 x / (1 + cos x),
// exact for the rays next to the Mach cone, where the flow is barely disturbed.
struct Ray {
  float sinTheta;
  float cosTheta;
  float normalMachExcess;  // M1 sin(theta) - 1
};

Ray rayAt(const FreeStream& fs, Frame frame, float position) {
  if (frame == Frame::axis) {
    const float sinTheta = std::sin(position);
    return {sinTheta, std::cos(position), fs.M1 * sinTheta - 1.0f};
  }
  const float s = std::sin(position);
  const float c = std::cos(position);
  return {(c + fs.beta * s) / fs.M1, (fs.beta * c - s) / fs.M1, fs.beta * s - s * s / (1.0f + c)};
}

// The integration carries the flow's disturbance of a uniform flow along the axis, not the
// velocity itself:
//   Vr = U cos(theta) + pr,   Vtheta = -U sin(theta) + ptheta,
// with U the axial velocity just behind the shock (V'1 for a vanishing shock, V'2 for a
// normal one), so that the disturbance starts small whatever the shock. Behind a shock close
// to the Mach angle the disturbance is far smaller than the velocity, below the resolution of
// single precision in the velocity itself, and yet it alone decides where the cone lies (the
// cone angle grows as the fourth root of the shock's strength); behind a strong shock the
// velocity is far smaller than the free stream's. Carried on its own the disturbance keeps its
// relative precision in both.
struct Disturbance {
  float pr;
  float ptheta;
};

struct FlowSlope {
  Disturbance d;  // d/dtheta of the disturbance
  float t;        // T/To on the ray, 1 - V'^2
  bool valid;     // false: the normal component reached the speed of sound (the equation's pole)
};

// The flow quantities that follow from the disturbance on a ray, each formed without the
// cancellation the velocities would bring:
//   T/To - (1 - U^2) = -2 U (pr cos(theta) - ptheta sin(theta)) - (pr^2 + ptheta^2),
//   D = Vtheta^2 - a'^2 = B - 2 U sin(theta) ptheta + ptheta^2 - (k-1)/2 (T/To - (1 - U^2)),
//   E = Vr + Vtheta cot(theta) = pr + ptheta cot(theta),
// where B = U^2 sin^2(theta) - (k-1)/2 (1 - U^2) is D of the uniform flow. Next to the Mach
// cone B is small and is formed from the free stream's, a'1^2 (M1^2 sin^2(theta) - 1), less
// (V'1^2 - U^2)(sin^2(theta) + (k-1)/2); elsewhere directly.
struct FlowQuantities {
  float temperatureRise;  // T/To - (1 - U^2)
  float D;
  float E;
};

FlowQuantities quantities(const FreeStream& fs, const Ray& ray, const Disturbance& p) {
  const float rise = -2.0f * fs.U * (p.pr * ray.cosTheta - p.ptheta * ray.sinTheta) -
                     (p.pr * p.pr + p.ptheta * p.ptheta);
  const float halfKm1 = 0.5f * (fs.k - 1.0f);
  const float sin2 = ray.sinTheta * ray.sinTheta;
  const float uniform =
      std::fabs(ray.normalMachExcess) < 1.0f
          ? fs.soundSquared * ray.normalMachExcess * (ray.normalMachExcess + 2.0f) -
                fs.deficit * (2.0f * fs.V1 - fs.deficit) * (sin2 + halfKm1)
          : fs.U * fs.U * sin2 - halfKm1 * fs.tU;
  const float D =
      uniform - 2.0f * fs.U * ray.sinTheta * p.ptheta + p.ptheta * p.ptheta - halfKm1 * rise;
  const float E = p.pr + p.ptheta * ray.cosTheta / ray.sinTheta;
  return {rise, D, E};
}

// The Taylor-Maccoll equation, written for the velocity as Vr'' + Vr = G with
// G = a'^2 E / D (primes: d/dtheta, Vtheta = Vr'). Every uniform flow along the axis solves
// it with E = 0, G = 0, so the disturbance of one obeys the same equation: pr' = ptheta,
// ptheta' = G - pr. Between the shock
// and the cone the normal component is subsonic, D < 0; D = 0 is a pole the solution cannot
// cross.
FlowSlope slope(const FreeStream& fs, Frame frame, float position, const Disturbance& p) {
  const Ray ray = rayAt(fs, frame, position);
  const FlowQuantities q = quantities(fs, ray, p);
  if (!(q.D < 0.0f)) return {{0.0f, 0.0f}, 0.0f, false};
  const float t = fs.tU + q.temperatureRise;
  const float G = 0.5f * (fs.k - 1.0f) * t * q.E / q.D;
  return {{p.ptheta, G - p.pr}, t, std::isfinite(G)};
}

// Vtheta on the ray at `position`, for finding the cone (Vtheta = 0).
float normalVelocity(const FreeStream& fs, Frame frame, float position, const Disturbance& p) {
  return -fs.U * rayAt(fs, frame, position).sinTheta + p.ptheta;
}

// One Dormand-Prince 5(4) step of length h from the ray x (in `frame`) with disturbance p,
// whose slope k[0] is known. Gives the fifth-order state, the seven stage slopes (the last is
// the slope at the new state, the first of the next step, and all seven serve the step's
// continuous extension) and the local error estimated from the embedded fourth-order
// solution, relative to the tolerance and to the size of the disturbance.
struct StepResult {
  Disturbance p;
  std::array<FlowSlope, 7> k;
  float error;  // <= 1: accept
  bool valid;
};

// Local error allowed per step, relative to the disturbance.
constexpr float kStepTolerance = 1e-7f;

// The Dormand-Prince tableau.
constexpr float kNodes[7] = {0.0f, 1.0f / 5.0f, 3.0f / 10.0f, 4.0f / 5.0f, 8.0f / 9.0f, 1.0f, 1.0f};
constexpr float kStages[7][6] = {
    {},
    {1.0f / 5.0f},
    {3.0f / 40.0f, 9.0f / 40.0f},
    {44.0f / 45.0f, -56.0f / 15.0f, 32.0f / 9.0f},
    {19372.0f / 6561.0f, -25360.0f / 2187.0f, 64448.0f / 6561.0f, -212.0f / 729.0f},
    {9017.0f / 3168.0f, -355.0f / 33.0f, 46732.0f / 5247.0f, 49.0f / 176.0f, -5103.0f / 18656.0f},
    {35.0f / 384.0f, 0.0f, 500.0f / 1113.0f, 125.0f / 192.0f, -2187.0f / 6784.0f, 11.0f / 84.0f}};
// Fifth- less fourth-order weights.
constexpr float kErrorWeights[7] = {
    71.0f / 57600.0f,      0.0f,           -71.0f / 16695.0f, 71.0f / 1920.0f,
    -17253.0f / 339200.0f, 22.0f / 525.0f, -1.0f / 40.0f};
// The continuous extension of fourth order: p(x + t h) = p + h sum_i k_i sum_j P[i][j] t^(j+1).
constexpr float kDense[7][4] = {
    {1.0f, -8048581381.0f / 2820520608.0f, 8663915743.0f / 2820520608.0f,
     -12715105075.0f / 11282082432.0f},
    {0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 131558114200.0f / 32700410799.0f, -68118460800.0f / 10900136933.0f,
     87487479700.0f / 32700410799.0f},
    {0.0f, -1754552775.0f / 470086768.0f, 14199869525.0f / 1410260304.0f,
     -10690763975.0f / 1880347072.0f},
    {0.0f, 127303824393.0f / 49829197408.0f, -318862633887.0f / 49829197408.0f,
     701980252875.0f / 199316789632.0f},
    {0.0f, -282668133.0f / 205662961.0f, 2019193451.0f / 616988883.0f,
     -1453857185.0f / 822651844.0f},
    {0.0f, 40617522.0f / 29380423.0f, -110615467.0f / 29380423.0f, 69997945.0f / 29380423.0f}};

StepResult dormandPrinceStep(const FreeStream& fs, Frame frame, float x, const Disturbance& p,
                             const FlowSlope& f0, float h) {
  StepResult r{p, {}, 0.0f, false};
  r.k[0] = f0;
  Disturbance at = p;
  for (int stage = 1; stage < 7; ++stage) {
    float dr = 0.0f, dtheta = 0.0f;
    for (int j = 0; j < stage; ++j) {
      dr += kStages[stage][j] * r.k[j].d.pr;
      dtheta += kStages[stage][j] * r.k[j].d.ptheta;
    }
    at = {p.pr + h * dr, p.ptheta + h * dtheta};
    r.k[stage] = slope(fs, frame, x + kNodes[stage] * h, at);
    if (!r.k[stage].valid) return r;
  }
  r.p = at;  // the last stage is the fifth-order solution
  float errR = 0.0f, errTheta = 0.0f;
  for (int j = 0; j < 7; ++j) {
    errR += kErrorWeights[j] * r.k[j].d.pr;
    errTheta += kErrorWeights[j] * r.k[j].d.ptheta;
  }
  // The error is judged against the disturbance, or against the velocity itself where that is
  // the smaller.
  const float size = std::min(std::max(std::fabs(at.pr), std::fabs(at.ptheta)),
                              std::sqrt(std::max(1.0f - r.k[6].t, 0.0f)));
  r.error = std::fabs(h) * std::max(std::fabs(errR), std::fabs(errTheta)) / (kStepTolerance * size);
  r.valid = std::isfinite(r.error);
  return r;
}

// The disturbance a fraction t of the way through an accepted step, from its continuous
// extension.
Disturbance denseOutput(const Disturbance& p, float h, const StepResult& step, float t) {
  float dr = 0.0f, dtheta = 0.0f;
  for (int i = 0; i < 7; ++i) {
    const float b = t * (kDense[i][0] + t * (kDense[i][1] + t * (kDense[i][2] + t * kDense[i][3])));
    dr += b * step.k[i].d.pr;
    dtheta += b * step.k[i].d.ptheta;
  }
  return {p.pr + h * dr, p.ptheta + h * dtheta};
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
  // sin^2(beta max) = [ (k+1)/4 M1^2 - 1 + sqrt( (k+1) (1 + (k-1)/2 M1^2 + (k+1)/16 M1^4) ) ]
  //                   / (k M1^2),
  // divided through by M1^2 so that no power of a large M1 leaves single precision.
  const float w = 1.0f / (M1 * M1);
  const float sin2 =
      ((k + 1.0f) / 4.0f - w +
       std::sqrt((k + 1.0f) * (w * w + (k - 1.0f) / 2.0f * w + (k + 1.0f) / 16.0f))) /
      k;
  return std::atan(std::sqrt(sin2) / std::sqrt(1.0f - sin2));
}

ConicalShockStart conicalShockStart(float M1, float k, float excess) {
  ConicalShockStart start;
  const float mu = conicalMachAngle(M1);
  const float sigma = mu + excess;
  if (!(excess > 0.0f) || !(sigma < kHalfPi)) return start;
  const FreeStream fs = freeStream(M1, k);
  // Normal Mach number M1 sin(mu + excess), its excess over 1 formed without cancellation.
  const Ray ray = rayAt(fs, Frame::machCone, excess);
  const float Mn1 = 1.0f + ray.normalMachExcess;
  const NormalShockRatios jump = normalShockRelations(k, Mn1);
  // The tangential velocity is unchanged by the shock and the normal one is cut by the density
  // ratio: the normal velocity lost is V'1 sin(sigma) (1 - Vy/Vx), where
  // 1 - Vy/Vx = 2 (Mn1^2 - 1) / ((k+1) Mn1^2), exact for the weakest shock. Along the ray
  // theta = sigma the shock's tangent is the radial direction.
  const float m = ray.normalMachExcess * (ray.normalMachExcess + 2.0f);
  start.sigma = sigma;
  start.disturbance = fs.V1 * ray.sinTheta * 2.0f * m / ((k + 1.0f) * Mn1 * Mn1);
  start.Vr = fs.V1 * ray.cosTheta;
  start.Vtheta = -fs.V1 * ray.sinTheta * jump.velocityRatio;
  // T2/To = T2/T1 * T1/To, without the cancellation in 1 - V'^2.
  start.temperatureRatio = jump.temperatureRatio * fs.t1;
  start.stagnationPressureRatio = jump.stagnationPressureRatio;
  if (!std::isfinite(start.stagnationPressureRatio)) {
    // For k close to 1 the powers of the relation as written leave single precision (both
    // exponents grow as 1/(k-1)); in logarithms
    //   Po2/Po1 = exp( (k ln(rho2/rho1) - ln(p2/p1)) / (k-1) ).
    start.stagnationPressureRatio =
        std::exp((k * std::log(jump.densityRatio) - std::log(jump.pressureRatio)) / (k - 1.0f));
  }
  start.M2 = machFromStagnationTemperatureRatio(start.temperatureRatio, k);
  start.valid = std::isfinite(start.disturbance) && std::isfinite(start.Vr) &&
                start.temperatureRatio > 0.0f && std::isfinite(start.M2) &&
                std::isfinite(start.stagnationPressureRatio);
  return start;
}

namespace {

// Steps allowed to one integration. A smooth profile takes a few dozen; the first steps behind
// a shock close to the Mach angle (where the normal component leaves the speed of sound) and
// the last ones of a very thin cone take more. The cap only stops a run that could not end.
constexpr int kStepCap = 5000;

// The longest step, radians. The error control alone would allow longer ones on the smoothest
// profiles; the grid values come from each step's continuous extension, whose error grows
// faster with the step than that of the step's end.
constexpr float kMaxStep = 0.05f;

// Next to the axis a step goes at most this fraction of the way to it, and the search for a
// cone ends where the ray angle falls below kAxisFloor of the shock angle.
constexpr float kAxisApproach = 0.9f;
constexpr float kAxisFloor = 1e-7f;

// Integrates from the shock of angle mu + excess toward the axis until Vtheta = 0 (the cone).
// The steps are of the length the error control allows; the profile's elements on the
// 0.25-degree grid come from each step's continuous extension, and only when `fill` is set
// (the shooting needs only the cone angle of a pass).
ConicalIntegrationStatus integrate(float M1, float k, float excess, ConicalProfile& profile,
                                   bool fill) {
  profile.count = 0;
  const ConicalShockStart start = conicalShockStart(M1, k, excess);
  if (!start.valid) return ConicalIntegrationStatus::noShock;
  const float mu = conicalMachAngle(M1);
  profile.shockAngle = start.sigma;
  profile.stagnationPressureRatio = start.stagnationPressureRatio;
  profile.theta[0] = start.sigma;
  profile.Vr[0] = start.Vr;
  profile.Vtheta[0] = start.Vtheta;
  profile.temperatureRatio[0] = start.temperatureRatio;
  profile.count = 1;

  // The uniform flow along the axis with the axial velocity just behind the shock,
  // U = V'1 - deficit, deficit = V'1 (1 - Vy/Vx) sin^2(sigma): the velocity behind the shock
  // is V'1 along the shock plus the loss of normal velocity, so the disturbance of that flow
  // starts at (deficit cos(sigma), loss cos^2(sigma)), small for weak and strong shocks alike.
  const Ray shockRay = rayAt(freeStream(M1, k), Frame::machCone, excess);
  const FreeStream fs = freeStream(M1, k, start.disturbance * shockRay.sinTheta);
  Disturbance p{fs.deficit * shockRay.cosTheta,
                start.disturbance * shockRay.cosTheta * shockRay.cosTheta};

  // The ray position: x from the Mach cone until the axis frame takes over.
  Frame frame = Frame::machCone;
  float x = excess;
  const auto thetaOf = [&](float position) {
    return frame == Frame::axis ? position : mu + position;
  };
  // Element i of the profile from the disturbance on the ray at `position` (on the cone
  // surface Vtheta is 0 by definition).
  const auto store = [&](int i, float position, const Disturbance& at, bool onCone) {
    const Ray ray = rayAt(fs, frame, position);
    profile.theta[i] = thetaOf(position);
    profile.Vr[i] = fs.U * ray.cosTheta + at.pr;
    profile.Vtheta[i] = onCone ? 0.0f : -fs.U * ray.sinTheta + at.ptheta;
    profile.temperatureRatio[i] = fs.tU + quantities(fs, ray, at).temperatureRise;
    profile.count = i + 1;
  };
  // Grid element i lies at x = excess - i * 0.25 degrees; in the current frame:
  const float gridStep = -kConicalStepDegrees * kRadiansPerDegree;
  const auto gridAt = [&](int i) {
    const float gridX = excess + static_cast<float>(i) * gridStep;
    return frame == Frame::axis ? mu + gridX : gridX;
  };
  int nextElement = 1;

  FlowSlope f = slope(fs, frame, x, p);
  if (!f.valid) return ConicalIntegrationStatus::notFinite;
  // The first step is no longer than the shock's excess over the Mach angle: behind a weak
  // shock the flow turns within a layer of about that width.
  float h = -std::min(-gridStep, excess);
  for (int steps = 0; steps < kStepCap; ++steps) {
    if (frame == Frame::machCone && x < -0.5f * mu) {
      // Within mu/2 of the axis: from here on theta itself. mu + x is exact here (the two
      // terms lie within a factor of two of each other), so the switch moves no ray.
      frame = Frame::axis;
      x = mu + x;
    }
    if (frame == Frame::axis) {
      if (!(x > kAxisFloor * start.sigma)) return ConicalIntegrationStatus::noCone;
      h = std::max(h, -kAxisApproach * x);
    }
    const StepResult step = dormandPrinceStep(fs, frame, x, p, f, h);
    if (!step.valid || step.error > 1.0f) {
      // A step that met the pole or missed the tolerance is retried shorter, down to the
      // resolution of x.
      h *= step.valid ? std::max(0.2f, 0.9f * std::pow(step.error, -0.2f)) : 0.25f;
      if (!(x + h < x)) return ConicalIntegrationStatus::notFinite;
      continue;
    }
    const float xEnd = x + h;
    const bool cone = normalVelocity(fs, frame, xEnd, step.p) >= 0.0f;
    float reach = xEnd;  // grid elements at or beyond this position belong to this step
    float fraction = 1.0f;
    if (cone) {
      // The cone surface lies inside this step: Vtheta = 0 on the continuous extension, by
      // regula falsi (Illinois) between the step's ends, where Vtheta changes sign.
      float lo = 0.0f, hi = 1.0f;
      float vLo = normalVelocity(fs, frame, x, p);
      float vHi = normalVelocity(fs, frame, xEnd, step.p);
      int side = 0;
      for (int pass = 0; pass < 60 && hi - lo > 1e-7f; ++pass) {
        float t = (lo * vHi - hi * vLo) / (vHi - vLo);
        if (!(t > lo && t < hi)) t = 0.5f * (lo + hi);
        const float v = normalVelocity(fs, frame, x + t * h, denseOutput(p, h, step, t));
        if (v < 0.0f) {
          lo = t;
          vLo = v;
          if (side == -1) vHi *= 0.5f;
          side = -1;
        } else {
          hi = t;
          vHi = v;
          if (side == 1) vLo *= 0.5f;
          side = 1;
        }
      }
      fraction = hi;
      reach = x + fraction * h;
    }
    // The grid elements this step passed, from its continuous extension.
    while (cone ? gridAt(nextElement) > reach : gridAt(nextElement) >= reach) {
      if (nextElement >= kConicalMaxPoints - 1) return ConicalIntegrationStatus::noCone;
      if (fill) {
        const float t = (gridAt(nextElement) - x) / h;
        const Disturbance at = denseOutput(p, h, step, t);
        store(nextElement, gridAt(nextElement), at, false);
      }
      ++nextElement;
    }
    if (cone) {
      // The cone itself from a partial step of the full order.
      const StepResult last = dormandPrinceStep(fs, frame, x, p, f, fraction * h);
      const float coneX = x + fraction * h;
      if (!(thetaOf(coneX) > 0.0f)) return ConicalIntegrationStatus::noCone;
      store(nextElement, coneX, last.valid ? last.p : step.p, true);
      if (!fill) {
        // Only the cone was wanted: it becomes element 1.
        profile.theta[1] = profile.theta[nextElement];
        profile.Vr[1] = profile.Vr[nextElement];
        profile.Vtheta[1] = 0.0f;
        profile.temperatureRatio[1] = profile.temperatureRatio[nextElement];
        profile.count = 2;
      }
      profile.coneAngle = thetaOf(coneX);
      return ConicalIntegrationStatus::reachedCone;
    }
    x = xEnd;
    p = step.p;
    f = step.k[6];
    h *= std::min(5.0f, 0.9f * std::pow(std::max(step.error, 1e-10f), -0.2f));
    h = std::max(h, -kMaxStep);
  }
  return ConicalIntegrationStatus::notFinite;
}

}  // namespace

ConicalIntegrationStatus integrateConicalFlow(float M1, float k, float excess,
                                              ConicalProfile& profile) {
  return integrate(M1, k, excess, profile, true);
}

namespace {

// The cone angle (degrees) reached from the shock mu + excess, with the profile left in
// `profile`; 0 where the flow meets no cone.
float coneAngleDegrees(float M1, float k, float excess, ConicalProfile& profile,
                       ConicalIntegrationStatus& status, bool fill = false) {
  status = integrate(M1, k, excess, profile, fill);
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

bool conicalFreeStreamAccepted(float M1, float k) {
  return M1 > 1.0f && M1 <= kConicalLargestMach && k > 1.0f && std::isfinite(k);
}

ConicalShockAngleRange conicalShockAngleRange(float M1) {
  return {conicalMachAngle(M1) * kDegreesPerRadian + kConicalShockAngleMargin,
          kConicalLargestShockAngle};
}

ConicalAttachmentLimit conicalAttachmentLimit(float M1, float k) {
  ConicalAttachmentLimit limit;
  if (!conicalFreeStreamAccepted(M1, k)) return limit;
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
  if (!conicalFreeStreamAccepted(M1, k) || !isSolved(limit.status) ||
      !(coneAngle >= kConicalSmallestCone)) {
    return solution;
  }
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
  for (int pass = 1; pass <= kConicalPassCap; ++pass) {
    const float excess = excessFromShooting(s);
    const float cone = coneAngleDegrees(M1, k, excess, solution.profile, status);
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
  // The best pass is the solution; its integration is done again for the whole profile.
  const float excess = excessFromShooting(bestS);
  const float cone = coneAngleDegrees(M1, k, excess, solution.profile, status, true);
  if (status != ConicalIntegrationStatus::reachedCone) return solution;
  solution.status =
      std::fabs(bestG) < kConicalConeFinish ? SolverStatus::converged : SolverStatus::roundingFloor;
  solution.shockAngle = (mu + excess) * kDegreesPerRadian;
  solution.coneAngle = cone;
  return solution;
}

ConicalSolution solveConicalShockFromShockAngle(float M1, float k, float shockAngle) {
  ConicalSolution solution;
  if (!conicalFreeStreamAccepted(M1, k)) return solution;
  const ConicalShockAngleRange range = conicalShockAngleRange(M1);
  if (!(shockAngle >= range.smallest && shockAngle <= range.largest)) return solution;
  const float excess = shockAngle * kRadiansPerDegree - conicalMachAngle(M1);
  if (!(excess > 0.0f)) return solution;
  ConicalIntegrationStatus status;
  const float cone = coneAngleDegrees(M1, k, excess, solution.profile, status, true);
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
