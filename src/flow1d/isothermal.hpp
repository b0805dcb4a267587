#pragma once

// Isothermal flow: steady, constant-area, constant-temperature flow of a perfect gas with wall
// friction. The reference state *t is the critical Mach number 1/sqrt(k) toward which all
// such flow tends. The functions of a Mach number and the inverse solvers that give the Mach
// number (a low and a high one where there are two) of a given ratio. Pure functions, single
// precision; nothing here touches the working gas.

#include "flow1d/flow_numerics.hpp"
#include "flow1d/solver.hpp"

namespace ventaro {

// A high-Mach friction solution above this Mach number is dropped.
inline constexpr float kIsothermalHighMachCap = 20.0f;

// The isothermal functions of one state.
struct IsothermalFunctions {
  float pressureRatio = 1.0f;               // P/P*t
  float stagnationTemperatureRatio = 1.0f;  // To/To*t
  float velocityRatio = 1.0f;               // V/V*t
  float densityRatio = 1.0f;                // rho/rho*t
  float stagnationPressureRatio = 1.0f;     // Po/Po*t
  float frictionLength = 0.0f;              // 4fLmax/D
  float entropy = 0.0f;                     // (s - s*)/cv = ln( (P/P*t)^-(k-1) )
};

// Every isothermal function at Mach number M >= 0 (k > 1). At M = 0: P/P*t, rho/rho*t, Po/Po*t
// and 4fLmax/D are kInfiniteRatio, V/V*t = 0, To/To*t = 2k/(3k-1), and the entropy (which falls
// without bound) is kInfiniteRatio. At the critical Mach number (as a single) the state is the
// reference itself: every ratio 1, 4fLmax/D and the entropy 0. A value past the largest single
// is kInfiniteRatio.
IsothermalFunctions isothermalRelations(float k, float M);

// 1/sqrt(k), the critical Mach number.
float isothermalCriticalMach(float k);
// 2k/(3k-1): To/To*t at M = 0, the smallest it takes.
float isothermalStagnationTemperatureLimit(float k);

// M of P/P*t > 0, of V/V*t >= 0 and of To/To*t above its limit. Closed forms; a Mach number
// past the largest single has no solution.
MachSolution isothermalMachFromPressureRatio(float k, float pressureRatio);
MachSolution isothermalMachFromVelocityRatio(float k, float velocityRatio);
MachSolution isothermalMachFromStagnationTemperatureRatio(float k,
                                                          float stagnationTemperatureRatio);

// Low and high M of Po/Po*t >= 1: two fixed-point iterations from Mc - 0.1 and Mc + 0.1,
// finished on the residual of Po/Po*t. At Po/Po*t = 1 the low solution is the critical Mach
// number itself and the high one the second state with Po/Po*t = 1 (0.98333 for k = 1.4).
MachPair isothermalMachFromStagnationPressureRatio(float k, float stagnationPressureRatio,
                                                   float tolerance = kDefaultTolerance);

// Low M, and high M unless it lies above kIsothermalHighMachCap, of 4fLmax/D > 0: two
// fixed-point iterations from Mc - 0.1 and Mc + 0.1, each kept on its side of Mc, finished on
// the residual of 4fLmax/D.
MachPair isothermalMachFromFrictionLength(float k, float frictionLength,
                                          float tolerance = kDefaultTolerance);

}  // namespace ventaro
