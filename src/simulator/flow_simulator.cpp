#include "simulator/flow_simulator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ventaro {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The iteration on the mean Mach number of a step: it stops when two successive estimates
// differ by less than this, and gives up after this many passes or when an estimate leaves
// the range of Mach numbers the scheme can follow.
constexpr float kStepTolerance = 0.00001f;
constexpr int kPassCap = 1000;
constexpr float kHighestMach = 20.0f;
constexpr float kLowestMach = 0.001f;

// A step is far enough from M = 1 when its change of M^2 is at most this fraction of the
// distance of M^2 from 1 at either end; other steps are checked by sub-steps.
constexpr float kSonicMargin = 0.25f;
// Limits of that check: the shortest sub-step (as a fraction of the step) and the number of
// sub-steps one step may take before the step is judged to reach M = 1.
constexpr float kShortestSubStep = 1.0f / 1073741824.0f;  // 2^-30
constexpr int kSubStepCap = 10000;

// A running sum that carries the rounding error of every addition (Neumaier's variant of
// compensated summation). A march adds up to a million small increments; plain single-
// precision sums would lose them (an increment below half a unit of the sum's last place is
// dropped whole), so the error would grow with the number of steps instead of shrinking.
class CompensatedSum {
 public:
  void add(float x) {
    const float t = sum_ + x;
    if (std::fabs(sum_) >= std::fabs(x)) {
      carry_ += (sum_ - t) + x;
    } else {
      carry_ += (x - t) + sum_;
    }
    sum_ = t;
  }
  float value() const { return sum_ + carry_; }

 private:
  float sum_ = 0.0f;
  float carry_ = 0.0f;
};

// The logarithms of the step ratios of the three imposed changes, each as the ratio of the
// downstream value to the upstream one, and the friction parameter f dx / D of the step at the
// step's mean hydraulic diameter.
struct StepChanges {
  float lnA = 0.0f;
  float lnTo = 0.0f;
  float lnW = 0.0f;
  float fdx = 0.0f;
};

// A solved step: the change of M^2, the Mach number at the end, and the changes of ln T, ln p
// and ln Po.
struct StepSolution {
  MarchStatus status = MarchStatus::completed;
  float du = 0.0f;
  float M = 0.0f;
  float dlnT = 0.0f;
  float dlnP = 0.0f;
  float dlnPo = 0.0f;
};

// One step of the march from Mach number Mi (Mi^2 = ui): sign is +1 downstream and -1
// upstream, where every change term is reversed.
//
// The end state solves M^2 = Mi^2 + sum of (coefficient at the mean Mach number) x (change),
// which is found by fixed-point iteration on the estimate Me of the end Mach number, starting
// from Me = Mi. Every step makes at least two passes, so its coefficients are always taken at
// the mean of its two ends and never only at its start (which would make the scheme first
// order once a whole step changes M by less than the tolerance); the result is the last
// estimate, never the one before it (keeping the earlier one drops every step whose whole
// change is below the tolerance, and the Mach number freezes as the steps get small).
StepSolution solveStep(float k, float y, float sign, float Mi, float ui, const StepChanges& c) {
  StepSolution s;
  float Me = Mi;
  float m = 0.0f;    // mean Mach number squared
  float psi = 0.0f;  // 1 + (k-1)/2 m
  float D = 0.0f;    // 1 - m
  int passes = 0;    // passes that left the step unsettled
  for (int pass = 1;; ++pass) {
    const float Mbar = (Mi + Me) / 2.0f;
    m = Mbar * Mbar;
    psi = 1.0f + (k - 1.0f) / 2.0f * m;
    D = 1.0f - m;
    // Influence coefficients of dM^2 (already multiplied by M^2) against each change.
    const float areaTerm = c.lnA * (-2.0f * psi * m / D);
    const float heatTerm = c.lnTo * ((1.0f + k * m) * psi * m / D);
    const float injectionTerm =
        c.lnW * (2.0f * (1.0f + k * m) * psi * m / D - 2.0f * y * k * m * m * psi / D);
    const float frictionTerm = 4.0f * (k * m * m * psi / D) * c.fdx;
    const float du = sign * (areaTerm + heatTerm + injectionTerm + frictionTerm);
    // A mean Mach number of exactly 1 (or an overflowing term) has no finite coefficient.
    if (!std::isfinite(du)) {
      s.status = MarchStatus::noFiniteStep;
      return s;
    }
    // A negative M^2 is taken as 0, which then ends the run below.
    const float S = std::max(ui + du, 0.0f);
    const float Mnew = std::sqrt(S);
    const bool settled = std::fabs(Me - Mnew) < kStepTolerance;
    if (settled && pass >= 2) {
      // The change of M^2 as computed, not S - ui, which would round it to the last place of
      // M^2 (unless it was cut at M = 0).
      s.du = ui + du < 0.0f ? -ui : du;
      s.M = Mnew;
      break;
    }
    if (!settled) {
      // An estimate that leaves the step unsettled counts as a pass and must stay within the
      // Mach numbers the scheme can follow.
      if (++passes > kPassCap) {
        s.status = MarchStatus::iterationCapReached;
        return s;
      }
      if (Mnew > kHighestMach) {
        s.status = MarchStatus::machAboveLimit;
        return s;
      }
      if (Mnew < kLowestMach) {
        s.status = MarchStatus::machBelowLimit;
        return s;
      }
    }
    Me = Mnew;
  }
  // The static and stagnation properties change with the coefficients of the last pass.
  const float km = k * m;
  s.dlnT = sign * (c.lnA * (k - 1.0f) * m / D + c.lnTo * (1.0f - km) * psi / D +
                   c.lnW * (-(k - 1.0f) * m * (1.0f + km) / D + y * k * (k - 1.0f) * m * m / D) -
                   2.0f * k * (k - 1.0f) * m * m / D * c.fdx);
  s.dlnP = sign * (c.lnA * km / D - c.lnTo * km * psi / D +
                   c.lnW * (-2.0f * km * psi / D + y * km * (1.0f + (k - 1.0f) * m) / D) -
                   2.0f * km * (1.0f + (k - 1.0f) * m) / D * c.fdx);
  s.dlnPo = sign * (-c.lnTo * km / 2.0f + c.lnW * (-km + y * km) - 2.0f * km * c.fdx);
  return s;
}

// M^2 moved from ui to ue without coming near 1: both ends on the same side, and the change
// small against the distance from 1 at either end.
bool farFromSonic(float ui, float ue) {
  const float di = 1.0f - ui;
  const float de = 1.0f - ue;
  if (!(di * de > 0.0f)) return false;
  return std::fabs(ue - ui) <= kSonicMargin * std::min(std::fabs(di), std::fabs(de));
}

// The imposed changes and the friction entry, shared by the steps of one run.
struct DuctModels {
  const DuctSetup& setup;
  float sign;
  float fdx0;  // f dx / D at the starting end: fL/D over n
  // 100 f dx / D at the starting end, the table's friction column. Scaled before it is divided,
  // so that a friction entry near the bottom of single precision keeps its digits (fL/D over n
  // may fall below the smallest normal single, where a float holds only a few).
  float fdx0Percent;
};

float hundredTimesQuotient(float fLD, float n) {
  const float scaled = 100.0f * fLD;
  return std::isfinite(scaled) ? scaled / n : 100.0f * (fLD / n);
}

// The logarithms of the step ratios over [X, X + dX], a fraction `fraction` of a whole step.
// The polynomial part follows the positions; the constant step factor g of a whole step is
// spread evenly, (1 + g)^fraction.
bool subStepLogs(const DuctModels& d, float X, float dX, float fraction, StepChanges& c) {
  const auto factor = [fraction](const ChangeModel& model) {
    return fraction == 1.0f ? model.g : std::expm1(fraction * std::log1p(model.g));
  };
  c.lnA = changeStepLog(d.setup.area, X, dX, factor(d.setup.area));
  c.lnTo =
      changeStepLog(d.setup.stagnationTemperature, X, dX, factor(d.setup.stagnationTemperature));
  c.lnW = changeStepLog(d.setup.injection, X, dX, factor(d.setup.injection));
  return std::isfinite(c.lnA) && std::isfinite(c.lnTo) && std::isfinite(c.lnW);
}

// f dx / D of a step of the given fraction, at the hydraulic diameter of the step's middle.
// D grows with the square root of A, and the mean is taken as the geometric one, consistent
// with the logarithmic steps: ln A at the middle is ln A at the start plus half the step's.
float midStepFriction(const DuctModels& d, float fraction, float lnAStart, float lnrA) {
  if (d.fdx0 == 0.0f) return 0.0f;
  return fraction * d.fdx0 * std::exp(-0.5f * (lnAStart + 0.5f * d.sign * lnrA));
}

// A step whose change of M^2 is large against its distance from M = 1 may have jumped over the
// sonic point: beyond the choking length a coarse step can still land on a state on the far
// side of the singular coefficients. Marching the same step again in sub-steps short enough to
// stay clear of M = 1 (halved whenever one is not, lengthened again after each success)
// settles it: the step is sound when the sub-steps reach its end; if they close in on M = 1
// without reaching it, the flow chokes inside the step.
bool subStepsAvoidSonic(const DuctModels& d, float Xa, float dX, float Mi, float ui,
                        float lnAStart) {
  const DuctSetup& s = d.setup;
  const bool downstream = s.direction == MarchDirection::downstream;
  float t = 0.0f;  // fraction of the step already marched
  float h = 0.5f;
  float M = Mi;
  float u = ui;
  float lnA = lnAStart;
  for (int count = 0; t < 1.0f; ++count) {
    if (count >= kSubStepCap || h < kShortestSubStep) return false;
    const float hh = std::min(h, 1.0f - t);
    // The sub-step's interval of x/L, lower end first; upstream runs start at the step's
    // downstream end.
    const float X = downstream ? Xa + t * dX : Xa + (1.0f - t - hh) * dX;
    StepChanges c;
    if (!subStepLogs(d, X, hh * dX, hh, c)) return false;
    c.fdx = midStepFriction(d, hh, lnA, c.lnA);
    const StepSolution step = solveStep(s.k, s.y, d.sign, M, u, c);
    const float ue = u + step.du;
    if (step.status != MarchStatus::completed || !farFromSonic(u, ue)) {
      h /= 2.0f;
      continue;
    }
    M = step.M;
    u = ue;
    lnA += d.sign * c.lnA;
    t += hh;
    h = std::min(2.0f * h, 0.5f);
  }
  return true;
}

bool finiteStation(const DuctStation& s) {
  return std::isfinite(s.x) && std::isfinite(s.M) && std::isfinite(s.temperatureRatio) &&
         std::isfinite(s.pressureRatio) && std::isfinite(s.stagnationPressureRatio) &&
         std::isfinite(s.areaRatio) && std::isfinite(s.stagnationTemperatureRatio) &&
         std::isfinite(s.massFlowRatio) && std::isfinite(s.frictionParameter100);
}

bool finiteModel(const ChangeModel& model) {
  return std::isfinite(model.b) && std::isfinite(model.c) && std::isfinite(model.g) &&
         model.g > -1.0f;
}

}  // namespace

ChangeModel noChange() {
  return {};
}

ChangeModel constantRatioChange(float finalRatio, float n) {
  // g = R2^(1/n) - 1 written as expm1(ln R2 / n): for many steps g is tiny, and forming
  // 1 + g first would round away most of its digits, so that n steps no longer reach R2.
  // A ratio that is not positive has no logarithm and gives NaN (refused by the march).
  if (!(finalRatio > 0.0f)) return {0.0f, 0.0f, kNaN};
  return {0.0f, 0.0f, std::expm1(std::log(finalRatio) / n)};
}

ChangeModel linearChange(float finalRatio) {
  return {finalRatio - 1.0f, 0.0f, 0.0f};
}

ChangeModel parabolicChange(float finalRatio, float ratioAtX0, float X0) {
  const float r2 = finalRatio - 1.0f;
  const float rx = ratioAtX0 - 1.0f;
  const float b = (X0 * X0 * r2 - rx) / (X0 * (X0 - 1.0f));
  const float c = (X0 * r2 - rx) / (X0 * (1.0f - X0));
  return {b, c, 0.0f};
}

float changePolynomial(const ChangeModel& model, float X) {
  return 1.0f + X * (model.b + model.c * X);
}

float changeStepLog(const ChangeModel& model, float X, float dX, float stepFactor) {
  const float P = changePolynomial(model, X);
  // P(X + dX) - P(X), formed from dX itself so that a short step keeps its digits.
  const float dP = dX * (model.b + model.c * (2.0f * X + dX));
  const float rMinus1 = dP / P + stepFactor;
  if (!(P > 0.0f) || !(P + dP > 0.0f) || !(rMinus1 > -1.0f) || !std::isfinite(rMinus1)) {
    return kNaN;
  }
  return std::log1p(rMinus1);
}

bool changeStaysPositive(const ChangeModel& model) {
  if (!(changePolynomial(model, 0.0f) > 0.0f) || !(changePolynomial(model, 1.0f) > 0.0f)) {
    return false;
  }
  // A parabola has its extreme at X = -b/(2c); only a minimum inside the duct matters.
  if (model.c > 0.0f) {
    const float Xmin = -model.b / (2.0f * model.c);
    if (Xmin > 0.0f && Xmin < 1.0f && !(changePolynomial(model, Xmin) > 0.0f)) return false;
  }
  return true;
}

std::int64_t ductStationCount(float n) {
  if (!(n >= 1.0f && n <= kMaxIncrements)) return 0;
  // Rows at X = (i - 1)/n for i = 1, 2, ... while i <= n + 1: floor(n) + 1 of them.
  return static_cast<std::int64_t>(std::floor(n)) + 1;
}

bool ductSetupIsValid(const DuctSetup& s) {
  return std::isfinite(s.k) && s.k > 1.0f && std::isfinite(s.startMach) && s.startMach > 0.0f &&
         ductStationCount(s.n) > 0 && std::isfinite(s.fLD) && s.fLD >= 0.0f && std::isfinite(s.y) &&
         finiteModel(s.area) && finiteModel(s.stagnationTemperature) && finiteModel(s.injection);
}

MarchOutcome marchDuct(const DuctSetup& setup, const DuctStationSink& sink) {
  MarchOutcome out;
  if (!ductSetupIsValid(setup)) {
    out.status = MarchStatus::invalidSetup;
    return out;
  }
  // A duct whose area, stagnation temperature or mass flow would vanish somewhere cannot be
  // marched (a coarse step could jump over the place).
  if (!changeStaysPositive(setup.area) || !changeStaysPositive(setup.stagnationTemperature) ||
      !changeStaysPositive(setup.injection)) {
    out.status = MarchStatus::invalidChange;
    return out;
  }
  const bool downstream = setup.direction == MarchDirection::downstream;
  const float n = setup.n;
  const DuctModels d{setup, downstream ? 1.0f : -1.0f, setup.fLD / n,
                     hundredTimesQuotient(setup.fLD, n)};
  const float k = setup.k;
  const std::int64_t stations = ductStationCount(n);

  // The state is carried as sums of increments from the starting end, each compensated:
  // M^2 - M0^2, and the logarithms of the six ratios. M0^2 is kept as an exact pair of floats.
  const float M0 = setup.startMach;
  const float M0Squared = M0 * M0;
  const float M0SquaredLow = std::fma(M0, M0, -M0Squared);
  CompensatedSum du;
  CompensatedSum lnA;
  CompensatedSum lnTo;
  CompensatedSum lnW;
  CompensatedSum lnT;
  CompensatedSum lnP;
  CompensatedSum lnPo;
  float M = M0;

  DuctStation station;
  station.x = downstream ? 0.0f : 1.0f;
  station.M = M0;
  station.frictionParameter100 = d.fdx0Percent;
  const auto emit = [&](const DuctStation& row) {
    ++out.stations;
    out.last = row;
    return !sink || sink(row);
  };
  if (!emit(station)) {
    out.status = MarchStatus::stoppedBySink;
    return out;
  }

  for (std::int64_t i = 2; i <= stations; ++i) {
    // Positions from the row number, never by repeated addition, so x/L = 1 is met exactly.
    const float along = static_cast<float>(i - 1) / n;
    const float before = static_cast<float>(i - 2) / n;
    const float Xnew = downstream ? along : 1.0f - along;
    const float Xold = downstream ? before : 1.0f - before;
    const float Xa = std::min(Xnew, Xold);
    const float dX = std::max(Xnew, Xold) - Xa;

    StepChanges c;
    if (!subStepLogs(d, Xa, dX, 1.0f, c)) {
      out.status = MarchStatus::invalidChange;
      return out;
    }
    const float lnAStart = lnA.value();
    c.fdx = midStepFriction(d, 1.0f, lnAStart, c.lnA);

    const float ui = M0Squared + (M0SquaredLow + du.value());
    const StepSolution step = solveStep(k, setup.y, d.sign, M, ui, c);
    if (step.status != MarchStatus::completed) {
      out.status = step.status;
      return out;
    }
    // The march cannot pass through M = 1; a step that lands on the other side, or that may
    // have jumped over the sonic point, ends the run.
    const float ue = ui + step.du;
    if (!((1.0f - ui) * (1.0f - ue) > 0.0f) ||
        (!farFromSonic(ui, ue) && !subStepsAvoidSonic(d, Xa, dX, M, ui, lnAStart))) {
      out.status = MarchStatus::sonicPointReached;
      return out;
    }

    du.add(step.du);
    lnA.add(d.sign * c.lnA);
    lnTo.add(d.sign * c.lnTo);
    lnW.add(d.sign * c.lnW);
    lnT.add(step.dlnT);
    lnP.add(step.dlnP);
    lnPo.add(step.dlnPo);

    // M from M0 and the summed change of M^2: M - M0 = (M^2 - M0^2) / (M + M0).
    const float rise = M0SquaredLow + du.value();
    M = M0 + rise / (M0 + std::sqrt(std::max(M0Squared + rise, 0.0f)));

    const float lnAValue = lnA.value();
    station.x = Xnew;
    station.M = M;
    station.temperatureRatio = std::exp(lnT.value());
    station.pressureRatio = std::exp(lnP.value());
    station.stagnationPressureRatio = std::exp(lnPo.value());
    station.areaRatio = std::exp(lnAValue);
    station.stagnationTemperatureRatio = std::exp(lnTo.value());
    station.massFlowRatio = std::exp(lnW.value());
    // The local f dx / D: dx is fixed and D grows with the square root of A.
    station.frictionParameter100 = d.fdx0Percent * std::exp(-0.5f * lnAValue);
    if (!finiteStation(station)) {
      out.status = MarchStatus::noFiniteStep;
      return out;
    }
    if (!emit(station)) {
      out.status = MarchStatus::stoppedBySink;
      return out;
    }
  }
  out.status = MarchStatus::completed;
  return out;
}

}  // namespace ventaro
