#pragma once

// Isentropic flow of a perfect gas with constant specific heats: the nine functions of a Mach
// number and the inverse solvers that recover the Mach number (one or two of them) from a
// function value. Everything here is a pure function of its arguments, in single precision.
//
// Notation: k ratio of specific heats, Rg = R/Gc (gas constant over the force-unit constant),
// o the stagnation state, * the sonic state reached isentropically.

namespace ventaro {

// The largest value the program shows; stands for the infinite area ratio at M = 0.
inline constexpr float kInfiniteAreaRatio = 9.999e36f;

// Stopping tolerance of the iterative solvers: successive Mach numbers differ by at most this.
inline constexpr float kDefaultTolerance = 0.00001f;

// Passes allowed to any one iteration. Every iteration that converges in single precision
// finishes far below this; the cap exists only so that no input can hang the program.
inline constexpr int kIterationCap = 100000;

// How a solver ended. `noSolution` is a bad argument (outside the relation's range, or a
// round-off that leaves no real root); `exceedsMaximum` is a mass-flow value above the choked
// maximum; `iterationCapReached` means the iteration did not settle within kIterationCap passes
// (the Mach number returned is the last estimate).
enum class SolverStatus { converged, noSolution, exceedsMaximum, iterationCapReached };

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

// One Mach number from a closed-form (or single-branch) inverse.
struct MachSolution {
  float M = 0.0f;
  SolverStatus status = SolverStatus::converged;
  int iterations = 0;  // 0 for the closed forms
};

// Subsonic and supersonic Mach numbers of a two-branch inverse. `rootCount` is 2 unless only
// the subsonic root exists (impulse ratio at or above its limit), in which case supersonic = 0.
struct MachRoots {
  float subsonic = 0.0f;
  float supersonic = 0.0f;
  int rootCount = 0;
  SolverStatus status = SolverStatus::converged;
  int subsonicIterations = 0;
  int supersonicIterations = 0;
};

// All nine functions at Mach number M (M >= 0, k > 1). With Rg == 0 both mass-flow functions
// are 0 (the caller has no use for them). A function too large for single precision is given
// as kInfiniteAreaRatio.
IsentropicFunctions isentropicRelations(float M, float k, float Rg);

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
