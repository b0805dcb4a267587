#pragma once

// Constant-area, frictionless, adiabatic flow of a perfect gas whose mass flow changes by
// injection (To constant). Two models of the injected stream, chosen by y, the ratio of its
// axial velocity to the main flow's velocity:
//   y = 0  injected flow perpendicular to the main flow: To and the impulse function are
//          constant along the injection line;
//   y = 1  axial velocity of the injected flow equal to the main flow's: the process is
//          isentropic and Po is constant.
// The reference state * is M = 1 reached by changing the mass flow along the same line.
// Relations and their inverses; pure functions in single precision.

#include "flow1d/solver.hpp"

namespace ventaro {

// The five ratios of an injection state.
struct InjectionRatios {
  float massFlowRatio = 1.0f;            // w/w*
  float temperatureRatio = 1.0f;         // T/T*
  float velocityRatio = 1.0f;            // V/V*
  float pressureRatio = 1.0f;            // p/p*
  float stagnationPressureRatio = 1.0f;  // Po/Po*
};

// Markers of an absent root: a supersonic Mach number above kInjectionMarkerThreshold means
// "no supersonic solution" (w/w* with y = 0 at or below sqrt(k^2-1)/k), a negative subsonic
// one "no subsonic solution" (Po/Po* above its value at M = 0).
inline constexpr float kNoSupersonicInjection = 99999.0f;
inline constexpr float kInjectionMarkerThreshold = 9998.0f;
inline constexpr float kNoSubsonicInjection = -1.0f;

// y = 0 relations at Mach number M >= 0 (finite for every M; a Po/Po* beyond single precision
// is given as the program's infinity, 9.999E+36).
InjectionRatios injectionRelationsPerpendicular(float k, float M);
// y = 1 relations (Po/Po* = 1).
InjectionRatios injectionRelationsEqualVelocity(float k, float M);
// The model chosen as the calculator and the table writer choose it: y = 0 perpendicular,
// any other y equal velocity.
InjectionRatios injectionRelations(float k, float y, float M);

// (s - s*)/cv = ln( (T/T*)^k (p/p*)^(1-k) ) for y = 0, exactly 0 at M = 1; 0 for y = 1 (an
// isentropic process).
float injectionEntropy(float k, float y, float M);

// Limits of the entry ranges: T/T* and p/p* at M = 0, V/V* as M grows without bound, and the
// w/w* above which a supersonic root exists for y = 0.
float injectionTemperatureRatioLimit(float k);        // (k+1)/2
float injectionVelocityRatioLimit(float k);           // sqrt((k+1)/(k-1))
float injectionPressureRatioLimit(float k, float y);  // k+1 or ((k+1)/2)^(k/(k-1))
float injectionStagnationPressureAtRest(float k);     // L = Po/Po* at M = 0, y = 0
float injectionMassFlowSupersonicThreshold(float k);  // sqrt(k^2 - 1)/k

// w/w* = W given, 0 < W <= 1: subsonic and supersonic Mach numbers. For y = 0 a closed form;
// without a supersonic root, supersonic = kNoSupersonicInjection and rootCount = 1. For y = 1
// two fixed-point iterations finished on the residual of the relation; both roots exist.
MachRoots injectionMachFromMassFlowRatio(float k, float y, float W);

// T/T* given, 0 < T <= (k+1)/2 (either model): exactly 0 at the upper bound.
MachSolution injectionMachFromTemperatureRatio(float k, float T);

// V/V* given, 0 <= V < sqrt((k+1)/(k-1)) (either model).
MachSolution injectionMachFromVelocityRatio(float k, float V);

// p/p* given, 0 < P <= injectionPressureRatioLimit(k, y): exactly 0 at the bound.
MachSolution injectionMachFromPressureRatio(float k, float y, float P);

// Po/Po* given (y = 0), P >= 1: Newton iterations from M = 0.9 (subsonic, only when P does
// not exceed its value at M = 0; otherwise subsonic = kNoSubsonicInjection, rootCount = 1)
// and from M = 1.1 (supersonic), each finished on the residual of the relation.
MachRoots injectionMachFromStagnationPressureRatio(float k, float P);

}  // namespace ventaro
