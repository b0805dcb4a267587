#pragma once
// Independent double-precision solutions for the Fanno, Rayleigh and isothermal tests: the
// relations exactly as the textbook writes them, and the Mach number of a given value found by
// bracketing the relation in double precision on a branch where it is monotone.

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace ventaro::reference {

struct Fanno {
  double p, V, rho, T, Po, F, ds;
};

inline Fanno fanno(double k, double M) {
  const double D = 2.0 + (k - 1.0) * M * M;
  Fanno f{};
  f.p = std::sqrt((k + 1.0) / D) / M;
  f.V = M * M * f.p;
  f.rho = 1.0 / f.V;
  f.T = (k + 1.0) / D;
  f.Po = std::pow(D / (k + 1.0), (k + 1.0) / (2.0 * (k - 1.0))) / M;
  // Near M = 1, ln((k+1)M^2/D) as log1p(2(M^2-1)/D) keeps the small difference.
  const double u = M * M - 1.0;
  f.F = std::fabs(u) < 0.5
            ? (k + 1.0) / (2.0 * k) * std::log1p(2.0 * u / D) - u / (k * M * M)
            : (k + 1.0) / (2.0 * k) * std::log((k + 1.0) * M * M / D) + (1.0 - M * M) / (k * M * M);
  // The entropy from (k+1)/2 ln(T/T*) + (k-1) ln M, each logarithm as log1p of a difference
  // that is exact in double, so that near M = 1 (where it is about (M-1)^2) nothing is lost.
  f.ds = -(k + 1.0) / 2.0 * std::log1p((k - 1.0) / (k + 1.0) * u) + (k - 1.0) * std::log1p(M - 1.0);
  return f;
}

struct Rayleigh {
  double To, T, V, p, Po, ds;
};

inline Rayleigh rayleigh(double k, double M) {
  const double A = 1.0 + k * M * M;
  Rayleigh r{};
  r.To = 2.0 * (k + 1.0) * M * M * (1.0 + (k - 1.0) / 2.0 * M * M) / (A * A);
  r.T = std::pow((k + 1.0) * M / A, 2.0);
  r.V = (k + 1.0) * M * M / A;
  r.p = (k + 1.0) / A;
  r.Po = std::pow(2.0 * (1.0 + (k - 1.0) / 2.0 * M * M) / (k + 1.0), k / (k - 1.0)) * r.p;
  // k ln(T/T*) - (k-1) ln(p/p*) = 2k ln M - (k+1) ln(A/(k+1)), by log1p near M = 1.
  r.ds = 2.0 * k * std::log1p(M - 1.0) - (k + 1.0) * std::log1p(k / (k + 1.0) * (M * M - 1.0));
  return r;
}

struct Isothermal {
  double P, To, V, rho, Po, F, ds;
};

inline Isothermal isothermal(double k, double M) {
  const double C = 2.0 * k / (3.0 * k - 1.0);
  const double B = 1.0 + (k - 1.0) / 2.0 * M * M;
  Isothermal r{};
  r.P = 1.0 / (std::sqrt(k) * M);
  r.V = std::sqrt(k) * M;
  r.rho = r.P;
  r.To = C * B;
  r.Po = r.P * std::pow(B * C, k / (k - 1.0));
  // (1 - w)/w + ln w with w = kM^2 = 1 + v, near Mc as log1p(v) - v/(1 + v).
  const double w = k * M * M;
  const double v = w - 1.0;
  const bool near = std::fabs(v) < 0.5;
  r.F = near ? std::log1p(v) - v / (1.0 + v) : (1.0 - w) / w + std::log(w);
  r.ds = (k - 1.0) / 2.0 * (near ? std::log1p(v) : std::log(w));
  return r;
}

// The M in [lo, hi] at which f(M) = target, where f is monotone on the interval and f - target
// changes sign over it: bisection (on a logarithmic scale while the bracket spans more than a
// factor of 2), to the last bit of a double.
template <typename Function>
double bracketRoot(Function f, double target, double lo, double hi) {
  const bool risingAtHi = f(hi) > f(lo);
  for (int pass = 0; pass < 2000; ++pass) {
    const double mid = (hi > 2.0 * lo && lo > 0.0) ? std::sqrt(lo * hi) : lo + (hi - lo) / 2.0;
    if (!(mid > lo && mid < hi)) break;
    if ((f(mid) < target) == risingAtHi) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo + (hi - lo) / 2.0;
}

// One unit of the fifth significant digit of x.
inline double fifthDigitUnit(double x) {
  return std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 4.0);
}

// A test-case name for a ratio of specific heats: 1.67 gives "k1_67".
inline std::string gasCaseName(float k) {
  std::ostringstream text;
  text << "k" << k;
  std::string name = text.str();
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
}

}  // namespace ventaro::reference
