#pragma once

// Isentropic flow of a perfect gas with constant specific heats: the nine functions of a Mach
// number and the inverse solvers that recover the Mach number (one or two of them) from a
// function value. Everything here is a pure function of its arguments, in single precision.
//
// Notation: k ratio of specific heats, Rg = R/Gc (gas constant over the force-unit constant),
// o the stagnation state, * the sonic state reached isentropically.

#include "flow1d/solver.hpp"

namespace ventaro {

// The largest value the program shows; stands for the infinite area ratio at M = 0.
inline constexpr float kInfiniteAreaRatio = 9.999e36f;

// The nine isentropic functions of one state, in the order every screen lists them.
struct IsentropicFunctions {
  float M = 0.0f;
  float areaRatio = 0.0f;         // A/A*
  float pressureRatio = 0.0f;     // p/Po
  float temperatureRatio = 0.0f;  // T/To
  float densityRatio = 0.0f;      // rho/rhoo
  float massFlowPo = 0.0f;        // w sqrt(To)/(Po A)
  float massFlowP = 0.0f;         // w sqrt(To)/(p A)
  float mStar = 0.0f;             // V/a*
  float impulseRatio = 0.0f;      // tau/tau*, tau = pA(1 + kM^2)
};

// All nine functions at Mach number M (M >= 0, k > 1). With Rg == 0 both mass-flow functions
// are 0 (the caller has no use for them). A function too large for single precision is given
// as kInfiniteAreaRatio.
IsentropicFunctions isentropicRelations(float M, float k, float Rg);

// ln(A/A*) at M > 0, to full precision near M = 1 and without overflow at any M.
float isentropicLogAreaRatio(float M, float k);

// w sqrt(To)/(Po A) at M = 1, the largest value the stagnation mass-flow function takes.
float isentropicMassFlowPoMaximum(float k, float Rg);

// sqrt((k+1)/(k-1)): the limit of M* as M grows without bound; no Mach number reaches it.
float isentropicMStarLimit(float k);

// k / sqrt(k^2 - 1): the limit of tau/tau* as M grows without bound.
float isentropicImpulseRatioLimit(float k);

// Speed of sound a = sqrt(k R Gc T) at absolute temperature T (T >= 0), in the units R and Gc
// imply.
float speedOfSound(float k, float R, float Gc, float T);

MachRoots isentropicMachFromAreaRatio(float areaRatio, float k,
                                      float tolerance = kDefaultTolerance);
MachSolution isentropicMachFromPressureRatio(float pressureRatio, float k);
MachSolution isentropicMachFromTemperatureRatio(float temperatureRatio, float k);
MachSolution isentropicMachFromDensityRatio(float densityRatio, float k);
MachRoots isentropicMachFromMassFlowPo(float massFlowPo, float k, float Rg,
                                       float tolerance = kDefaultTolerance);
MachSolution isentropicMachFromMassFlowP(float massFlowP, float k, float Rg);
MachSolution isentropicMachFromMStar(float mStar, float k);
MachRoots isentropicMachFromImpulseRatio(float impulseRatio, float k);

}  // namespace ventaro
