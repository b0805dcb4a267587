#pragma once

// Normal shock in a perfect gas with constant specific heats: the jump relations from the
// upstream Mach number Mx, their inverses, and the limits of the downstream quantities as Mx
// grows without bound. Subscript x is upstream of the shock, y downstream. Pure functions.

#include "flow1d/isentropic.hpp"

namespace ventaro {

// The downstream state and the ratios across the shock, for one upstream Mach number.
struct NormalShockRatios {
  float My = 1.0f;
  float temperatureRatio = 1.0f;         // Ty/Tx
  float pressureRatio = 1.0f;            // py/px
  float stagnationPressureRatio = 1.0f;  // Poy/Pox = Ax*/Ay*
  float densityRatio = 1.0f;             // rhoy/rhox = Vx/Vy
  float velocityRatio = 1.0f;            // Vy/Vx
};

// The shock state shared by the normal-shock and oblique-shock calculators: the upstream Mach
// number and every ratio computed from it.
struct NormalShockState {
  float Mx = 1.0f;
  float My = 1.0f;
  float temperatureRatio = 1.0f;
  float pressureRatio = 1.0f;
  float stagnationPressureRatio = 1.0f;
  float densityRatio = 1.0f;
  float velocityRatio = 1.0f;
};

// The jump relations at upstream Mach number Mx (callers pass Mx >= 1; nothing is validated).
NormalShockRatios normalShockRelations(float k, float Mx);

// Recomputes every ratio of `state` from its Mx.
void updateNormalShock(NormalShockState& state, float k);

// (sy-sx)/cv of a record. A shock of no strength (Mx = 1) makes no entropy, whatever rounding
// noise its ratios carry.
float normalShockEntropyRise(const NormalShockState& state, float k);
// The same at upstream Mach number Mx (Mx >= 1).
float normalShockEntropyRise(float k, float Mx);

// (sy-sx)/cv of the shock whose upstream Mach number has the excess e = Mx^2 - 1 (given as
// such, so that a weak shock's small excess keeps its digits), to full single precision for
// every strength; 0 for e <= 0.
float normalShockEntropyRiseOfExcess(float k, float excess);

// The upstream Mach number an inverse solver found from a given downstream quantity, settled
// at the weak end: a given value of exactly 1 is a shock of no strength (Mx = 1 for every k),
// and an Mx rounded to a hair below 1 (an upstream state that cannot hold a shock) is taken
// as 1.
float settleShockMach(float Mx, float given);

// Poy/Pox as a function of the upstream Mach number, and its exact derivative d(Poy/Pox)/dM.
// Shared by the jump relations, the stagnation-pressure inverse and the nozzle's shock
// location. Weak shocks (Mx^2 - 1 below 1 in size) are evaluated in a form that keeps the
// small loss of stagnation pressure to full single precision.
float shockStagnationPressureRatio(float k, float M);
float shockStagnationPressureRatioSlope(float k, float M);
// ln(Poy/Pox): in range for every Mx, where Poy/Pox itself underflows for strong shocks.
float shockStagnationPressureLogRatio(float k, float M);

// Limits as Mx grows without bound: My -> sqrt((k-1)/(2k)), rhoy/rhox -> (k+1)/(k-1),
// Vy/Vx -> (k-1)/(k+1). None of them is reached by a finite Mx.
float normalShockMinimumMy(float k);
float normalShockMaximumDensityRatio(float k);
float normalShockMinimumVelocityRatio(float k);

// Closed-form inverses giving Mx. They do not validate: callers keep the given value inside
// the range of the relation (the limits above are excluded).
float machFromMy(float k, float My);
float machFromTemperatureRatio(float k, float temperatureRatio);
float machFromPressureRatio(float k, float pressureRatio);
float machFromDensityRatio(float k, float densityRatio);

// Newton iteration on Poy/Pox(Mx) = P from Mx = 2, stopping when a step is at most
// `tolerance` (or, for tolerances near the resolution of Poy/Pox, at the rounding floor).
// P <= 0 has no solution.
MachSolution machFromStagnationPressureRatio(float k, float stagnationPressureRatio,
                                             float tolerance = kDefaultTolerance);

}  // namespace ventaro
