#include "flow1d/generalized_flow.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "flow1d/branch_root.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/log_forms.hpp"
#include "flow1d/mass_injection.hpp"

// How the relations are evaluated. With x = M^2, b = kc, psi = 1 + (k-1)/2 x and
// T' = (k+1)/(2 psi), the relations are built on
//   G = [ |(1 + bx)/(1 + b)|^(2(b+1)) T'^(k+1) ]^(1/(k-1-2b)),
// F' = xG, p' = sqrt(T'G), Po' = T'^(-(k+1)/(2(k-1))) sqrt(G), s' = k ln T' - (k-1) ln p'.
// The absolute values keep G real beyond Ms, where 1 + bx < 0.
//
// Written as it stands, ln G is a difference of two logarithms divided by k - 1 - 2b, and
// both vanish together at b = (k-1)/2 (0/0), so a band of c around (k-1)/(2k) keeps few
// digits. With alpha = (k-1)/2 the numerator is u(b)v(b) - u(alpha)v(alpha) for
// u = 2(b+1), v = ln|(1+bx)/(1+b)|, and the identity
//   (1 + bx)(1 + alpha) = (1 + b)(1 + alpha x)(1 + z),  z = (b - alpha)/(1 + b) * e/psi,
// with e = x - 1, turns the divided difference into
//   ln G = ln T' - T1,   T1 = log|1 + z| / ((b - alpha)/(1 + b)) = (log|1 + z|/z) e/psi,
// which has no 0/0 anywhere: at b = alpha, z = 0 and T1 = e/psi (the limit form). So
//   ln F' = ln(x T') - T1,  ln p' = ln T' - T1/2,  ln Po' = -ln T'/(k-1) - T1/2,
//   s' = -(k-1) ln Po'.
// Near M = 1 every function tends to 1 with a vanishing first derivative (F', Po', s'), and
// their logarithms are formed from the parts beyond first order (log1pMinusX) so that the
// small differences from 1 keep their relative precision.
//
// The derivatives d/dx of ln F', ln p' and ln Po' are
//   (1 - x)/(psi (1+bx) x),  -(k + b + (k-1)bx)/(2 psi (1+bx)),  b(x - 1)/(2 psi (1+bx)),
// so each function is monotone between consecutive points of M = 0, 1, Ms (the pole or zero
// of G) and, for p', Mx (where k + b + (k-1)bx = 0), and infinity: the count of solutions is
// the number of those branches whose range holds the given value, and each branch holds at
// most one.

namespace ventaro {

namespace {

using logforms::kLargeX;
using logforms::log1pMinusX;
using logforms::log1pMinusXOverX;
using logforms::MachPieces;
using logforms::machPieces;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kLargestMach = std::numeric_limits<float>::max();

// Within this distance of M^2 = 1 the second-order forms are used.
constexpr float kNearSonic = 0.5f;

// |1 + kc| at or below this is c = -1/k (two units of single precision at 1).
constexpr float kSonicSingularBand = 2.5e-7f;

enum class Regime {
  positive,    // c > 0
  isentropic,  // c = 0
  between,     // -1/k < c < 0: Ms > 1, G -> 0 at Ms
  sonic,       // c = -1/k: Ms = 1, the limit relations
  below,       // c < -1/k: Ms < 1, G -> infinity at Ms
};

// What the relations need from k and c.
struct Shape {
  float k = 1.4f;
  float alpha = 0.2f;  // (k-1)/2
  float gamma = 0.0f;  // (k-1)/(k+1)
  float b = 0.0f;      // kc
  float onePlusB = 1.0f;
  float ratio = 0.0f;  // (b - alpha)/(1 + b)
  Regime regime = Regime::isentropic;
  float Ms = 0.0f;  // singular Mach number (0 when c >= 0)
};

// Beyond this size c changes no function by a part in 1e30 (they tend to limits as c grows
// without bound), while kc would leave single precision near 3e38.
constexpr float kLargestRatio = 1e30f;

Shape makeShape(float k, float c) {
  c = std::clamp(c, -kLargestRatio, kLargestRatio);
  Shape s;
  s.k = k;
  s.alpha = (k - 1.0f) / 2.0f;
  s.gamma = (k - 1.0f) / (k + 1.0f);
  s.b = k * c;
  s.onePlusB = std::fma(k, c, 1.0f);
  if (c == 0.0f) {
    s.regime = Regime::isentropic;
  } else if (c > 0.0f) {
    s.regime = Regime::positive;
  } else if (std::fabs(s.onePlusB) <= kSonicSingularBand) {
    s.regime = Regime::sonic;
    s.Ms = 1.0f;
  } else {
    s.regime = s.onePlusB > 0.0f ? Regime::between : Regime::below;
    // 1/sqrt(-b) rather than sqrt(-1/b): the quotient overflows for the smallest c.
    s.Ms = 1.0f / std::sqrt(-s.b);
  }
  if (s.regime != Regime::sonic) s.ratio = (s.b - s.alpha) / s.onePlusB;
  return s;
}

// The logarithms of a state's functions.
struct Logs {
  float F = 0.0f;   // ln F'
  float T = 0.0f;   // ln T'
  float p = 0.0f;   // ln p'
  float Po = 0.0f;  // ln Po'
  float s = 0.0f;   // s'
};

// log|1 + z| with 1 + z = (1 + alpha)/(1 + b) * (1 + bx)/psi, formed from the product so that
// it keeps its digits near Ms, where 1 + bx -> 0 (the form 1 + z would cancel).
float logAbsOnePlusZ(const Shape& s, const MachPieces& p) {
  float overPsi = 0.0f;  // (1 + bx)/psi
  if (p.x <= kLargeX) {
    overPsi = std::fma(s.b, p.x, 1.0f) / (1.0f + s.alpha * p.x);
  } else {
    overPsi = (p.invx + s.b) / (p.invx + s.alpha);
  }
  return std::log(std::fabs(overPsi)) + std::log((1.0f + s.alpha) / std::fabs(s.onePlusB));
}

Logs generalizedLogs(const Shape& s, float M) {
  const MachPieces p = machPieces(s.k, M);
  Logs l;
  l.T = p.lnT;
  if (s.regime == Regime::sonic) {
    // The limit b -> -1: G = T', so F' = x T', p' = T', Po' = T'^(-1/(k-1)).
    l.F = p.lnxT;
    l.p = p.lnT;
    l.Po = -p.lnT / (s.k - 1.0f);
    l.s = p.lnT;
    return l;
  }
  const float z = s.ratio * p.w;
  const bool small = std::fabs(z) <= 0.5f;
  // T1 = (log|1 + z|/z) e/psi, and lambda = (log|1 + z| - z)/z = log|1 + z|/z - 1.
  float T1 = 0.0f;
  float lambda = 0.0f;
  if (small) {
    lambda = log1pMinusXOverX(z);
    T1 = (1.0f + lambda) * p.w;
  } else {
    const float logOnePlusZ = logAbsOnePlusZ(s, p);
    T1 = logOnePlusZ / s.ratio;
    lambda = (logOnePlusZ - z) / z;
  }
  l.p = p.lnT - 0.5f * T1;
  if (std::fabs(p.e) < kNearSonic) {
    const float e = p.e;
    const float ge = s.gamma * e;
    const float onePlusGe = 1.0f + ge;
    const float kp1 = s.k + 1.0f;
    l.F = log1pMinusX(e) - log1pMinusX(ge) + 2.0f * s.gamma * e * e / (kp1 * onePlusGe) -
          2.0f * e * lambda / (kp1 * onePlusGe);
    l.Po =
        log1pMinusX(ge) / (s.k - 1.0f) + s.gamma * e * e / (kp1 * onePlusGe) - 0.5f * lambda * p.w;
  } else {
    l.F = p.lnxT - T1;
    // Near an isentropic process (small c) ln Po' is of the size of c while its two terms
    // are not. With rho = (b - alpha)/(1 + b), rho0 = -alpha its value at c = 0 and
    // delta = rho - rho0 = b(1 + alpha)/(1 + b), 1 + rho0 e/psi = T' and
    // 1 + rho e/psi = T' (1 + delta e/(1 + alpha)), which gives
    //   ln Po' = -(T1 - T1(c = 0))/2 = -(delta ln T'/alpha + log1p(delta e/(1 + alpha)))/(2 rho),
    // both terms proportional to c.
    const float delta = s.b * (1.0f + s.alpha) / s.onePlusB;
    const float argument = delta * p.e / (1.0f + s.alpha);
    if (std::fabs(delta) <= 0.5f * s.alpha && std::fabs(argument) <= 0.5f) {
      l.Po = -(delta * p.lnT / s.alpha + std::log1p(argument)) / (2.0f * s.ratio);
    } else {
      l.Po = -p.lnT / (s.k - 1.0f) - 0.5f * T1;
    }
  }
  if (s.regime == Regime::isentropic) l.Po = 0.0f;  // exactly, whatever the rounding
  l.s = -(s.k - 1.0f) * l.Po;
  return l;
}

Logs c1ZeroLogs(float k, float M) {
  Logs l;
  if (M == 0.0f) {
    // F' vanishes at rest while p' and Po' grow without bound.
    l.T = std::log((k + 1.0f) / 2.0f);
    l.F = -kInfinity;
    l.p = l.Po = kInfinity;
    l.s = -kInfinity;
    return l;
  }
  const MachPieces p = machPieces(k, M);
  l.T = p.lnT;
  // ln F' = -(1 - x)/(kx) + (k+1)/(2k) ln((2 + (k-1)x)/((k+1)x)).
  const float eOverX = p.x <= kLargeX ? p.e * p.invx : 1.0f - p.invx;
  l.F = eOverX / k - (k + 1.0f) / (2.0f * k) * p.lnxT;
  l.p = 0.5f * (p.lnT - p.lnx);
  // s' = (k-1)/2 ln x + (k+1)/2 ln T'; the linear parts cancel at M = 1 (its maximum, 0).
  if (std::fabs(p.e) < kNearSonic) {
    const float gamma = (k - 1.0f) / (k + 1.0f);
    l.s = 0.5f * (k - 1.0f) * log1pMinusX(p.e) - 0.5f * (k + 1.0f) * log1pMinusX(gamma * p.e);
  } else {
    // (k-1)/2 ln x + (k+1)/2 (ln(x T') - ln x): no infinity minus infinity as M grows.
    l.s = -p.lnx + 0.5f * (k + 1.0f) * p.lnxT;
  }
  l.Po = -l.s / (k - 1.0f);
  return l;
}

float temperatureRatio(float k, float M) {
  const float x = M * M;
  if (x <= kLargeX) return (k + 1.0f) / (2.0f + (k - 1.0f) * x);
  const float invx = (1.0f / M) / M;
  return (k + 1.0f) * invx / (2.0f * invx + (k - 1.0f));
}

float clampHuge(float value) {
  if (std::isinf(value)) return std::copysign(kInfiniteAreaRatio, value);
  return value;
}

GeneralizedFunctions functionsFromLogs(float k, float M, const Logs& l) {
  GeneralizedFunctions f;
  f.fRatio = logforms::expOrHuge(l.F, kInfiniteAreaRatio);
  f.temperatureRatio = temperatureRatio(k, M);
  f.pressureRatio = logforms::expOrHuge(l.p, kInfiniteAreaRatio);
  f.stagnationPressureRatio = logforms::expOrHuge(l.Po, kInfiniteAreaRatio);
  f.entropy = clampHuge(l.s);
  return f;
}

// ---- The inverse solvers ----

enum class Quantity { fRatio, pressure, stagnationPressure };

float logOf(const Logs& l, Quantity q) {
  switch (q) {
    case Quantity::fRatio:
      return l.F;
    case Quantity::pressure:
      return l.p;
    case Quantity::stagnationPressure:
      return l.Po;
  }
  return l.F;
}

// Ends of the monotone branches.
enum class End { zero, one, singular, extremum, infinity };

// Start values of the first-stage iteration, as x = M^2 (see startValue).
enum class Start {
  quarter,                // 0.25
  sixteenHundredths,      // 0.16
  twoAndAQuarter,         // 2.25
  oneAndAHalf,            // 1.5
  four,                   // 4
  one,                    // 1
  oneAnd24,               // 1.024
  given,                  // the given value itself (F' at c = -1/k)
  belowMsFirst,           // 0.9 Ms^2 for F' < 1, otherwise 0.95 Ms^2
  pastMs,                 // 1.05 Ms^2
  beforeMs,               // 0.95 Ms^2
  betweenLast,            // Ms^2 + 0.1 for F' > 1, otherwise 1.05 Ms^2
  pressureFirst,          // 0.25 (p' >= 1), (1 + (Ms-1)(1-p'))^2 (p' above p'(Mx)), (Ms-0.1)^2
  reflectMs,              // (2 Ms - M1)^2, M1 the solution found before
  mxPlusHalf,             // (Mx + 0.5)^2
  mxMinusHundredth,       // (Mx - 0.01)^2
  msMinus5Hundredths,     // (Ms - 0.05)^2
  pressureBelowLast,      // 1/p'^2 (p' <= 1), 1 (p' below p'(Mx)), else (2 Ms - M1)^2
  msPlusQuarter,          // (Ms + 0.25)^2
  halfMsPlusHalf,         // (Ms/2 + 1/2)^2
  stagnationBetweenLast,  // (Ms + 0.25)^2 for Po' > 1, otherwise (2 Ms - M1)^2
  halfMs,                 // (Ms/2)^2
};

// One monotone branch and how its search starts.
struct Branch {
  End from;
  End to;
  Start start;
  bool halfSteps = false;  // the Newton step halved (h = 2)
};

// The case table: for each function and coefficient regime, its branches in the order the
// searches run, with their start values.
constexpr Branch kFPositive[] = {{End::zero, End::one, Start::quarter},
                                 {End::one, End::infinity, Start::twoAndAQuarter}};
constexpr Branch kFSonic[] = {{End::zero, End::infinity, Start::given}};
constexpr Branch kFBelow[] = {{End::zero, End::singular, Start::belowMsFirst},
                              {End::singular, End::one, Start::pastMs},
                              {End::one, End::infinity, Start::oneAndAHalf}};
constexpr Branch kFBetween[] = {{End::zero, End::one, Start::quarter},
                                {End::one, End::singular, Start::beforeMs},
                                {End::singular, End::infinity, Start::betweenLast}};
constexpr Branch kFC1Zero[] = {{End::zero, End::one, Start::quarter},
                               {End::one, End::infinity, Start::four}};
constexpr Branch kPSingle[] = {{End::zero, End::infinity, Start::one}};
constexpr Branch kPBetween[] = {{End::zero, End::singular, Start::pressureFirst},
                                {End::singular, End::extremum, Start::reflectMs},
                                {End::extremum, End::infinity, Start::mxPlusHalf}};
constexpr Branch kPBelow[] = {{End::zero, End::extremum, Start::mxMinusHundredth},
                              {End::extremum, End::singular, Start::msMinus5Hundredths},
                              {End::singular, End::infinity, Start::pressureBelowLast}};
constexpr Branch kPBelowNoExtremum[] = {{End::zero, End::singular, Start::msMinus5Hundredths},
                                        {End::singular, End::infinity, Start::pressureBelowLast}};
constexpr Branch kPoPositive[] = {{End::zero, End::one, Start::sixteenHundredths},
                                  {End::one, End::infinity, Start::four}};
constexpr Branch kPoSonic[] = {{End::zero, End::infinity, Start::msPlusQuarter}};
constexpr Branch kPoBetween[] = {
    {End::zero, End::one, Start::quarter},
    {End::one, End::singular, Start::halfMsPlusHalf, true},
    {End::singular, End::infinity, Start::stagnationBetweenLast, true}};
constexpr Branch kPoBelow[] = {{End::zero, End::singular, Start::halfMs},
                               {End::singular, End::one, Start::reflectMs},
                               {End::one, End::infinity, Start::oneAnd24}};
constexpr Branch kPoC1Zero[] = {{End::zero, End::one, Start::quarter},
                                {End::one, End::infinity, Start::four}};

// Everything one solve needs.
struct Problem {
  float k = 1.4f;
  bool c1Zero = false;
  Shape shape;
  Quantity quantity = Quantity::fRatio;
  float c = 0.0f;
  bool entropyGiven = false;  // s' given: solved as Po' = exp(-s'/(k-1))
  float typed = 0.0f;         // the value typed
  float given = 0.0f;         // the value of F', p' or Po' solved for (for s', the equivalent Po')
  float target = 0.0f;        // its logarithm
  float stepLimit = 0.0f;     // relative limit of a step in x (0: none)
  float Mx = 0.0f;
};

float lnValue(const Problem& problem, float M) {
  const Logs l = problem.c1Zero ? c1ZeroLogs(problem.k, M) : generalizedLogs(problem.shape, M);
  return logOf(l, problem.quantity);
}

float valueAt(const Problem& problem, float M) {
  return std::exp(lnValue(problem, M));
}

// The given quantity at M exactly as the relations (and so the screens) give it, for
// recognising a typed value that is the function's value at an end of a branch.
float typedValueAt(const Problem& problem, float M) {
  const GeneralizedFunctions f = problem.c1Zero ? generalizedRelationsC1Zero(problem.k, M)
                                                : generalizedRelations(problem.k, problem.c, M);
  switch (problem.quantity) {
    case Quantity::fRatio:
      return f.fRatio;
    case Quantity::pressure:
      return f.pressureRatio;
    case Quantity::stagnationPressure:
      return problem.entropyGiven ? f.entropy : f.stagnationPressureRatio;
  }
  return f.fRatio;
}

float endMach(const Problem& problem, End end) {
  switch (end) {
    case End::zero:
      return 0.0f;
    case End::one:
      return 1.0f;
    case End::singular:
      return problem.shape.Ms;
    case End::extremum:
      return problem.Mx;
    case End::infinity:
      return kLargestMach;
  }
  return 0.0f;
}

// The limit of the function's logarithm at an end of a branch.
float endLimit(const Problem& problem, End end) {
  switch (end) {
    case End::zero:
      return lnValue(problem, 0.0f);
    case End::one:
      return 0.0f;
    case End::singular:
      // G vanishes at Ms when c > -1/k and grows without bound when c < -1/k.
      return problem.shape.regime == Regime::between ? -kInfinity : kInfinity;
    case End::extremum:
      return lnValue(problem, problem.Mx);
    case End::infinity:
      return lnValue(problem, kInfinity);
  }
  return 0.0f;
}

// Where M lies against a branch: -1 before its lower end, 0 inside, +1 past its upper end.
// Next to Ms the side is judged by the sign of 1 + bx as computed, the sign the relation
// itself sees (the float nearest Ms may lie on either side).
int sideOf(const Problem& problem, const Branch& branch, float M) {
  const auto beyondMs = [&](bool& exactly) {
    const float x = M * M;
    const float onePlusBx = std::isfinite(x) ? std::fma(problem.shape.b, x, 1.0f) : problem.shape.b;
    exactly = onePlusBx == 0.0f;
    return onePlusBx < 0.0f;
  };
  bool atMs = false;
  switch (branch.from) {
    case End::zero:
      if (!(M >= 0.0f)) return -1;
      break;
    case End::one:
      if (!(M > 1.0f)) return -1;
      break;
    case End::singular:
      if (!beyondMs(atMs) || atMs) return -1;
      break;
    case End::extremum:
      if (!(M > problem.Mx)) return -1;
      break;
    case End::infinity:
      return 1;
  }
  switch (branch.to) {
    case End::zero:
      return 1;
    case End::one:
      if (!(M < 1.0f)) return 1;
      break;
    case End::singular:
      if (beyondMs(atMs) || atMs) return 1;
      break;
    case End::extremum:
      if (!(M < problem.Mx)) return 1;
      break;
    case End::infinity:
      if (!(M <= kLargestMach)) return 1;
      break;
  }
  return 0;
}

bool inside(const Problem& problem, const Branch& branch, float M) {
  return sideOf(problem, branch, M) == 0;
}

float startValue(const Problem& problem, const Branch& branch, float previousRoot) {
  const float Ms = problem.shape.Ms;
  const float Ms2 = Ms * Ms;
  const float Mx = problem.Mx;
  const float g = problem.given;
  const float reflected = std::isnan(previousRoot) ? kNaN : (2.0f * Ms - previousRoot);
  switch (branch.start) {
    case Start::quarter:
      return 0.25f;
    case Start::sixteenHundredths:
      return 0.16f;
    case Start::twoAndAQuarter:
      return 2.25f;
    case Start::oneAndAHalf:
      return 1.5f;
    case Start::four:
      return 4.0f;
    case Start::one:
      return 1.0f;
    case Start::oneAnd24:
      return 1.024f;
    case Start::given:
      return g;
    case Start::belowMsFirst:
      return (g < 1.0f ? 0.9f : 0.95f) * Ms2;
    case Start::pastMs:
      return 1.05f * Ms2;
    case Start::beforeMs:
      return 0.95f * Ms2;
    case Start::betweenLast:
      return g > 1.0f ? Ms2 + 0.1f : 1.05f * Ms2;
    case Start::pressureFirst: {
      if (g >= 1.0f) return 0.25f;
      const float m = 1.0f + (Ms - 1.0f) * (1.0f - g);
      return g > valueAt(problem, Mx) ? m * m : (Ms - 0.1f) * (Ms - 0.1f);
    }
    case Start::reflectMs:
      return reflected * reflected;
    case Start::mxPlusHalf:
      return (Mx + 0.5f) * (Mx + 0.5f);
    case Start::mxMinusHundredth:
      return (Mx - 0.01f) * (Mx - 0.01f);
    case Start::msMinus5Hundredths:
      return (Ms - 0.05f) * (Ms - 0.05f);
    case Start::pressureBelowLast:
      if (g <= 1.0f) return 1.0f / (g * g);
      if (Mx > 0.0f && g < valueAt(problem, Mx)) return 1.0f;
      return reflected * reflected;
    case Start::msPlusQuarter:
      return (Ms + 0.25f) * (Ms + 0.25f);
    case Start::halfMsPlusHalf:
      return (Ms / 2.0f + 0.5f) * (Ms / 2.0f + 0.5f);
    case Start::stagnationBetweenLast:
      return g > 1.0f ? (Ms + 0.25f) * (Ms + 0.25f) : reflected * reflected;
    case Start::halfMs:
      return (Ms / 2.0f) * (Ms / 2.0f);
  }
  return 1.0f;
}

// d ln Q/d ln M, the slope of the first-stage iteration (2x times the derivative in x).
float logSlope(const Problem& problem, float M) {
  const float k = problem.k;
  const MachPieces p = machPieces(k, M);
  const bool large = p.x > kLargeX;
  if (problem.c1Zero) {
    // F': -2 e/(k x psi);  Po': e/psi.
    return problem.quantity == Quantity::fRatio ? -2.0f * p.w * p.invx / k : p.w;
  }
  const Shape& s = problem.shape;
  const float alpha = s.alpha;
  if (s.regime == Regime::sonic) {
    const float overPsi = large ? p.invx / (p.invx + alpha) : 1.0f / (1.0f + alpha * p.x);
    switch (problem.quantity) {
      case Quantity::fRatio:
        return 2.0f * overPsi;  // F' = x T'
      case Quantity::pressure:
        return -2.0f * alpha * p.x * overPsi;
      case Quantity::stagnationPressure:
        return p.x * overPsi;
    }
  }
  // x/(1 + bx) and (in the large-x form) the pieces divided through by x.
  const float xOverU = large ? 1.0f / (p.invx + s.b) : p.x / std::fma(s.b, p.x, 1.0f);
  switch (problem.quantity) {
    case Quantity::fRatio:
      return -2.0f * p.w * xOverU / p.x;
    case Quantity::pressure: {
      const float n =
          large ? (k + s.b) * p.invx + (k - 1.0f) * s.b : (k + s.b + (k - 1.0f) * s.b * p.x) / p.x;
      const float psiOverX = large ? p.invx + alpha : (1.0f + alpha * p.x) / p.x;
      return -n * xOverU / psiOverX;
    }
    case Quantity::stagnationPressure:
      return s.b * p.w * xOverU;
  }
  return 1.0f;
}

// One branch: the search of the case table from its start value (Newton's method in ln M,
// so that a step limit of L x in x is L/2 in ln M and the relative step test is a plain step
// test), then the bracketed finish on the residual over the branch.
std::optional<float> solveBranch(const Problem& problem, const Branch& branch, float start,
                                 int& iterations) {
  // At Ms the bracket reaches a few floats past the float nearest Ms, onto the other side:
  // a root between the last float of the branch and the pole (where the relation rises
  // through the given value closer to Ms than single precision resolves) is then bracketed
  // by the branch's limit there, and found as that last float.
  const float lo = branch.from == End::singular ? problem.shape.Ms * (1.0f - 4e-7f)
                                                : endMach(problem, branch.from);
  const float hi =
      branch.to == End::singular ? problem.shape.Ms * (1.0f + 4e-7f) : endMach(problem, branch.to);
  const float limitLo = endLimit(problem, branch.from);
  const float limitHi = endLimit(problem, branch.to);
  const bool increasing = limitHi > limitLo;
  const auto residual = [&](float M) {
    // Beyond its ends a branch takes the limits there, which keeps the finish's bracket on
    // this branch: it never crosses Ms to the pole or to a root of the next branch.
    const int side = sideOf(problem, branch, M);
    if (side != 0) return (side > 0 ? limitHi : limitLo) - problem.target;
    return lnValue(problem, M) - problem.target;
  };

  float estimate = std::sqrt(std::fmax(start, 0.0f));
  if (!inside(problem, branch, estimate) || !(estimate > 0.0f)) {
    // A start outside its branch (as the table's expressions give for some c) is moved to
    // the middle of the branch.
    estimate = branch.to == End::infinity ? std::fmax(2.0f * lo, lo + 1.0f)
               : lo > 0.0f                ? std::sqrt(lo * hi)
                                          : hi / 2.0f;
  }
  NewtonLimits limits;
  limits.tolerance = 5e-7f;  // a relative step of 1e-6 in x
  limits.maxStep = problem.stepLimit > 0.0f ? problem.stepLimit / 2.0f : 1.0f;
  limits.floor = lo > 0.0f ? std::log(lo) : -kInfinity;
  // The first stage has a budget of 100 passes; with the step limit a far root (F' near the
  // smallest single) is out of its reach, and the finish below finds it from the last estimate.
  limits.cap = 100;
  limits.capIsBudget = true;
  const float h = branch.halfSteps ? 2.0f : 1.0f;
  const MachSolution first = newtonIteration(
      std::log(estimate),
      [&](float u) {
        const float M = std::exp(u);
        return inside(problem, branch, M) ? lnValue(problem, M) - problem.target : kNaN;
      },
      [&](float u) { return h * logSlope(problem, std::exp(u)); }, limits);
  iterations += first.iterations;
  const float firstEstimate = std::exp(first.M);
  const float finishFrom = inside(problem, branch, firstEstimate) ? firstEstimate : estimate;
  const std::optional<float> root = rootOnMonotoneBranch(residual, finishFrom, lo, hi, increasing);
  if (!root || !inside(problem, branch, *root)) return std::nullopt;
  return root;
}

GeneralizedSolutions solveBranches(Problem& problem, std::span<const Branch> branches,
                                   float marker) {
  GeneralizedSolutions result;
  result.M.fill(marker);
  std::array<float, 6> found{};
  int count = 0;
  const auto add = [&](float M) {
    if (count < static_cast<int>(found.size())) found[count++] = M;
  };
  const float t = problem.target;
  float previousRoot = kNaN;
  for (const Branch& branch : branches) {
    float limitFrom = endLimit(problem, branch.from);
    float limitTo = endLimit(problem, branch.to);
    // A given value equal to the function's value at a finite end (as the relation gives it
    // there) has that end for a root: M = 0, Ms or Mx. The branch itself then holds no other.
    bool endHit = false;
    for (End end : {branch.from, branch.to}) {
      if (end == End::infinity || end == End::one) continue;
      const float limit = endLimit(problem, end);
      const bool zeroValue = problem.given == 0.0f && limit == -kInfinity;
      const bool equalValue = std::isfinite(limit) && end != End::singular &&
                              problem.typed == typedValueAt(problem, endMach(problem, end));
      if (zeroValue || equalValue) {
        add(endMach(problem, end));
        endHit = true;
      }
    }
    if (endHit) continue;
    const float lower = std::fmin(limitFrom, limitTo);
    const float upper = std::fmax(limitFrom, limitTo);
    if (!(t > lower && t < upper)) continue;
    const float start = startValue(problem, branch, previousRoot);
    const std::optional<float> root = solveBranch(problem, branch, start, result.iterations);
    if (root) {
      add(*root);
      previousRoot = *root;
    }
  }
  // M = 1 is a root of its own where it ends two branches (the extremum of F', Po', s').
  if (problem.typed == typedValueAt(problem, 1.0f)) {
    for (const Branch& branch : branches) {
      if (branch.from == End::one || branch.to == End::one) {
        add(1.0f);
        break;
      }
    }
  }
  // Ascending order; a root met twice (M = 1, 0 or Ms, at an end two branches share) is
  // shown once. Roots of different branches are never merged: on either side of Ms they may
  // differ by a single unit of the last place.
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && found[j] < found[j - 1]; --j) std::swap(found[j], found[j - 1]);
  }
  int unique = 0;
  for (int i = 0; i < count; ++i) {
    if (unique > 0 && found[i] == found[unique - 1]) continue;
    found[unique++] = found[i];
  }
  result.count = std::min(unique, 3);
  for (int i = 0; i < result.count; ++i) result.M[i] = found[i];
  result.status = result.count > 0 ? SolverStatus::converged : SolverStatus::noSolution;
  return result;
}

Problem makeProblem(float k, const GeneralizedModel& model, Quantity quantity) {
  Problem problem;
  problem.k = k;
  problem.c1Zero = model.c1Zero;
  problem.quantity = quantity;
  problem.c = model.c;
  if (!model.c1Zero) {
    problem.shape = makeShape(k, model.c);
    problem.Mx = generalizedPressureExtremumMach(k, model.c);
  }
  return problem;
}

GeneralizedSolutions noSolutions(float marker) {
  GeneralizedSolutions result;
  result.M.fill(marker);
  result.status = SolverStatus::noSolution;
  return result;
}

// ln of a given ratio; log1p keeps the digits of a value near 1 (the roots there are set by
// its difference from 1).
float lnGiven(float value) {
  return std::fabs(value - 1.0f) < 0.5f ? std::log1p(value - 1.0f) : std::log(value);
}

std::span<const Branch> stagnationBranches(const Problem& problem) {
  if (problem.c1Zero) return kPoC1Zero;
  switch (problem.shape.regime) {
    case Regime::positive:
    case Regime::isentropic:
      return kPoPositive;
    case Regime::sonic:
      return kPoSonic;
    case Regime::between:
      return kPoBetween;
    case Regime::below:
      return kPoBelow;
  }
  return kPoPositive;
}

}  // namespace

GeneralizedFunctions generalizedRelations(float k, float c, float M) {
  return functionsFromLogs(k, M, generalizedLogs(makeShape(k, c), M));
}

GeneralizedFunctions generalizedRelationsC1Zero(float k, float M) {
  if (M == 0.0f) {
    GeneralizedFunctions f;
    f.fRatio = 0.0f;
    f.temperatureRatio = (k + 1.0f) / 2.0f;
    f.pressureRatio = kGeneralizedUnbounded;
    f.stagnationPressureRatio = kGeneralizedUnbounded;
    f.entropy = -kGeneralizedUnbounded;
    return f;
  }
  return functionsFromLogs(k, M, c1ZeroLogs(k, M));
}

GeneralizedFunctions generalizedFunctions(float k, const GeneralizedModel& model, float M) {
  return model.c1Zero ? generalizedRelationsC1Zero(k, M) : generalizedRelations(k, model.c, M);
}

float generalizedSingularMach(float k, float c) {
  if (!(c < 0.0f)) return 0.0f;
  return makeShape(k, c).Ms;
}

float generalizedPressureExtremumMach(float k, float c) {
  if (!(c < 0.0f && c > -1.0f)) return 0.0f;
  return std::sqrt(-(c + 1.0f) / ((k - 1.0f) * c));
}

bool generalizedIsSonicSingular(float k, float c) {
  return makeShape(k, c).regime == Regime::sonic;
}

GeneralizedSolutions generalizedMachFromFRatio(float k, const GeneralizedModel& model, float F) {
  if (!(F >= 0.0f) || !std::isfinite(F)) return noSolutions(kNoFRatioSolution);
  Problem problem = makeProblem(k, model, Quantity::fRatio);
  problem.typed = problem.given = F;
  problem.target = F == 0.0f ? -kInfinity : lnGiven(F);
  std::span<const Branch> branches = kFPositive;
  if (model.c1Zero) {
    problem.stepLimit = 0.5f;
    branches = kFC1Zero;
  } else {
    problem.stepLimit = 0.1f;
    switch (problem.shape.regime) {
      case Regime::positive:
      case Regime::isentropic:
        branches = kFPositive;
        break;
      case Regime::sonic:
        branches = kFSonic;
        break;
      case Regime::between:
        branches = kFBetween;
        break;
      case Regime::below:
        branches = kFBelow;
        break;
    }
  }
  return solveBranches(problem, branches, kNoFRatioSolution);
}

GeneralizedSolutions generalizedMachFromTemperatureRatio(float k, float T) {
  // T' = (k+1)/(2 psi), the injection calculator's T/T*: one closed-form root.
  const MachSolution solution = injectionMachFromTemperatureRatio(k, T);
  if (!isSolved(solution.status)) return noSolutions(kNoGeneralizedSolution);
  GeneralizedSolutions result = noSolutions(kNoGeneralizedSolution);
  result.count = 1;
  result.M[0] = solution.M;
  result.status = solution.status;
  return result;
}

GeneralizedSolutions generalizedMachFromPressureRatio(float k, const GeneralizedModel& model,
                                                      float p) {
  if (!(p >= 0.0f) || !std::isfinite(p)) return noSolutions(kNoGeneralizedSolution);
  if (model.c1Zero) {
    // p' = sqrt((k+1)/((2 + (k-1)x) x)) falls from infinity to 0: the positive root of
    // (k-1)x^2 + 2x - (k+1)/p'^2 = 0, x = (sqrt(1 + W) - 1)/(k-1) with W = (k^2-1)/p'^2,
    // written 2 x = (k+1)/p'^2 * 2/(sqrt(1 + W) + 1) so that a large p' keeps its digits.
    if (p == 0.0f) return noSolutions(kNoGeneralizedSolution);
    const float W = (k * k - 1.0f) / (p * p);
    GeneralizedSolutions result = noSolutions(kNoGeneralizedSolution);
    const float M = std::sqrt((k + 1.0f) / (std::sqrt(1.0f + W) + 1.0f)) / p;
    if (!std::isfinite(M)) return result;
    result.count = 1;
    result.M[0] = M;
    return result;
  }
  Problem problem = makeProblem(k, model, Quantity::pressure);
  problem.typed = problem.given = p;
  problem.target = p == 0.0f ? -kInfinity : lnGiven(p);
  problem.stepLimit = 0.0f;
  std::span<const Branch> branches = kPSingle;
  if (problem.shape.regime == Regime::between) {
    branches = kPBetween;
  } else if (problem.shape.regime == Regime::below) {
    branches = problem.Mx > 0.0f ? std::span<const Branch>(kPBelow)
                                 : std::span<const Branch>(kPBelowNoExtremum);
  }
  return solveBranches(problem, branches, kNoGeneralizedSolution);
}

GeneralizedSolutions generalizedMachFromStagnationPressureRatio(float k,
                                                                const GeneralizedModel& model,
                                                                float Po) {
  if (!(Po >= 0.0f) || !std::isfinite(Po)) return noSolutions(kNoGeneralizedSolution);
  Problem problem = makeProblem(k, model, Quantity::stagnationPressure);
  // Po' is 1 at every Mach number of an isentropic process.
  if (!model.c1Zero && problem.shape.regime == Regime::isentropic) {
    return noSolutions(kNoGeneralizedSolution);
  }
  problem.typed = problem.given = Po;
  problem.target = Po == 0.0f ? -kInfinity : lnGiven(Po);
  problem.stepLimit = 0.25f;
  return solveBranches(problem, stagnationBranches(problem), kNoGeneralizedSolution);
}

GeneralizedSolutions generalizedMachFromEntropy(float k, const GeneralizedModel& model, float s) {
  if (!std::isfinite(s)) return noSolutions(kNoGeneralizedSolution);
  Problem problem = makeProblem(k, model, Quantity::stagnationPressure);
  if (!model.c1Zero && problem.shape.regime == Regime::isentropic) {
    return noSolutions(kNoGeneralizedSolution);
  }
  // s' = -(k-1) ln Po' for every model: the entropy inverse is the stagnation-pressure one,
  // with the target ln Po' = -s'/(k-1) (no exponential that could overflow).
  problem.entropyGiven = true;
  problem.typed = s;
  problem.target = -s / (k - 1.0f);
  problem.given = std::exp(problem.target);
  problem.stepLimit = model.c1Zero ? 0.5f : 0.25f;
  return solveBranches(problem, stagnationBranches(problem), kNoGeneralizedSolution);
}

PropertyRatioCoefficients generalizedCoefficientsFromRatios(float areaRatio,
                                                            float stagnationTemperatureRatio,
                                                            float massFlowRatio, float y,
                                                            float frictionParameter) {
  PropertyRatioCoefficients result;
  const float A = areaRatio;
  const float To = stagnationTemperatureRatio;
  const float w = massFlowRatio;
  const float f = frictionParameter;
  for (float ratio : {A, To, w}) {
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) result.valid = false;
  }
  if (!std::isfinite(y) || !std::isfinite(f)) result.valid = false;
  if (!result.valid) return result;
  const auto ln = [](float r) { return std::log1p(r - 1.0f); };
  float Ca = 0.0f;
  float Ct = 0.0f;
  float Cw = 0.0f;
  float Cf = 0.0f;
  // F is the first of area, stagnation temperature and mass flow that changes.
  if (A != 1.0f) {
    Ca = 1.0f;
    Ct = ln(To) / ln(A);
    Cw = ln(w) / ln(A);
    Cf = f / (2.0f * std::sqrt(A) - 2.0f);
  } else if (To != 1.0f) {
    Ct = 1.0f;
    Cw = ln(w) / ln(To);
    Cf = f / ln(To);
  } else if (w != 1.0f) {
    Cw = 1.0f;
    Cf = f / ln(w);
  } else if (f != 0.0f) {
    Cf = 1.0f;
  } else {
    result.defined = false;
    return result;
  }
  result.C1 = 2.0f * Cw + Ct - 2.0f * Ca;
  result.C2 = Ct + Cf + 2.0f * Cw * (1.0f - y);
  if (!std::isfinite(result.C1) || !std::isfinite(result.C2)) result.valid = false;
  return result;
}

}  // namespace ventaro
