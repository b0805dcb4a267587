#pragma once

// Supersonic flow of a perfect gas past a cone at zero incidence with an attached conical
// shock. Between the shock and the cone the flow depends only on the ray angle theta from the
// cone axis and obeys the Taylor-Maccoll equation, integrated here from the shock toward the
// axis on a fixed grid of 0.25 degrees. Everything is a pure function of its arguments, in
// single precision.
//
// Velocities are dimensionless, divided by the maximum (stagnation) velocity of the flow:
// V' = V/Vmax, so that T/To = 1 - V'^2. Vr is the component along the ray, Vtheta the one
// normal to it (negative: toward the axis). Subscript 1 is the free stream, 2 the state just
// behind the shock. Angles are in radians inside a profile and in degrees at the interface of
// the solvers, where the user gives and reads them.

#include <array>

#include "flow1d/solver.hpp"

namespace ventaro {

inline constexpr float kConicalPi = 3.141593f;
inline constexpr float kConicalRadiansPerDegree = kConicalPi / 180.0f;

// The integration grid: from the shock toward the axis in steps of 0.25 degrees, at most 399
// points (398 steps), which reach past the axis from any shock angle below 90 degrees.
inline constexpr float kConicalStepDegrees = 0.25f;
inline constexpr int kConicalMaxPoints = 399;

// The shooting on the shock angle accepts a pass whose cone angle is within
// kConicalConeTolerance degrees of the given one, refines it toward kConicalConeFinish, and
// gives up after kConicalPassCap passes.
inline constexpr float kConicalConeTolerance = 0.001f;
inline constexpr float kConicalConeFinish = 0.00001f;
inline constexpr int kConicalPassCap = 41;

// The free streams the solvers take: 1 < M1 <= kConicalLargestMach (beyond it M1^2 leaves
// single precision) and k > 1.
inline constexpr float kConicalLargestMach = 1e18f;
bool conicalFreeStreamAccepted(float M1, float k);

// The thinnest cone, degrees, the solvers take for a given cone angle. Thinner cones carry
// shocks so close to the Mach angle that single precision holds them only barely, and their
// flow is the free stream's to every digit shown.
inline constexpr float kConicalSmallestCone = 0.01f;

// The shock angles, degrees, the solver for a given shock angle takes: at least
// kConicalShockAngleMargin above the Mach angle and at most kConicalLargestShockAngle. Toward
// either end the cone angle depends ever more steeply on the shock angle (as the fourth root
// of its excess over the Mach angle, as the square root of its distance from 90 degrees), so
// that the resolution of a shock angle in single precision no longer fixes the cone angle's
// fourth digit.
inline constexpr float kConicalShockAngleMargin = 0.01f;
inline constexpr float kConicalLargestShockAngle = 89.9f;
struct ConicalShockAngleRange {
  float smallest = 0.0f;
  float largest = 0.0f;
};
ConicalShockAngleRange conicalShockAngleRange(float M1);

// V' = V/Vmax of a state of Mach number M.
float velocityRatioFromMach(float M, float k);

// The Mach number of a state of velocity ratio V' = V/Vmax (0 <= V' < 1).
float machFromVelocityRatio(float velocityRatio, float k);

// The Mach number of a state of static to stagnation temperature ratio t = 1 - V'^2 (0 < t <= 1).
// Equal to machFromVelocityRatio(sqrt(1 - t)), but exact where V' is so close to 1 that
// 1 - V'^2 has lost its digits (the hypersonic states behind weak shocks).
float machFromStagnationTemperatureRatio(float temperatureRatio, float k);

// Residual of an empirical fit between shock angle sigma, cone angle delta (both radians) and
// M1; near zero where the fit puts the shock of that cone. Used only for a first estimate.
float conicalShockResidual(float M1, float k, float sigma, float delta);

// The state just behind a conical shock of angle sigma = mu + excess (mu the Mach angle, excess
// > 0 in radians; giving the excess rather than sigma keeps weak shocks exact), as the start
// of the integration.
struct ConicalShockStart {
  float sigma = 0.0f;                    // shock angle, radians
  float Vr = 0.0f;                       // along the ray
  float Vtheta = 0.0f;                   // normal to the ray (< 0)
  float temperatureRatio = 1.0f;         // T2/To = 1 - V'^2
  float stagnationPressureRatio = 1.0f;  // Po2/Po1
  float M2 = 1.0f;
  // V'1 sin(sigma) + Vtheta: the normal velocity the shock took from the free stream.
  float disturbance = 0.0f;
  bool valid = false;  // false: no shock (excess <= 0 or beyond 90 degrees) or no finite state
};
ConicalShockStart conicalShockStart(float M1, float k, float excess);

// Mach angle mu = asin(1/M1) in radians (M1 > 1).
float conicalMachAngle(float M1);

// Largest shock angle of an attached plane oblique shock at M1, in radians: the 2-D analogue
// of the attachment limit, near which the conical one lies.
float obliqueShockMaximumAngle(float M1, float k);

// The flow between shock and cone, element 0 just behind the shock (theta = sigma), element
// count-1 on the cone surface (Vtheta = 0, theta = the cone angle); the elements between lie
// on the 0.25-degree grid.
struct ConicalProfile {
  std::array<float, kConicalMaxPoints> theta{};
  std::array<float, kConicalMaxPoints> Vr{};
  std::array<float, kConicalMaxPoints> Vtheta{};
  // T/To = 1 - V'^2 at each element, formed without the cancellation in 1 - V'^2, so that it
  // keeps its relative precision (and the Mach number its digits) when V' is close to 1.
  std::array<float, kConicalMaxPoints> temperatureRatio{};
  int count = 0;
  float stagnationPressureRatio = 1.0f;  // Po2/Po1 across the shock
  float shockAngle = 0.0f;               // radians
  float coneAngle = 0.0f;                // radians
};

// How one integration from the shock ended.
enum class ConicalIntegrationStatus {
  reachedCone,  // Vtheta reached 0: a cone was found
  noCone,       // the axis (or the end of the grid) came first: no cone has this shock
  noShock,      // the shock angle is at or below the Mach angle, or at or beyond 90 degrees
  notFinite     // the flow left the physical range (a step without a finite value)
};

// Integrates the Taylor-Maccoll equation from the shock of angle mu + excess toward the axis
// and fills `profile` up to the cone surface.
ConicalIntegrationStatus integrateConicalFlow(float M1, float k, float excess,
                                              ConicalProfile& profile);

// The largest cone angle that carries an attached shock at M1: the maximum of the cone angle
// along the shock angles. Shock angles between the Mach angle and `shockAngle` belong to the
// weak branch.
struct ConicalAttachmentLimit {
  float machAngle = 0.0f;      // mu, degrees
  float shockAngle = 0.0f;     // shock angle of the largest cone, degrees
  float maximumCone = 0.0f;    // the largest cone half angle, degrees
  float maximumExcess = 0.0f;  // shock angle minus mu at the largest cone, radians
  SolverStatus status = SolverStatus::noSolution;
};
ConicalAttachmentLimit conicalAttachmentLimit(float M1, float k);

// One pass of the shooting, as the working screen shows it.
struct ConicalShootingPass {
  float shockAngle = 0.0f;  // degrees
  float coneError = 0.0f;   // given cone angle minus the pass's cone angle, degrees
};

// A solved cone: the shock and cone angles (degrees) and the profile between them.
struct ConicalSolution {
  SolverStatus status = SolverStatus::noSolution;
  float shockAngle = 0.0f;
  float coneAngle = 0.0f;
  ConicalProfile profile;
  std::array<ConicalShootingPass, kConicalPassCap> passes{};
  int passCount = 0;
};

// M1 and the cone half angle delta (degrees) given: shoots on the shock angle along the weak
// branch until the cone angle is within kConicalConeTolerance of delta (refined toward
// kConicalConeFinish). Refuses (noSolution) a free stream it does not take and delta below
// kConicalSmallestCone, and (exceedsMaximum) delta at or above the attachment limit, which the
// caller may pass in when it has computed it already. A shooting that does not meet the test
// within kConicalPassCap passes ends with iterationCapReached.
ConicalSolution solveConicalShockFromCone(float M1, float k, float coneAngle,
                                          const ConicalAttachmentLimit& limit);
ConicalSolution solveConicalShockFromCone(float M1, float k, float coneAngle);

// M1 and the shock angle sigma (degrees) given: one integration. Refuses (noSolution) sigma
// outside conicalShockAngleRange, and a shock whose flow reaches the axis without meeting a
// cone.
ConicalSolution solveConicalShockFromShockAngle(float M1, float k, float shockAngle);

// The values of one profile element, as the result table and the file list them.
struct ConicalProfilePoint {
  float rayAngle = 0.0f;  // theta, degrees
  float M = 0.0f;
  float flowDirection = 0.0f;     // angle of the local velocity from the axis, degrees
  float pressureRatio = 0.0f;     // P/Po1
  float temperatureRatio = 0.0f;  // T/To1
  float Mr = 0.0f;                // radial Mach component
  float Mt = 0.0f;                // Mach component normal to the ray
};
ConicalProfilePoint conicalProfilePoint(const ConicalProfile& profile, float k, int index);

}  // namespace ventaro
