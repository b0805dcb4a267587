// Cost per call of the generalized-flow relations and inverse solvers, at the calculator's
// figures and at the hard cases: roots beside the singular Mach number, tiny F', c in the
// band around (k-1)/(2k).

#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "flow1d/generalized_flow.hpp"

namespace ventaro {
namespace {

using bench::kAir;
using bench::opaque;

// Only M = 2 is opaque here; c is captured. 0.142857 equals (k − 1)/(2k) = 0.4/2.8 for k = 1.4, so
// the second run sits inside the band.
void BM_GeneralizedRelations(benchmark::State& state, float c) {
  for (auto _ : state) benchmark::DoNotOptimize(generalizedRelations(kAir, c, opaque(2.0f)));
}
BENCHMARK_CAPTURE(BM_GeneralizedRelations, c_minus_0_2, -0.2f);
BENCHMARK_CAPTURE(BM_GeneralizedRelations, c_band_0_142857, 0.142857f);

// Each case passes {c, false}. The case names record which pair of c and F' gives two roots, three
// roots, a root beside the singular Mach number, or a tiny F'.
void BM_GeneralizedFRatio(benchmark::State& state, float c, float F) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(generalizedMachFromFRatio(kAir, {c, false}, opaque(F)));
  }
}
BENCHMARK_CAPTURE(BM_GeneralizedFRatio, two_roots_c0_F0_6, 0.0f, 0.6f);
BENCHMARK_CAPTURE(BM_GeneralizedFRatio, three_roots_c_minus_0_2, -0.2f, 0.6f);
BENCHMARK_CAPTURE(BM_GeneralizedFRatio, three_roots_c_minus_1, -1.0f, 1.2f);
BENCHMARK_CAPTURE(BM_GeneralizedFRatio, beside_Ms_c_minus_0_75, -0.75f, 1.1f);
BENCHMARK_CAPTURE(BM_GeneralizedFRatio, tiny_F_0_001, 0.0f, 0.001f);

// The cases run from a single root at c = 0.5 to three roots at c = −0.2.
void BM_GeneralizedPressure(benchmark::State& state, float c, float p) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(generalizedMachFromPressureRatio(kAir, {c, false}, opaque(p)));
  }
}
BENCHMARK_CAPTURE(BM_GeneralizedPressure, one_root_c0_5, 0.5f, 2.0f);
BENCHMARK_CAPTURE(BM_GeneralizedPressure, three_roots_c_minus_0_2, -0.2f, 0.2f);

void BM_GeneralizedStagnationPressure(benchmark::State& state, float c, float Po) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        generalizedMachFromStagnationPressureRatio(kAir, {c, false}, opaque(Po)));
  }
}
BENCHMARK_CAPTURE(BM_GeneralizedStagnationPressure, two_roots_c1, 1.0f, 1.1f);
BENCHMARK_CAPTURE(BM_GeneralizedStagnationPressure, three_roots_c_minus_1, -1.0f, 1.5f);

// This is the only case with the second member set to true, and the very large first member goes
// with it.
void BM_GeneralizedC1Zero(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(generalizedMachFromFRatio(kAir, {99999.0f, true}, opaque(0.6f)));
  }
}
BENCHMARK(BM_GeneralizedC1Zero);

}  // namespace
}  // namespace ventaro
