// Cost per call of the mass-injection relations and inverses. The iterative inverses are
// measured at an easy input and at their slow ones: y = 1 mass flow next to its maximum,
// where the fixed points creep; Po/Po* just below its value at rest and very large.

#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "flow1d/mass_injection.hpp"

namespace ventaro {
namespace {

using bench::kAir;
using bench::opaque;

void BM_InjectionRelations(benchmark::State& state, float y) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(injectionRelations(kAir, y, opaque(2.0f)));
    benchmark::DoNotOptimize(injectionEntropy(kAir, y, opaque(2.0f)));
  }
}
BENCHMARK_CAPTURE(BM_InjectionRelations, perpendicular, 0.0f);
BENCHMARK_CAPTURE(BM_InjectionRelations, equal_velocity, 1.0f);

void BM_InjectionMassFlow(benchmark::State& state, float y, float W) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(injectionMachFromMassFlowRatio(kAir, y, opaque(W)));
  }
}
BENCHMARK_CAPTURE(BM_InjectionMassFlow, closed_form_0_9, 0.0f, 0.9f);
BENCHMARK_CAPTURE(BM_InjectionMassFlow, fixed_point_0_5, 1.0f, 0.5f);
BENCHMARK_CAPTURE(BM_InjectionMassFlow, fixed_point_slow_0_9999, 1.0f, 0.9999f);
BENCHMARK_CAPTURE(BM_InjectionMassFlow, fixed_point_slowest_0_99999994, 1.0f, 0.99999994f);

void BM_InjectionStagnationPressure(benchmark::State& state, float P) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(injectionMachFromStagnationPressureRatio(kAir, opaque(P)));
  }
}
BENCHMARK_CAPTURE(BM_InjectionStagnationPressure, easy_1_05, 1.05f);
BENCHMARK_CAPTURE(BM_InjectionStagnationPressure, below_rest_1_26787, 1.26787f);
BENCHMARK_CAPTURE(BM_InjectionStagnationPressure, large_2e8, 2e8f);
BENCHMARK_CAPTURE(BM_InjectionStagnationPressure, largest_3e38, 3e38f);

void BM_InjectionEqualVelocityPressure(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(injectionMachFromPressureRatio(kAir, 1.0f, opaque(1.8f)));
  }
}
BENCHMARK(BM_InjectionEqualVelocityPressure);

}  // namespace
}  // namespace ventaro
