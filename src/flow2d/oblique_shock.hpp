#pragma once

// Oblique shock on a wedge: steady, adiabatic, two-dimensional supersonic flow of a perfect gas
// turned through the wedge angle delta by a plane shock at angle sigma to the upstream flow.
// The shock acts on the velocity component normal to it as a normal shock of upstream Mach
// number Mx = M1 sin(sigma) does, and leaves the tangential component unchanged; so every
// problem here reduces to a normal shock (the shared normal-shock relations and inverses) and
// the geometry that rebuilds the oblique state. Subscript 1 is upstream, 2 downstream. Angles
// are in degrees. Pure functions, in single precision.

#include "flow1d/normal_shock.hpp"

namespace ventaro {

// One complete oblique-shock state.
struct ObliqueSolution {
  float M1 = 1.0f;
  float M2 = 1.0f;
  float temperatureRatio = 1.0f;         // T2/T1
  float pressureRatio = 1.0f;            // p2/p1
  float stagnationPressureRatio = 1.0f;  // Po2/Po1
  float densityRatio = 1.0f;             // rho2/rho1
  float delta = 0.0f;                    // wedge (deflection) angle
  float sigma = 90.0f;                   // shock angle
  float entropyChange = 0.0f;            // (s2-s1)/cv
};

// A shock and its normal components (Mx = M1 sin sigma, My = M2 sin(sigma - delta), and the
// ratios, which are the same across the oblique and the normal shock).
struct ObliqueShock {
  ObliqueSolution solution;
  NormalShockState normal;
};

// How a solve ended.
// - `solved`: one shock (single-solution options) or a weak and a strong one.
// - `detached`: the wedge angle exceeds the largest an attached shock can turn the flow.
// - `noUpstreamMach`: no upstream Mach number gives this shock angle and wedge angle (the
//   wedge angle is beyond the largest deflection at that shock angle).
// - `outOfRange`: a given value outside the relations' range (a caller's check missed it).
// - `notSolved`: an inverse solver did not settle (never expected; reported honestly).
enum class ObliqueStatus { solved, detached, noUpstreamMach, outOfRange, notSolved };

// The result of one option: `count` shocks, the weak one (or the only one) first.
struct ObliqueResult {
  ObliqueStatus status = ObliqueStatus::solved;
  int count = 0;
  ObliqueShock weak;
  ObliqueShock strong;
};

// The ratio given with an angle or a Mach number.
enum class ShockRatio { pressure, stagnationPressure, temperature, density };

// Mach angle mu = asin(1/M) in degrees (90 at and below M = 1).
float machAngle(float M);

// The shock angle of the largest deflection, sigma_m, and that deflection, delta_max, for an
// upstream Mach number (closed form). Shocks steeper than sigma_m are strong, the others weak.
struct DeflectionLimit {
  float sigmaM = 90.0f;
  float deltaMax = 0.0f;
};
DeflectionLimit maximumDeflection(float k, float M1);

// Weak or strong: strong exactly when sigma lies above sigma_m of M1.
bool isStrongShock(float k, float M1, float sigma);

// The wedge angle that turns flow of Mach number M1 through a shock at sigma (the
// theta-beta-M relation), in degrees; 0 for a Mach wave or a normal shock.
float deflectionAngle(float k, float M1, float sigma);

// Upstream Mach number of the normal shock with the given downstream ratio (the shared
// normal-shock inverses; a ratio of exactly 1, and an Mx rounded below 1, give Mx = 1).
MachSolution normalMachFromRatio(float k, ShockRatio ratio, float value);

// The normal-shock ratios that bound the ratio given with a downstream Mach number M2: those
// of the normal shock whose My is M2 when M2 <= 1, and no shock at all (every ratio 1) above.
NormalShockRatios downstreamMachLimits(float k, float M2);

// The largest deflection a shock of the given normal strength can produce (Mx >= 1).
float maximumDeflectionForNormalMach(float k, float Mx);

// Option 1: M1 and sigma (mu <= sigma < 90).
ObliqueResult obliqueFromMachAndShockAngle(float k, float M1, float sigma);
// Option 2: M1 and delta (0 <= delta <= delta_max): weak and strong shock.
ObliqueResult obliqueFromMachAndDeflection(float k, float M1, float delta);
// Options 3 to 6: M1 and one ratio (up to the normal shock of M1, which is shown as such).
ObliqueResult obliqueFromMachAndRatio(float k, float M1, ShockRatio ratio, float value);
// Options 7 to 9: M2 and one ratio (beyond the normal shock whose My is M2).
ObliqueResult obliqueFromDownstreamMachAndRatio(float k, float M2, ShockRatio ratio, float value);
// Option T: sigma and delta.
ObliqueResult obliqueFromAngles(float k, float sigma, float delta);
// Options U to W: sigma and one ratio.
ObliqueResult obliqueFromShockAngleAndRatio(float k, float sigma, ShockRatio ratio, float value);
// Options X to Z: one ratio (above no shock) and delta (0 < delta <= its maximum): weak and
// strong shock.
ObliqueResult obliqueFromRatioAndDeflection(float k, ShockRatio ratio, float value, float delta);

}  // namespace ventaro
