#pragma once

// Steady one-dimensional flow of a perfect gas under combined change of area, stagnation
// temperature, friction and mass injection, each change a coefficient times one generalized
// independent variable F (dA/A = Ca dF/F, dTo/To = Ct dF/F, 4f dx/D = Cf dF/F,
// dw/w = Cw dF/F). The process is fixed by
//   C1 = 2Cw + Ct - 2Ca,   C2 = Ct + Cf + 2Cw(1 - y),
// and the flow functions by c = C2/C1 (and k) alone. Along the process
//   d ln M^2 / d ln F  is proportional to  (C1 + C2 k M^2)/(1 - M^2),
// so besides M = 1 there is a singular Mach number Ms = sqrt(-1/(k c)) whenever c < 0.
//
// The primed quantities are ratios to the M = 1 state reached by the same change, except
// F' = (F/F*)^C1 ((F/F*)^C2 when C1 = 0). Relations, their inverses (up to three Mach
// numbers each) and the coefficients from property ratios; pure functions in single
// precision.

#include <array>

#include "flow1d/solver.hpp"

namespace ventaro {

// The five functions of a state.
struct GeneralizedFunctions {
  float fRatio = 1.0f;                   // F'
  float temperatureRatio = 1.0f;         // T'
  float pressureRatio = 1.0f;            // p'
  float stagnationPressureRatio = 1.0f;  // Po'
  float entropy = 0.0f;                  // s' = (s - s*)/cv
};

// Markers of the relations for C1 = 0 at M = 0 (p', Po' and -s' unbounded there).
inline constexpr float kGeneralizedUnbounded = 99999.0f;

// Relations for C1 != 0 at Mach number M >= 0 (finite for every M; values beyond single
// precision, at the singular Mach number or far beyond it, are the program's infinity
// 9.999E+36 with their sign). With c = 0 the flow is isentropic: Po' = 1 and s' = 0.
GeneralizedFunctions generalizedRelations(float k, float c, float M);

// Relations for C1 = 0.
GeneralizedFunctions generalizedRelationsC1Zero(float k, float M);

// The coefficient model the solvers work with: c = C2/C1, or the C1 = 0 relations.
struct GeneralizedModel {
  float c = 0.0f;
  bool c1Zero = false;
};

// The functions of a state under the model.
GeneralizedFunctions generalizedFunctions(float k, const GeneralizedModel& model, float M);

// The singular Mach number Ms = sqrt(-1/(k c)) for c < 0 (0 for c >= 0), and the Mach number
// Mx = sqrt(-(c+1)/((k-1)c)) of the extremum of p' for -1 < c < 0 (0 otherwise).
float generalizedSingularMach(float k, float c);
float generalizedPressureExtremumMach(float k, float c);

// c within rounding of -1/k (|1 + k c| below a few units of single precision), where the
// relations reduce to their limit (F' = x T', p' = T', Po' = T'^(-1/(k-1))). Within that band
// the roots beside Ms lie closer to it than single precision resolves.
bool generalizedIsSonicSingular(float k, float c);

// Markers of positions without a solution.
inline constexpr float kNoFRatioSolution = -999999.0f;
inline constexpr float kNoGeneralizedSolution = -9999.0f;

// Up to three Mach numbers, in ascending order; positions beyond `count` hold the marker.
// count = 0: no solution (the given value is outside the range of the function, or its
// Mach number lies beyond what single precision resolves).
struct GeneralizedSolutions {
  int count = 0;
  std::array<float, 3> M{};
  SolverStatus status = SolverStatus::converged;
  int iterations = 0;
};

// Inverse solvers. Each branch of Mach numbers on which the function is monotone (bounded by
// M = 0, 1, Ms, Mx and infinity) holds one solution when the given value lies strictly
// inside the function's range there; an iteration from a start value finds it and a
// bracketed search on the relation finishes it.
GeneralizedSolutions generalizedMachFromFRatio(float k, const GeneralizedModel& model, float F);
GeneralizedSolutions generalizedMachFromTemperatureRatio(float k, float T);
GeneralizedSolutions generalizedMachFromPressureRatio(float k, const GeneralizedModel& model,
                                                      float p);
GeneralizedSolutions generalizedMachFromStagnationPressureRatio(float k,
                                                                const GeneralizedModel& model,
                                                                float Po);
GeneralizedSolutions generalizedMachFromEntropy(float k, const GeneralizedModel& model, float s);

// Coefficients from the property ratios of a duct: the independent variable F is the first
// of area, stagnation temperature and mass flow that changes (friction alone: C1 = 0,
// C2 = 1). `defined` is false when nothing changes (all three ratios 1 and 4fL/D = 0), and
// `valid` false when a ratio is zero, negative or not finite (its logarithm has no value) or
// a coefficient leaves single precision.
struct PropertyRatioCoefficients {
  float C1 = 0.0f;
  float C2 = 0.0f;
  bool defined = true;
  bool valid = true;
};
PropertyRatioCoefficients generalizedCoefficientsFromRatios(float areaRatio,
                                                            float stagnationTemperatureRatio,
                                                            float massFlowRatio, float y,
                                                            float frictionParameter);

}  // namespace ventaro
