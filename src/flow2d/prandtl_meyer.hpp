#pragma once

// Prandtl-Meyer flow: isentropic, two-dimensional, steady supersonic flow of a perfect gas
// turning through a centred expansion fan. The Prandtl-Meyer angle nu of a Mach number, the
// Mach angle mu, the distance ratio R/R* along a Mach wave, and the inverses that recover the
// Mach number from nu, mu, p/Po or T/To. Angles are in degrees; everything is a pure function
// of its arguments, in single precision.
//
// Near M = 1 every quantity here varies with z = sqrt(M^2 - 1) rather than with M itself (mu
// falls from 90 degrees as fast as z grows, nu grows as z^3), and z cannot be recovered from a
// Mach number rounded to single precision. So the solvers carry z and take M, nu and mu from it.

#include "flow1d/solver.hpp"

namespace ventaro {

// The supersonic Mach number closest to 1 that the relations take: a smaller Mach number is
// raised to it (1 + 2^-20).
inline constexpr float kLiftedSonicMach = 1.0000009536743164f;

// The table's functions of one Mach number.
struct PrandtlMeyerFunctions {
  float M = 1.0f;                 // the Mach number used (raised to kLiftedSonicMach if below 1)
  float nu = 0.0f;                // Prandtl-Meyer angle, degrees
  float mu = 90.0f;               // Mach angle, degrees
  float distanceRatio = 1.0f;     // R/R* = M A/A*, distance along a Mach wave from the fan's focus
  float pressureRatio = 0.0f;     // p/Po
  float temperatureRatio = 0.0f;  // T/To
};

// nu, mu, R/R*, p/Po and T/To at M. A Mach number below 1 is replaced by kLiftedSonicMach
// (returned in the result's M; the caller's value is left alone). mu is 90 at M = 1 exactly.
PrandtlMeyerFunctions prandtlMeyerRelations(float k, float M);

// The Prandtl-Meyer angle of z = sqrt(M^2 - 1) >= 0, in radians, to full single precision for
// every z (the two arc tangents of the defining form cancel to a cubic in z near M = 1).
float prandtlMeyerRadians(float k, float z);

// The largest Prandtl-Meyer angle, approached as M grows without bound:
// sqrt((k+1)/(k-1)) 90 - 90 degrees.
float prandtlMeyerMaximum(float k);

// The sonic limits p*/Po = (2/(k+1))^(k/(k-1)) and T*/To = 2/(k+1).
float sonicPressureRatio(float k);
float sonicTemperatureRatio(float k);

// A supersonic state found by one of the calculator's options: the Mach number with its
// Prandtl-Meyer and Mach angles (degrees), all taken from the same z = sqrt(M^2 - 1).
struct PrandtlMeyerState {
  float M = 1.0f;
  float nu = 0.0f;
  float mu = 90.0f;
  SolverStatus status = SolverStatus::converged;
  int iterations = 0;
};

// M given (M >= 1).
PrandtlMeyerState prandtlMeyerFromMach(float k, float M);

// nu given (0 <= nu < the maximum), by Newton's method on nu(M) from M = 2 with the step judged
// relative to M and a trial below 1 halved toward it, finished on the residual of nu(z). A nu
// outside that range has no solution.
PrandtlMeyerState machFromPrandtlMeyerAngle(float k, float nu);

// mu given (0 < mu <= 90): M = 1/sin mu. A mu so small that M leaves single precision has no
// solution.
PrandtlMeyerState machFromMachAngle(float k, float mu);

// p/Po or T/To given (0 < ratio below its sonic limit), in closed form. A ratio so small that M
// leaves single precision has no solution.
PrandtlMeyerState prandtlMeyerFromPressureRatio(float k, float pressureRatio);
PrandtlMeyerState prandtlMeyerFromTemperatureRatio(float k, float temperatureRatio);

}  // namespace ventaro
