#include "flow1d/generalized_flow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace ventaro {
namespace {

constexpr float kAir = 1.4f;

// ---- Double-precision reference: the relations as they stand, with |1 + bx| ----

enum class Given { fRatio, pressure, stagnationPressure };

struct Reference {
  double k = 1.4;
  double c = 0.0;
  bool c1Zero = false;
};

// In long double: near c = (k-1)/(2k) the formula as written divides two small differences,
// and near M = 1 s' is a small difference of its terms; the extra digits keep the reference
// right to well beyond single precision there too.
using Real = long double;

Real temperatureD(Real k, Real x) {
  return (k + 1.0L) / (2.0L + (k - 1.0L) * x);
}

// ln G = [2(b+1) ln(|1+bx|/|1+b|) + (k+1) ln T'] / (k - 1 - 2b).
Real lnGD(const Reference& r, Real x) {
  const Real k = r.k;
  const Real b = k * static_cast<Real>(r.c);
  return (2.0L * (b + 1.0L) * std::log(std::fabs(1.0L + b * x) / std::fabs(1.0L + b)) +
          (k + 1.0L) * std::log(temperatureD(k, x))) /
         (k - 1.0L - 2.0L * b);
}

// ln of the given function at x = M^2.
double lnFunctionD(const Reference& r, Given given, Real x) {
  const Real k = r.k;
  const Real T = temperatureD(k, x);
  if (r.c1Zero) {
    switch (given) {
      case Given::fRatio:
        return -(1.0 - x) / (k * x) +
               (k + 1.0) / (2.0 * k) * std::log((2.0 + (k - 1.0) * x) / ((k + 1.0) * x));
      case Given::pressure:
        return 0.5 * std::log((k + 1.0) / ((2.0 + (k - 1.0) * x) * x));
      case Given::stagnationPressure:
        return 0.5 *
               ((k + 1.0) / (k - 1.0) * std::log((2.0 + (k - 1.0) * x) / (k + 1.0)) - std::log(x));
    }
  }
  const double lnG = lnGD(r, x);
  switch (given) {
    case Given::fRatio:
      return std::log(x) + lnG;
    case Given::pressure:
      return 0.5 * (std::log(T) + lnG);
    case Given::stagnationPressure:
      return -(k + 1.0) / (2.0 * (k - 1.0)) * std::log(T) + 0.5 * lnG;
  }
  return 0.0;
}

// The Mach numbers where the function equals `value`, found by scanning ln(function) - ln
// value over a dense logarithmic grid of x = M^2 (with points crowded towards M = 1, Ms and
// Mx) and bisecting every sign change. A sign change across Ms, the pole or zero of G, is
// not a root; the limit of G at Ms (0 for -1/k < c < 0, infinity for c < -1/k) closes the
// brackets that end there.
std::vector<double> referenceRoots(const Reference& r, Given given, double value) {
  const double target = std::log(value);
  const double b = r.k * r.c;
  const bool hasPole = !r.c1Zero && b < 0.0;
  const double pole = hasPole ? -1.0 / b : 0.0;
  const double poleLimit = (hasPole && b > -1.0) ? -1e300 : 1e300;
  std::vector<double> grid;
  for (int i = 0; i <= 6000; ++i) grid.push_back(std::pow(10.0, -12.0 + 42.0 * i / 6000.0));
  std::vector<double> crowded = {1.0};
  if (!r.c1Zero && r.c > -1.0 && r.c < 0.0) crowded.push_back(-(r.c + 1.0) / ((r.k - 1.0) * r.c));
  // Towards the extrema (tangencies) the crowding stops where rounding noise would start to
  // make sign changes of its own.
  for (double centre : crowded) {
    grid.push_back(centre);
    for (int j = 1; j <= 4; ++j) {
      grid.push_back(centre * (1.0 + std::pow(10.0, -j)));
      grid.push_back(centre * (1.0 - std::pow(10.0, -j)));
    }
  }
  if (hasPole) {
    for (int j = 1; j <= 15; ++j) {
      grid.push_back(pole * (1.0 + std::pow(10.0, -j)));
      grid.push_back(pole * (1.0 - std::pow(10.0, -j)));
    }
  }
  std::sort(grid.begin(), grid.end());
  const auto g = [&](double x) {
    if (hasPole && x == pole) return poleLimit;
    return lnFunctionD(r, given, x) - target;
  };
  std::vector<double> roots;
  const auto addRoot = [&](double x) { roots.push_back(std::sqrt(x)); };
  for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
    double lo = grid[i];
    double hi = grid[i + 1];
    if (hasPole && lo < pole && hi > pole) {
      // Close the brackets on either side of the pole with its limit.
      if ((g(lo) < 0.0) != (poleLimit < 0.0)) {
        double a = lo;
        double bb = pole;
        for (int n = 0; n < 200; ++n) {
          const double mid = 0.5 * (a + bb);
          if (mid == a || mid == bb) break;
          ((g(mid) < 0.0) == (g(a) < 0.0) ? a : bb) = mid;
        }
        addRoot(a);
      }
      if ((g(hi) < 0.0) != (poleLimit < 0.0)) {
        double a = pole;
        double bb = hi;
        for (int n = 0; n < 200; ++n) {
          const double mid = 0.5 * (a + bb);
          if (mid == a || mid == bb) break;
          ((g(mid) < 0.0) == (g(bb) < 0.0) ? bb : a) = mid;
        }
        addRoot(bb);
      }
      continue;
    }
    const double glo = g(lo);
    const double ghi = g(hi);
    if (!std::isfinite(glo) || !std::isfinite(ghi)) continue;
    if (glo == 0.0) {
      addRoot(lo);
      continue;
    }
    if ((glo < 0.0) == (ghi < 0.0) || ghi == 0.0) continue;
    for (int n = 0; n < 200; ++n) {
      const double mid = 0.5 * (lo + hi);
      if (mid == lo || mid == hi) break;
      ((g(mid) < 0.0) == (glo < 0.0) ? lo : hi) = mid;
    }
    addRoot(0.5 * (lo + hi));
  }
  return roots;
}

// One unit of the fifth significant digit of a reference value.
double fifthDigit(double value) {
  return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 4.0);
}

std::string describe(const std::vector<double>& roots) {
  std::ostringstream out;
  for (double M : roots) out << M << " ";
  return out.str();
}

// The solver against the reference: the same number of solutions and the same values.
void expectSameRoots(const GeneralizedSolutions& solved, const std::vector<double>& expected,
                     const std::string& where) {
  ASSERT_EQ(solved.count, static_cast<int>(expected.size()))
      << where << " expected " << describe(expected) << " got " << solved.M[0] << " " << solved.M[1]
      << " " << solved.M[2];
  for (int i = 0; i < solved.count; ++i) {
    EXPECT_NEAR(solved.M[i], expected[i], fifthDigit(expected[i])) << where << " root " << i;
  }
}

std::string label(float k, float c, const char* name, float value) {
  std::ostringstream out;
  out << "k = " << k << ", c = " << c << ", " << name << " = " << value;
  return out.str();
}

constexpr float kGasesK[] = {1.3f, 1.4f, 1.67f};
constexpr float kRatiosC[] = {-5.0f, -2.0f,  -1.2f, -1.0f, -0.8f,     -0.65f, -0.5f, -0.4f, -0.2f,
                              -0.1f, -0.02f, 0.0f,  0.05f, 0.142857f, 0.2f,   0.5f,  1.0f,  3.0f};

// ---- The grids ----

TEST(GeneralizedInverse, FRatioGridMatchesBracketing) {
  for (float k : kGasesK) {
    for (float c : kRatiosC) {
      if (generalizedIsSonicSingular(k, c)) continue;
      for (float F :
           {0.001f, 0.05f, 0.3f, 0.6f, 0.9f, 0.99f, 1.0f, 1.05f, 1.2f, 2.0f, 5.0f, 19.5f}) {
        const GeneralizedSolutions solved = generalizedMachFromFRatio(k, {c, false}, F);
        expectSameRoots(solved, referenceRoots({k, c, false}, Given::fRatio, F),
                        label(k, c, "F'", F));
      }
    }
  }
}

TEST(GeneralizedInverse, StagnationPressureGridMatchesBracketing) {
  for (float k : kGasesK) {
    for (float c : kRatiosC) {
      if (c == 0.0f || generalizedIsSonicSingular(k, c)) continue;
      for (float Po :
           {0.01f, 0.2f, 0.5f, 0.8f, 0.95f, 1.0f, 1.02f, 1.1f, 1.5f, 3.0f, 10.0f, 100.0f}) {
        const GeneralizedSolutions solved =
            generalizedMachFromStagnationPressureRatio(k, {c, false}, Po);
        expectSameRoots(solved, referenceRoots({k, c, false}, Given::stagnationPressure, Po),
                        label(k, c, "Po'", Po));
      }
    }
  }
}

TEST(GeneralizedInverse, PressureGridMatchesBracketing) {
  for (float k : kGasesK) {
    for (float c : kRatiosC) {
      if (generalizedIsSonicSingular(k, c)) continue;
      for (float p : {0.01f, 0.2f, 0.5f, 0.8f, 1.0f, 1.1f, 1.5f, 2.0f, 3.0f, 10.0f}) {
        const GeneralizedSolutions solved = generalizedMachFromPressureRatio(k, {c, false}, p);
        expectSameRoots(solved, referenceRoots({k, c, false}, Given::pressure, p),
                        label(k, c, "p'", p));
      }
    }
  }
}

TEST(GeneralizedInverse, C1ZeroGridsMatchBracketing) {
  for (float k : kGasesK) {
    for (float F : {1e-6f, 0.01f, 0.3f, 0.6f, 0.9f, 0.999f, 1.0f}) {
      expectSameRoots(generalizedMachFromFRatio(k, {99999.0f, true}, F),
                      referenceRoots({k, 0.0, true}, Given::fRatio, F),
                      label(k, 99999.0f, "F'", F));
    }
    for (float Po : {1.0f, 1.001f, 1.1f, 2.0f, 10.0f, 1e4f}) {
      expectSameRoots(generalizedMachFromStagnationPressureRatio(k, {99999.0f, true}, Po),
                      referenceRoots({k, 0.0, true}, Given::stagnationPressure, Po),
                      label(k, 99999.0f, "Po'", Po));
    }
    for (float p : {1e-3f, 0.5f, 1.0f, 4.0f, 1e4f}) {
      expectSameRoots(generalizedMachFromPressureRatio(k, {99999.0f, true}, p),
                      referenceRoots({k, 0.0, true}, Given::pressure, p),
                      label(k, 99999.0f, "p'", p));
    }
  }
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

// c within a percent and a tenth of a percent of -1/k, on both sides: the roots beside Ms
// crowd towards it (within one float of it on either side for larger F').
TEST(GeneralizedInverse, NearTheSonicSingularRatio) {
  for (float k : kGasesK) {
    for (float factor : {0.99f, 0.999f, 1.001f, 1.01f}) {
      const float c = -factor / k;
      for (float F : {0.3f, 0.9f, 1.1f, 2.0f}) {
        expectSameRoots(generalizedMachFromFRatio(k, {c, false}, F),
                        referenceRoots({k, c, false}, Given::fRatio, F), label(k, c, "F'", F));
      }
      for (float Po : {0.5f, 0.9f, 1.1f, 2.0f}) {
        expectSameRoots(generalizedMachFromStagnationPressureRatio(k, {c, false}, Po),
                        referenceRoots({k, c, false}, Given::stagnationPressure, Po),
                        label(k, c, "Po'", Po));
      }
    }
  }
}

// s' = -(k-1) ln Po' for every model, so the entropy inverse has the roots of the
// stagnation-pressure one.
TEST(GeneralizedInverse, EntropyGridMatchesBracketing) {
  for (float k : kGasesK) {
    for (float c : {-2.0f, -1.0f, -0.4f, -0.1f, 0.2f, 1.0f}) {
      for (float s : {-2.0f, -0.5f, -0.05f, 0.0f, 0.02f, 0.3f, 1.0f}) {
        const double Po = std::exp(-s / (k - 1.0));
        expectSameRoots(generalizedMachFromEntropy(k, {c, false}, s),
                        referenceRoots({k, c, false}, Given::stagnationPressure, Po),
                        label(k, c, "s'", s));
      }
    }
    for (float s : {-3.0f, -0.1f, 0.0f}) {
      const double Po = std::exp(-s / (k - 1.0));
      expectSameRoots(generalizedMachFromEntropy(k, {99999.0f, true}, s),
                      referenceRoots({k, 0.0, true}, Given::stagnationPressure, Po),
                      label(k, 99999.0f, "s'", s));
    }
  }
}

// ---- The figures of the calculator ----

TEST(GeneralizedInverse, Figures) {
  struct Case {
    float c;
    float F;
    std::vector<float> M;
  };
  for (const Case& c :
       {Case{0.0f, 0.6f, {0.52727f, 1.6486f}}, Case{-0.2f, 0.6f, {0.55614f, 1.44704f, 2.24478f}},
        Case{-1.0f, 1.2f, {0.82440f, 0.87654f, 1.38028f}}, Case{0.0f, 0.001f, {0.018304f, 5.2989f}},
        Case{0.0f, 1.0f, {1.0f}}}) {
    const GeneralizedSolutions s = generalizedMachFromFRatio(kAir, {c.c, false}, c.F);
    ASSERT_EQ(s.count, static_cast<int>(c.M.size())) << "c = " << c.c << ", F' = " << c.F;
    for (int i = 0; i < s.count; ++i) EXPECT_NEAR(s.M[i], c.M[i], fifthDigit(c.M[i]));
    for (int i = s.count; i < 3; ++i) EXPECT_EQ(s.M[i], kNoFRatioSolution);
  }
}

TEST(GeneralizedRelations, SonicStateAndIsentropicProcess) {
  for (float k : kGasesK) {
    for (float c : {-5.0f, -1.0f, -0.2f, 0.0f, 0.142857f, 1.0f, 30.0f}) {
      const GeneralizedFunctions f = generalizedRelations(k, c, 1.0f);
      EXPECT_EQ(f.fRatio, 1.0f);
      EXPECT_EQ(f.temperatureRatio, 1.0f);
      EXPECT_EQ(f.pressureRatio, 1.0f);
      EXPECT_EQ(f.stagnationPressureRatio, 1.0f);
      EXPECT_EQ(f.entropy, 0.0f);
    }
    for (float M : {0.0f, 0.3f, 2.0f, 50.0f}) {
      const GeneralizedFunctions f = generalizedRelations(k, 0.0f, M);
      EXPECT_EQ(f.stagnationPressureRatio, 1.0f);
      EXPECT_EQ(f.entropy, 0.0f);
    }
  }
}

// Every function against the relations in double precision, over Mach numbers on both sides
// of M = 1 and Ms and values of c including the band around (k-1)/(2k), where the formula as
// written is 0/0 (fault: c = .142857 at k = 1.4 gave errors up to 61 %), and the other side
// of Ms, where it took the root of a negative number (fault: c = -0.2, M = 2.24 gave NaN).
TEST(GeneralizedRelations, AgreeWithTheFormulasInDoublePrecision) {
  for (float k : kGasesK) {
    const float band = (k - 1.0f) / (2.0f * k);
    for (float c : {-3.0f, -0.9f, -0.2f, -0.01f, 0.01f, band * 0.999f, band,
                    std::nextafter(band, 1.0f), band * 1.001f, 0.5f, 4.0f}) {
      const Reference r{k, c, false};
      for (float M : {0.05f, 0.5f, 0.99f, 0.999f, 1.001f, 1.2f, 2.0f, 2.24f, 6.0f, 100.0f}) {
        const double x = static_cast<double>(M) * M;
        const double b = static_cast<double>(k) * c;
        if (std::fabs(1.0 + b * x) < 1e-3) continue;  // beside the pole: conditioning alone
        const GeneralizedFunctions f = generalizedRelations(k, c, M);
        const std::string where = label(k, c, "M", M);
        const double F = std::exp(lnFunctionD(r, Given::fRatio, x));
        const double p = std::exp(lnFunctionD(r, Given::pressure, x));
        const double Po = std::exp(lnFunctionD(r, Given::stagnationPressure, x));
        // s' = -(k-1) ln Po' (the relations' own identity), in long double.
        const double s = -(k - 1.0) * lnFunctionD(r, Given::stagnationPressure, x);
        EXPECT_NEAR(f.fRatio, F, 5e-6 * F) << where;
        EXPECT_NEAR(f.pressureRatio, p, 5e-6 * p) << where;
        EXPECT_NEAR(f.stagnationPressureRatio, Po, 5e-6 * Po) << where;
        // s' keeps its relative precision down to its zero at M = 1.
        EXPECT_NEAR(f.entropy, s, 1e-5 * std::fabs(s) + 1e-9) << where;
      }
    }
  }
  EXPECT_NEAR(generalizedRelations(kAir, -0.2f, 2.24f).fRatio, 0.58753f, 0.000005f);
  EXPECT_NEAR(generalizedRelations(kAir, 0.142857f, 2.0f).fRatio, 0.50367f, 0.000005f);
}

TEST(GeneralizedRelations, C1ZeroAgreesWithTheFormulas) {
  for (float k : kGasesK) {
    const Reference r{k, 0.0, true};
    for (float M : {0.05f, 0.5f, 0.999f, 1.001f, 2.0f, 30.0f}) {
      const double x = static_cast<double>(M) * M;
      const GeneralizedFunctions f = generalizedRelationsC1Zero(k, M);
      const double F = std::exp(lnFunctionD(r, Given::fRatio, x));
      const double p = std::exp(lnFunctionD(r, Given::pressure, x));
      const double Po = std::exp(lnFunctionD(r, Given::stagnationPressure, x));
      const double s = -(k - 1.0) * lnFunctionD(r, Given::stagnationPressure, x);
      EXPECT_NEAR(f.fRatio, F, 5e-6 * F + 1e-38);  // F' underflows single precision at M = .05
      EXPECT_NEAR(f.pressureRatio, p, 5e-6 * p);
      EXPECT_NEAR(f.stagnationPressureRatio, Po, 5e-6 * Po);
      EXPECT_NEAR(f.entropy, s, 1e-5 * std::fabs(s) + 1e-9);
    }
    const GeneralizedFunctions rest = generalizedRelationsC1Zero(k, 0.0f);
    EXPECT_EQ(rest.fRatio, 0.0f);
    EXPECT_FLOAT_EQ(rest.temperatureRatio, (k + 1.0f) / 2.0f);
    EXPECT_EQ(rest.pressureRatio, kGeneralizedUnbounded);
    EXPECT_EQ(rest.stagnationPressureRatio, kGeneralizedUnbounded);
    EXPECT_EQ(rest.entropy, -kGeneralizedUnbounded);
  }
}

// T' and s' of these relations leave out the change in To (the formulas are kept as they
// stand): at c = 1, M = 2 they give .66667 and -.16301, where Rayleigh flow has .52893 and
// -.48703, while F' and p' agree with Rayleigh's To/To* and p/p*.
TEST(GeneralizedRelations, HeatingAloneAtMachTwo) {
  const GeneralizedFunctions f = generalizedRelations(kAir, 1.0f, 2.0f);
  EXPECT_NEAR(f.fRatio, 0.79339f, 0.000005f);
  EXPECT_NEAR(f.pressureRatio, 0.36364f, 0.000005f);
  EXPECT_NEAR(f.temperatureRatio, 0.66667f, 0.000005f);
  EXPECT_NEAR(f.entropy, -0.16301f, 0.000005f);
}

// ---- Faults of the searches as written, each at the input that showed it ----

TEST(GeneralizedInverse, FaultCases) {
  struct Case {
    const char* what;
    float c;
    float F;
  };
  // Search A with a residual and slope that did not match gave up for small F' (c = 0,
  // F' = .001); near c = -0.7 and -0.75 it returned one root three times; it lost valid roots
  // (c = -0.6, F' = 0.4; c = -1, F' = 2) and took the pole for a root (c = -5.56, F' = 19.5).
  for (const Case& c :
       {Case{"small F'", 0.0f, 0.001f}, Case{"one root thrice", -0.7f, 1.1f},
        Case{"missed .97512", -0.75f, 1.1f}, Case{"lost roots", -0.6f, 0.4f},
        Case{"ended with none", -1.0f, 2.0f}, Case{"pole for a root", -5.56f, 19.5f}}) {
    const GeneralizedSolutions s = generalizedMachFromFRatio(kAir, {c.c, false}, c.F);
    expectSameRoots(s, referenceRoots({kAir, c.c, false}, Given::fRatio, c.F), c.what);
    for (int i = 0; i < s.count; ++i) {
      EXPECT_TRUE(std::isfinite(s.M[i])) << c.what;
      if (i > 0) {
        EXPECT_GT(s.M[i], s.M[i - 1]) << c.what;
      }
    }
  }
  const GeneralizedSolutions lost = generalizedMachFromFRatio(kAir, {-0.75f, false}, 1.1f);
  EXPECT_NEAR(lost.M[0], 0.97512f, 0.000005f);

  // Search B stopped below the rounding noise and gave up after 50 passes for ordinary
  // inputs.
  const GeneralizedSolutions po =
      generalizedMachFromStagnationPressureRatio(kAir, {1.0f, false}, 1.1f);
  expectSameRoots(po, referenceRoots({kAir, 1.0, false}, Given::stagnationPressure, 1.1),
                  "Po' = 1.1, c = 1");
  const GeneralizedSolutions p = generalizedMachFromPressureRatio(kAir, {0.5f, false}, 2.0f);
  ASSERT_EQ(p.count, 1);
  EXPECT_NEAR(p.M[0], 0.28244f, 0.000005f);
}

// c = -1/k as typed (-.7142857, not -1/k in single precision) showed one root three times;
// the exact float nearest -1/k made the start x = 1 a 0/0 for F' = 1. Both are the limit
// c = -1/k, where F' = x T' rises from 0 to (k+1)/(k-1) and has one root.
TEST(GeneralizedInverse, SonicSingularRatio) {
  for (float c : {-0.7142857f, -1.0f / kAir}) {
    EXPECT_TRUE(generalizedIsSonicSingular(kAir, c));
    GeneralizedSolutions s = generalizedMachFromFRatio(kAir, {c, false}, 1.0f);
    ASSERT_EQ(s.count, 1);
    EXPECT_EQ(s.M[0], 1.0f);
    s = generalizedMachFromFRatio(kAir, {c, false}, 1.2f);
    ASSERT_EQ(s.count, 1);
    // x T' = 2.4 x/(2 + 0.4 x) = 1.2: x = 1.25.
    EXPECT_NEAR(s.M[0], std::sqrt(1.25f), 0.00001f);
    EXPECT_EQ(generalizedMachFromFRatio(kAir, {c, false}, 6.5f).count, 0);
    const GeneralizedFunctions f = generalizedRelations(kAir, c, 2.0f);
    EXPECT_NEAR(f.pressureRatio, f.temperatureRatio, 1e-6f);
    EXPECT_TRUE(std::isfinite(f.fRatio));
  }
}

TEST(GeneralizedInverse, ZeroValuesAndTheSingularMachNumber) {
  // F' = 0: M = 0, and M = Ms where G vanishes there (-1/k < c < 0).
  GeneralizedSolutions s = generalizedMachFromFRatio(kAir, {-0.2f, false}, 0.0f);
  ASSERT_EQ(s.count, 2);
  EXPECT_EQ(s.M[0], 0.0f);
  EXPECT_NEAR(s.M[1], generalizedSingularMach(kAir, -0.2f), 1e-6f);
  s = generalizedMachFromFRatio(kAir, {0.5f, false}, 0.0f);
  ASSERT_EQ(s.count, 1);
  EXPECT_EQ(s.M[0], 0.0f);
  // p' = 0 and Po' = 0 belong to Ms alone; with C1 = 0, p' = 0 has no finite Mach number.
  EXPECT_EQ(generalizedMachFromPressureRatio(kAir, {-0.2f, false}, 0.0f).count, 1);
  EXPECT_EQ(generalizedMachFromStagnationPressureRatio(kAir, {-0.2f, false}, 0.0f).count, 1);
  EXPECT_EQ(generalizedMachFromPressureRatio(kAir, {99999.0f, true}, 0.0f).count, 0);
  // F' above 1 with c >= 0 and Po' with c = 0 have none.
  EXPECT_EQ(generalizedMachFromFRatio(kAir, {0.5f, false}, 1.01f).count, 0);
  EXPECT_EQ(generalizedMachFromStagnationPressureRatio(kAir, {0.0f, false}, 1.5f).count, 0);
  // A value equal to the function at M = 0 (as the relations give it) has M = 0 for a root.
  const float p0 = generalizedRelations(kAir, 0.5f, 0.0f).pressureRatio;
  s = generalizedMachFromPressureRatio(kAir, {0.5f, false}, p0);
  ASSERT_EQ(s.count, 1);
  EXPECT_EQ(s.M[0], 0.0f);
  const float s0 = generalizedRelations(kAir, -2.0f, 0.0f).entropy;
  s = generalizedMachFromEntropy(kAir, {-2.0f, false}, s0);
  ASSERT_GE(s.count, 1);
  EXPECT_EQ(s.M[0], 0.0f);
}

TEST(GeneralizedInverse, TemperatureClosedForm) {
  const GeneralizedSolutions s = generalizedMachFromTemperatureRatio(kAir, 1.2f);
  ASSERT_EQ(s.count, 1);
  EXPECT_EQ(s.M[0], 0.0f);
  EXPECT_NEAR(generalizedMachFromTemperatureRatio(kAir, 2.0f / 3.0f).M[0], 2.0f, 1e-5f);
}

// No value and no coefficient keeps a solver going or gives a non-finite Mach number.
TEST(GeneralizedInverse, EverySolverEnds) {
  const float huge = std::numeric_limits<float>::max();
  for (float k : {1.0001f, 1.1f, 1.4f, 1.67f, 3.0f}) {
    for (float c : {-1e30f, -1e4f, -1.0f / k, -0.5f / k, -1e-30f, 0.0f, 1e-30f,
                    (k - 1.0f) / (2.0f * k), 1e4f, 1e30f}) {
      for (bool c1Zero : {false, true}) {
        const GeneralizedModel model{c, c1Zero};
        for (float value : {0.0f, 1e-38f, 1e-10f, 0.5f, 1.0f, 1.0000001f, 2.0f, 1e10f, huge}) {
          for (const GeneralizedSolutions& s :
               {generalizedMachFromFRatio(k, model, value),
                generalizedMachFromPressureRatio(k, model, value),
                generalizedMachFromStagnationPressureRatio(k, model, value),
                generalizedMachFromEntropy(k, model, value),
                generalizedMachFromEntropy(k, model, -value)}) {
            ASSERT_GE(s.count, 0);
            ASSERT_LE(s.count, 3);
            for (int i = 0; i < s.count; ++i) {
              ASSERT_TRUE(std::isfinite(s.M[i]) && s.M[i] >= 0.0f)
                  << label(k, c, "value", value) << " c1Zero " << c1Zero;
              const GeneralizedFunctions f = generalizedFunctions(k, model, s.M[i]);
              for (float v : {f.fRatio, f.temperatureRatio, f.pressureRatio,
                              f.stagnationPressureRatio, f.entropy}) {
                ASSERT_TRUE(std::isfinite(v)) << label(k, c, "value", value);
              }
            }
          }
        }
      }
    }
  }
}

// The relations stay finite for every Mach number and coefficient, at Ms itself included.
TEST(GeneralizedRelations, StayFiniteEverywhere) {
  const float largest = std::numeric_limits<float>::max();
  for (float k : {1.0001f, 1.4f, 3.0f}) {
    for (float c : {-3e38f, -1e30f, -2.0f, -1.0f / k, -0.2f, -1e-30f, 0.0f, 1e-30f,
                    (k - 1.0f) / (2.0f * k), 5.0f, 1e30f, 3e38f}) {
      const float Ms = generalizedSingularMach(k, c);
      for (float M :
           {0.0f, 1e-30f, 0.5f, 1.0f, Ms, std::nextafter(Ms, 2.0f), 3.0f, 1e19f, 1e30f, largest}) {
        for (const GeneralizedFunctions& f :
             {generalizedRelations(k, c, M), generalizedRelationsC1Zero(k, M)}) {
          for (float v : {f.fRatio, f.temperatureRatio, f.pressureRatio, f.stagnationPressureRatio,
                          f.entropy}) {
            EXPECT_TRUE(std::isfinite(v)) << label(k, c, "M", M);
          }
        }
      }
    }
  }
}

TEST(GeneralizedCoefficients, FromPropertyRatios) {
  // Friction alone.
  PropertyRatioCoefficients r = generalizedCoefficientsFromRatios(1.0f, 1.0f, 1.0f, 0.0f, 0.1f);
  EXPECT_TRUE(r.defined && r.valid);
  EXPECT_EQ(r.C1, 0.0f);
  EXPECT_EQ(r.C2, 1.0f);
  // Nothing changes.
  r = generalizedCoefficientsFromRatios(1.0f, 1.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_FALSE(r.defined);
  // Area change alone: C1 = -2, C2 = 0 (isentropic).
  r = generalizedCoefficientsFromRatios(2.0f, 1.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(r.C1, -2.0f);
  EXPECT_EQ(r.C2, 0.0f);
  // Heating alone: C1 = C2 = 1 (c = 1, the Rayleigh line).
  r = generalizedCoefficientsFromRatios(1.0f, 1.5f, 1.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(r.C1, 1.0f);
  EXPECT_FLOAT_EQ(r.C2, 1.0f);
  // Injection alone with y = .8571429: C1 = 2, C2 = 2(1 - y), c = (k-1)/(2k) for air.
  r = generalizedCoefficientsFromRatios(1.0f, 1.0f, 1.2f, 0.8571429f, 0.0f);
  EXPECT_FLOAT_EQ(r.C1, 2.0f);
  EXPECT_NEAR(r.C2 / r.C1, 0.142857f, 1e-6f);
  EXPECT_NEAR(generalizedRelations(kAir, r.C2 / r.C1, 2.0f).fRatio, 0.50367f, 0.000005f);
  // Ratios without a logarithm.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(generalizedCoefficientsFromRatios(bad, 1.0f, 1.0f, 0.0f, 0.0f).valid);
    EXPECT_FALSE(generalizedCoefficientsFromRatios(2.0f, bad, 1.0f, 0.0f, 0.0f).valid);
  }
}

}  // namespace
}  // namespace ventaro
