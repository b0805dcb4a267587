#pragma once

// Logarithms of the flow ratios in forms that keep their relative precision where the plain
// formulas lose it: near M = 1, where every starred ratio tends to 1 and the first-order
// parts of several logarithms cancel, and at Mach numbers so high that M^2 leaves single
// precision. Shared by the injection and generalized-flow relations. Pure and inline.

#include <cmath>
#include <limits>

namespace ventaro::logforms {

// log(1 + w) - w to full relative precision. With s = w/(2 + w), log(1 + w) = 2 atanh(s)
// = 2(s + s^3/3 + s^5/5 + ...) and 2s - w = -w^2/(2 + w), so
//   log(1 + w) - w = -w^2/(2 + w) + 2(s^3/3 + s^5/5 + ...),
// a sum without cancellation that converges fast (|s| <= 1/3 for |w| <= 1/2). Beyond that
// the direct difference loses at most a few bits. w = -1 gives -infinity.
inline float log1pMinusX(float w) {
  if (!(std::fabs(w) <= 0.5f)) return std::log1p(w) - w;
  const float s = w / (2.0f + w);
  const float s2 = s * s;
  float power = s * s2;
  float sum = 0.0f;
  for (int n = 3; n <= 41; n += 2) {
    const float term = power / static_cast<float>(n);
    sum += term;
    if (std::fabs(term) <= 1e-9f * std::fabs(sum)) break;
    power *= s2;
  }
  return -w * w / (2.0f + w) + 2.0f * sum;
}

// log|1 + z|, for 1 + z of either sign (the generalized relations take absolute values).
inline float logAbsOnePlus(float z) {
  if (z > -0.5f) return std::log1p(z);
  return std::log(std::fabs(1.0f + z));
}

// (log|1 + z| - z)/z, which tends to -z/2 at z = 0 and to -1 as |z| grows.
inline float log1pMinusXOverX(float z) {
  if (z == 0.0f) return 0.0f;
  if (std::fabs(z) <= 0.5f) return log1pMinusX(z) / z;
  if (std::isinf(z)) return -1.0f;
  return (logAbsOnePlus(z) - z) / z;
}

// The pieces of a state at Mach number M that every ratio to the sonic state is built from,
// kept finite for every M >= 0 (M = +infinity gives the limits as M grows without bound).
//   x = M^2, e = x - 1 (exact near M = 1), lnx = ln x, invx = 1/x,
//   w = e/psi with psi = 1 + (k-1)/2 x,
//   lnT = ln( (k+1)/(2 psi) ), the temperature ratio to the sonic state at the same To,
//   lnxT = ln( x (k+1)/(2 psi) ).
struct MachPieces {
  float x = 0.0f;
  float e = -1.0f;
  float lnx = 0.0f;
  float invx = 0.0f;
  float w = -1.0f;
  float lnT = 0.0f;
  float lnxT = 0.0f;
};

// Above this x the large-x forms (in 1/x and ln x) replace those in x.
inline constexpr float kLargeX = 4.0f;

inline MachPieces machPieces(float k, float M) {
  const float alpha = (k - 1.0f) / 2.0f;
  const float gamma = (k - 1.0f) / (k + 1.0f);
  MachPieces p;
  p.x = M * M;
  p.lnx = 2.0f * std::log(M);  // -infinity at M = 0, +infinity at M = infinity
  p.invx = M > 0.0f ? (1.0f / M) / M : std::numeric_limits<float>::infinity();
  if (p.x <= kLargeX) {
    // (M - 1)(M + 1) has a single rounding, so e keeps its digits as M approaches 1.
    p.e = (M - 1.0f) * (M + 1.0f);
    p.w = p.e / (1.0f + alpha * p.x);
    // 2 psi/(k+1) = 1 + gamma e.
    p.lnT = -std::log1p(gamma * p.e);
    // Below x = 1/2, e no longer holds the digits of a small x: ln x itself is used.
    p.lnxT = p.e > -0.5f ? std::log1p(p.e) + p.lnT : p.lnx + p.lnT;
  } else {
    p.e = p.x - 1.0f;  // may be +infinity; only the forms in invx use it below
    p.w = (1.0f - p.invx) / (alpha + p.invx);
    // x (k+1)/(2 psi) = 1/(gamma + (1 - gamma)/x).
    const float scaled = std::log(gamma + (1.0f - gamma) * p.invx);
    p.lnxT = -scaled;
    p.lnT = -scaled - p.lnx;
  }
  return p;
}

// A ratio whose logarithm is ln: e^ln, with a value beyond single precision given as `huge`
// (the program's stand-in for infinity).
inline float expOrHuge(float ln, float huge) {
  const float value = std::exp(ln);
  return std::isinf(value) ? huge : value;
}

}  // namespace ventaro::logforms
