#pragma once

// Rayleigh-line flow: steady, frictionless, constant-area flow of a perfect gas with heat
// transfer. The starred state is the sonic state reached by changing To along the same
// Rayleigh line. The functions of a Mach number and the inverse solvers that give the Mach
// number (a low and a high one where there are two) of a given ratio. Pure functions, single
// precision.

#include "flow1d/flow_numerics.hpp"
#include "flow1d/solver.hpp"

namespace ventaro {

// The Rayleigh functions of one state.
struct RayleighFunctions {
  float stagnationTemperatureRatio = 1.0f;  // To/To*
  float temperatureRatio = 1.0f;            // T/T*
  float velocityRatio = 1.0f;               // V/V*
  float pressureRatio = 1.0f;               // p/p*
  float stagnationPressureRatio = 1.0f;     // Po/Po*
  float entropy = 0.0f;                     // (s - s*)/cv = ln( (T/T*)^k (p/p*)^-(k-1) )
};

// Every Rayleigh function at Mach number M >= 0 (k > 1). At M = 0: To/To* = T/T* = V/V* = 0,
// p/p* = k + 1, Po/Po* = the low-Mach limit below, and the entropy (which falls without bound)
// is kInfiniteRatio. A value past the largest single is kInfiniteRatio too.
RayleighFunctions rayleighRelations(float k, float M);

// (k+1)^2/(4k): the largest T/T*, at M = 1/sqrt(k).
float rayleighTemperatureLimit(float k);
// (k+1)/k and k + 1: V/V* as M grows without bound and p/p* at M = 0.
float rayleighVelocityLimit(float k);
float rayleighPressureLimit(float k);
// Po/Po* at M = 0, (k+1)(2/(k+1))^(k/(k-1)): no low-Mach state has a larger one.
float rayleighStagnationPressureLimit(float k);
// (k^2 - 1)/k^2: To/To* as M grows without bound; below it there is no high-Mach state.
float rayleighStagnationTemperatureLimit(float k);

// Low and high M of 0 < To/To* <= 1 (no high M below the stagnation-temperature limit) and of
// 0 < T/T* <= the temperature limit (both always; equal at the limit). Closed forms.
MachPair rayleighMachFromStagnationTemperatureRatio(float k, float stagnationTemperatureRatio);
MachPair rayleighMachFromTemperatureRatio(float k, float temperatureRatio);

// M of 0 <= V/V* < the velocity limit and of 0 < p/p* <= the pressure limit. Closed forms.
MachSolution rayleighMachFromVelocityRatio(float k, float velocityRatio);
MachSolution rayleighMachFromPressureRatio(float k, float pressureRatio);

// Low M (only below the stagnation-pressure limit) and high M of Po/Po* >= 1: two fixed-point
// iterations from M = 1, each stopping when a step moves M by at most `tolerance`, finished on
// the residual of Po/Po*.
MachPair rayleighMachFromStagnationPressureRatio(float k, float stagnationPressureRatio,
                                                 float tolerance = kDefaultTolerance);

}  // namespace ventaro
