#pragma once

// Logarithms carried as the unevaluated sum of two floats (about 44 significant bits), built
// from single-precision operations alone: error-free sums and products (fma) and the atanh
// series of log(1 + a). They serve where a root sits next to a bound that is a power of
// (k+1)/2 -- p/p* at M = 0 of isentropic injection, Po/Po* at M = 0 -- and the Mach number
// depends on the small difference between the given value and that bound: in plain single
// precision the bound itself carries a rounding of several parts in 1e8, which near M = 0
// leaves the root with only three or four correct digits. Pure and inline.

#include <cmath>

namespace ventaro::extended {

// value = hi + lo with |lo| at most half a unit of hi's last place.
struct Pair {
  float hi = 0.0f;
  float lo = 0.0f;
};

// a + b exactly, as a rounded sum and its error (Knuth's two-sum).
inline Pair twoSum(float a, float b) {
  const float s = a + b;
  const float bb = s - a;
  const float error = (a - (s - bb)) + (b - bb);
  return {s, error};
}

// a * b exactly, as a rounded product and its error.
inline Pair twoProduct(float a, float b) {
  const float p = a * b;
  return {p, std::fma(a, b, -p)};
}

inline Pair normalize(float hi, float lo) {
  return twoSum(hi, lo);
}

inline Pair add(Pair a, Pair b) {
  const Pair s = twoSum(a.hi, b.hi);
  return normalize(s.hi, s.lo + a.lo + b.lo);
}

inline Pair negate(Pair a) {
  return {-a.hi, -a.lo};
}

inline Pair multiply(Pair a, Pair b) {
  const Pair p = twoProduct(a.hi, b.hi);
  return normalize(p.hi, p.lo + a.hi * b.lo + a.lo * b.hi);
}

inline Pair multiply(Pair a, float b) {
  return multiply(a, Pair{b, 0.0f});
}

// a / b: the rounded quotient corrected by one step on the exact remainder.
inline Pair divide(Pair a, Pair b) {
  const float q = a.hi / b.hi;
  const Pair qb = multiply(b, q);
  const Pair remainder = add(a, negate(qb));
  return normalize(q, remainder.hi / b.hi);
}

inline Pair divide(Pair a, float b) {
  return divide(a, Pair{b, 0.0f});
}

// ln 2 as a pair.
inline constexpr Pair kLn2{0.693147182464599609375f, -1.904654323148236e-09f};

// log(x) for x > 0 (finite); defined below.
inline Pair log(float x);

// log(1 + a) for a > -1. For -1/2 <= a <= 1, with s = a/(2 + a), log(1 + a) = 2 atanh(s)
// = 2 s (1 + s^2/3 + s^4/5 + ...), |s| <= 1/3, summed by Horner's rule in pairs. Beyond,
// 1 + a = t + dt exactly and log(1 + a) = log t + dt/t to well below the pair's precision.
inline Pair log1p(float a) {
  if (!(a >= -0.5f && a <= 1.0f)) {
    const Pair t = twoSum(1.0f, a);
    return add(log(t.hi), Pair{t.lo / t.hi, 0.0f});
  }
  const Pair s = divide(Pair{a, 0.0f}, twoSum(2.0f, a));
  const Pair s2 = multiply(s, s);
  Pair sum{1.0f / 41.0f, 0.0f};
  for (int n = 39; n >= 1; n -= 2) {
    sum = add(divide(Pair{1.0f, 0.0f}, static_cast<float>(n)), multiply(sum, s2));
  }
  return multiply(multiply(sum, s), 2.0f);
}

// log(x) for x > 0 (finite): x = m 2^e with 3/4 <= m < 3/2, log x = e ln 2 + log(1 + (m-1)),
// m - 1 being exact.
inline Pair log(float x) {
  int e = 0;
  float m = std::frexp(x, &e);  // 1/2 <= m < 1
  if (m < 0.75f) {
    m *= 2.0f;
    e -= 1;
  }
  return add(multiply(kLn2, static_cast<float>(e)), log1p(m - 1.0f));
}

}  // namespace ventaro::extended
