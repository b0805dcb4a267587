// Cost per call of the Fanno, Rayleigh and isothermal relations and of their inverse solvers.
// Each iterative solver is measured at an easy input and at a slow one: close to the reference
// state, where the iterations converge linearly and the finish on the residual does the rest,
// or close to a limit of the given value.

#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "flow1d/fanno.hpp"
#include "flow1d/isothermal.hpp"
#include "flow1d/rayleigh.hpp"

namespace ventaro {
namespace {

using bench::kAir;
using bench::opaque;

// ---- Fanno ----

void BM_FannoRelations(benchmark::State& state, float M) {
  // M = 0.5 and M = 2 lie on either side of M = 1, so any difference in cost between subsonic and
  // supersonic input shows up as two separate rows.
  for (auto _ : state) benchmark::DoNotOptimize(fannoRelations(kAir, opaque(M)));
}
BENCHMARK_CAPTURE(BM_FannoRelations, M0_5, 0.5f);
BENCHMARK_CAPTURE(BM_FannoRelations, M2, 2.0f);

void BM_FannoMachFromPressureRatio(benchmark::State& state) {
  // Only the ratio is opaque. kAir is the constexpr 1.4 from bench_support, so the heat-capacity
  // ratio is a compile-time constant in every call of this file.
  for (auto _ : state) benchmark::DoNotOptimize(fannoMachFromPressureRatio(kAir, opaque(2.0f)));
}
BENCHMARK(BM_FannoMachFromPressureRatio);

void BM_FannoMachFromVelocityRatio(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fannoMachFromVelocityRatio(kAir, opaque(1.6f)));
}
BENCHMARK(BM_FannoMachFromVelocityRatio);

void BM_FannoMachFromTemperatureRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(fannoMachFromTemperatureRatio(kAir, opaque(0.8f)));
  }
}
BENCHMARK(BM_FannoMachFromTemperatureRatio);

// The ratio is captured per run and hidden inside the loop, so both cases share one body.
void BM_FannoMachFromStagnationPressureRatio(benchmark::State& state, float ratio) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(fannoMachFromStagnationPressureRatio(kAir, opaque(ratio)));
  }
}
BENCHMARK_CAPTURE(BM_FannoMachFromStagnationPressureRatio, easy_1_5, 1.5f);
// 1.0001 is only 1e-4 above one, the nearest of these inputs to the reference state.
BENCHMARK_CAPTURE(BM_FannoMachFromStagnationPressureRatio, slow_1_0001, 1.0001f);

// The friction lengths run from 1e-8 to 1000, covering the reference state, the limit and a long
// duct with one body.
void BM_FannoMachFromFrictionLength(benchmark::State& state, float F) {
  for (auto _ : state) benchmark::DoNotOptimize(fannoMachFromFrictionLength(kAir, opaque(F)));
}
BENCHMARK_CAPTURE(BM_FannoMachFromFrictionLength, easy_0_1, 0.1f);
BENCHMARK_CAPTURE(BM_FannoMachFromFrictionLength, near_limit_0_82, 0.82f);
BENCHMARK_CAPTURE(BM_FannoMachFromFrictionLength, long_duct_1000, 1000.0f);
// 1e-8 is the smallest friction length here, a near-zero distance from the reference state.
BENCHMARK_CAPTURE(BM_FannoMachFromFrictionLength, tiny_1e_8, 1e-8f);

// ---- Rayleigh ----

void BM_RayleighRelations(benchmark::State& state, float M) {
  // As with Fanno, one subsonic and one supersonic Mach number, so both sides of M = 1 are timed.
  for (auto _ : state) benchmark::DoNotOptimize(rayleighRelations(kAir, opaque(M)));
}
BENCHMARK_CAPTURE(BM_RayleighRelations, M0_5, 0.5f);
BENCHMARK_CAPTURE(BM_RayleighRelations, M2, 2.0f);

// Each of the next four inverses is timed at a single input, with no slow case beside it.
void BM_RayleighMachFromStagnationTemperatureRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(rayleighMachFromStagnationTemperatureRatio(kAir, opaque(0.8f)));
  }
}
BENCHMARK(BM_RayleighMachFromStagnationTemperatureRatio);

void BM_RayleighMachFromTemperatureRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(rayleighMachFromTemperatureRatio(kAir, opaque(0.8f)));
  }
}
BENCHMARK(BM_RayleighMachFromTemperatureRatio);

void BM_RayleighMachFromVelocityRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(rayleighMachFromVelocityRatio(kAir, opaque(1.2f)));
  }
}
BENCHMARK(BM_RayleighMachFromVelocityRatio);

void BM_RayleighMachFromPressureRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(rayleighMachFromPressureRatio(kAir, opaque(1.2f)));
  }
}
BENCHMARK(BM_RayleighMachFromPressureRatio);

// Three captured ratios share this body, from an easy one to the two slow ones below.
void BM_RayleighMachFromStagnationPressureRatio(benchmark::State& state, float ratio) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(rayleighMachFromStagnationPressureRatio(kAir, opaque(ratio)));
  }
}
BENCHMARK_CAPTURE(BM_RayleighMachFromStagnationPressureRatio, easy_1_2, 1.2f);
BENCHMARK_CAPTURE(BM_RayleighMachFromStagnationPressureRatio, slow_1_0001, 1.0001f);
BENCHMARK_CAPTURE(BM_RayleighMachFromStagnationPressureRatio, near_limit_1_2678, 1.2678f);

// ---- Isothermal ----

void BM_IsothermalRelations(benchmark::State& state, float M) {
  // The isothermal relations are also timed on both sides of M = 1.
  for (auto _ : state) benchmark::DoNotOptimize(isothermalRelations(kAir, opaque(M)));
}
BENCHMARK_CAPTURE(BM_IsothermalRelations, M0_5, 0.5f);
BENCHMARK_CAPTURE(BM_IsothermalRelations, M2, 2.0f);

void BM_IsothermalMachFromPressureRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(isothermalMachFromPressureRatio(kAir, opaque(1.7f)));
  }
}
BENCHMARK(BM_IsothermalMachFromPressureRatio);

void BM_IsothermalMachFromVelocityRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(isothermalMachFromVelocityRatio(kAir, opaque(0.6f)));
  }
}
BENCHMARK(BM_IsothermalMachFromVelocityRatio);

void BM_IsothermalMachFromStagnationTemperatureRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(isothermalMachFromStagnationTemperatureRatio(kAir, opaque(0.9f)));
  }
}
BENCHMARK(BM_IsothermalMachFromStagnationTemperatureRatio);

// 1.5 is the easy ratio, and 1.0001 sits 1e-4 above one, next to the reference state.
void BM_IsothermalMachFromStagnationPressureRatio(benchmark::State& state, float ratio) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(isothermalMachFromStagnationPressureRatio(kAir, opaque(ratio)));
  }
}
BENCHMARK_CAPTURE(BM_IsothermalMachFromStagnationPressureRatio, easy_1_5, 1.5f);
BENCHMARK_CAPTURE(BM_IsothermalMachFromStagnationPressureRatio, slow_1_0001, 1.0001f);

// Three friction lengths share this body.
void BM_IsothermalMachFromFrictionLength(benchmark::State& state, float F) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(isothermalMachFromFrictionLength(kAir, opaque(F)));
  }
}
BENCHMARK_CAPTURE(BM_IsothermalMachFromFrictionLength, easy_1, 1.0f);
// 1e-6 is the slow end, close to the reference state, while 100 below is a long pipe far from it.
BENCHMARK_CAPTURE(BM_IsothermalMachFromFrictionLength, slow_1e_6, 1e-6f);
BENCHMARK_CAPTURE(BM_IsothermalMachFromFrictionLength, long_pipe_100, 100.0f);

}  // namespace
}  // namespace ventaro
