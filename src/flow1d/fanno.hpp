#pragma once

// Fanno-line flow: steady, adiabatic, constant-area flow of a perfect gas with wall friction.
// The starred state is the sonic state (M = 1) reached along the same Fanno line; 4fLmax/D is
// the friction length that takes the flow there. The functions of a Mach number and the
// inverse solvers that give the Mach number (subsonic and supersonic where there are two) of a
// given ratio. Pure functions, single precision.

#include "flow1d/flow_numerics.hpp"
#include "flow1d/solver.hpp"

namespace ventaro {

// The Fanno functions of one state.
struct FannoFunctions {
  float pressureRatio = 1.0f;            // p/p*
  float velocityRatio = 1.0f;            // V/V* = rho*/rho
  float densityRatio = 1.0f;             // rho/rho*
  float temperatureRatio = 1.0f;         // T/T*
  float stagnationPressureRatio = 1.0f;  // Po/Po*
  float frictionLength = 0.0f;           // 4fLmax/D
  float entropy = 0.0f;                  // (s - s*)/cv = ln( (T/T*)^k (p/p*)^-(k-1) )
};

// Every Fanno function at Mach number M >= 0 (k > 1). At M = 0 the ratios that grow without
// bound (p/p*, rho/rho*, Po/Po*, 4fLmax/D) and the entropy, which falls without bound, are
// kInfiniteRatio; V/V* = 0 and T/T* = (k+1)/2. A value past the largest single is
// kInfiniteRatio too.
FannoFunctions fannoRelations(float k, float M);

// Flim = (k+1)/(2k) ln((k+1)/(k-1)) - 1/k: the friction length of a supersonic flow entering
// at an unbounded Mach number; no supersonic flow has a longer one.
float fannoFrictionLimit(float k);

// sqrt((k+1)/(k-1)) and (k+1)/2: the limits of V/V* as M grows without bound and of T/T* as M
// falls to 0; neither is reached by a Mach number above 0.
float fannoVelocityLimit(float k);
float fannoTemperatureLimit(float k);

// Closed forms: M from p/p* (> 0), V/V* (0 <= V/V* < the velocity limit) and T/T*
// (0 < T/T* < the temperature limit). A value outside its range has no solution.
MachSolution fannoMachFromPressureRatio(float k, float pressureRatio);
MachSolution fannoMachFromVelocityRatio(float k, float velocityRatio);
MachSolution fannoMachFromTemperatureRatio(float k, float temperatureRatio);

// Subsonic and supersonic M of Po/Po* >= 1: two fixed-point iterations from M = 1, each
// stopping when a step moves M by at most `tolerance`, finished on the residual of Po/Po*.
// The iteration counts are those of the fixed-point passes.
MachRoots fannoMachFromStagnationPressureRatio(float k, float stagnationPressureRatio,
                                               float tolerance = kDefaultTolerance);

// Subsonic M, and supersonic M when 4fLmax/D is below the friction limit (rootCount 2; else
// 1), of 4fLmax/D > 0: damped Newton iterations from M = 0.5 and M = 1.5, finished on the
// residual of 4fLmax/D.
MachRoots fannoMachFromFrictionLength(float k, float frictionLength,
                                      float tolerance = kDefaultTolerance);

}  // namespace ventaro
