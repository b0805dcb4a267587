#pragma once

// One-dimensional flow simulator: steady flow of a perfect gas marched through a duct, from
// section 1 (x = 0) to section 2 (x = L) or back, under four imposed changes acting together:
// flow area A, stagnation temperature To (heat transfer), wall friction, and mass injection w
// whose injected axial velocity is y times the flow velocity.
//
// Each step integrates the influence coefficients of generalized one-dimensional flow
// (dM^2/M^2, dT/T, dp/p and dPo/Po against dA/A, dTo/To, 4f dx/D and dw/w) over the step, with
// the logarithms of the step ratios of the imposed changes and with every coefficient taken at
// the mean Mach number of the step, found by fixed-point iteration. The march cannot pass
// through M = 1, where every coefficient is infinite.
//
// Everything here is pure and in single precision. The march hands each station to a sink as
// it is reached and keeps nothing else, so its memory does not depend on the number of steps.

#include <cstdint>
#include <functional>

namespace ventaro {

// The shape of one imposed change Q(x): a polynomial in X = x/L with a constant step factor.
// A step from X to X' multiplies Q by r = (1 + b X' + c X'^2) / (1 + b X + c X^2) + g.
struct ChangeModel {
  float b = 0.0f;
  float c = 0.0f;
  float g = 0.0f;
};

// "N": no change.
ChangeModel noChange();
// "C": Q multiplied by the same ratio R2^(1/n) at each of n steps, reaching Q2/Q1 = R2.
ChangeModel constantRatioChange(float finalRatio, float n);
// "L": Q/Q1 = 1 + (R2 - 1) x/L.
ChangeModel linearChange(float finalRatio);
// "P": the parabola Q/Q1 = 1 + b x/L + c (x/L)^2 through Rx at X0 and R2 at x/L = 1
// (0 < X0 < 1).
ChangeModel parabolicChange(float finalRatio, float ratioAtX0, float X0);

// The polynomial part 1 + b X + c X^2 of a model: Q/Q1 at X for the linear and parabolic
// models.
float changePolynomial(const ChangeModel& model, float X);

// ln r of the step from X to X + dX (dX > 0), where the step factor added to the polynomial
// ratio is `stepFactor` (the model's g for a whole step). Written so that a short step keeps
// its small logarithm to full precision. NaN when the step ratio is not positive (a duct whose
// area, stagnation temperature or mass flow would vanish).
float changeStepLog(const ChangeModel& model, float X, float dX, float stepFactor);

// Whether the polynomial part stays positive over the whole duct, 0 <= X <= 1.
bool changeStaysPositive(const ChangeModel& model);

enum class MarchDirection { downstream, upstream };

// One run of the simulator. The friction entry fLD = f L / D is relative to the hydraulic
// diameter at the starting end of the march (D1 downstream, D2 upstream).
struct DuctSetup {
  MarchDirection direction = MarchDirection::downstream;
  float k = 1.4f;
  float startMach = 0.5f;  // M1 downstream, M2 upstream
  float n = 10.0f;         // number of increments of x/L, 1 <= n <= kMaxIncrements
  ChangeModel area;
  ChangeModel stagnationTemperature;
  ChangeModel injection;
  float fLD = 0.0f;  // not negative
  float y = 0.0f;    // injected axial velocity over flow velocity
};

// The largest number of increments a run takes: far more than a result shown to five figures
// needs, and few enough that a run always ends in reasonable time.
inline constexpr float kMaxIncrements = 1000000.0f;

// One row of the table: the state at x/L, the ratios to their values at the starting end, and
// the local friction parameter f dx / D (times 100).
struct DuctStation {
  float x = 0.0f;
  float M = 0.0f;
  float temperatureRatio = 1.0f;            // T/T1 (T/T2 upstream)
  float pressureRatio = 1.0f;               // p/p1
  float stagnationPressureRatio = 1.0f;     // Po/Po1
  float areaRatio = 1.0f;                   // A/A1
  float stagnationTemperatureRatio = 1.0f;  // To/To1
  float massFlowRatio = 1.0f;               // w/w1
  float frictionParameter100 = 0.0f;        // 100 f dx / D
};

// How a march ended. Every status after `stoppedBySink` is a run that did not converge.
enum class MarchStatus {
  completed,
  stoppedBySink,        // the sink asked to stop (the user ended the run)
  invalidSetup,         // k, M, n, fL/D or y outside what a run can take
  iterationCapReached,  // more than 1000 passes in one step
  machAboveLimit,       // an estimate above 20
  machBelowLimit,       // an estimate below .001 (a negative M^2 is taken as 0)
  noFiniteStep,         // a coefficient without a finite value (mean Mach number exactly 1)
  sonicPointReached,    // the step would pass M = 1 (beyond the choking length)
  invalidChange,        // a step ratio that is not positive
};

// The run ends with "Did not Converge".
constexpr bool marchDidNotConverge(MarchStatus status) {
  return status != MarchStatus::completed && status != MarchStatus::stoppedBySink;
}

struct MarchOutcome {
  MarchStatus status = MarchStatus::completed;
  std::int64_t stations = 0;  // rows handed to the sink
  DuctStation last;           // the last of them
};

// Receives each station as it is reached; returns false to end the run.
using DuctStationSink = std::function<bool(const DuctStation&)>;

// The number of rows of a run with n increments: x/L = 0, 1/n, 2/n, ... up to 1 (a fractional
// n ends before 1). 0 when n is outside 1 <= n <= kMaxIncrements.
std::int64_t ductStationCount(float n);

// Whether a setup can be marched at all (see DuctSetup); `marchDuct` refuses any other.
bool ductSetupIsValid(const DuctSetup& setup);

// Marches the duct and hands every station to `sink`, the starting end first (all ratios 1).
MarchOutcome marchDuct(const DuctSetup& setup, const DuctStationSink& sink);

}  // namespace ventaro
