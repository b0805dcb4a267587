// Cost per call of the flow relations and inverse solvers. Iterative solvers are measured at an
// easy input and at one close to M = 1, where their steps shrink slowly.

#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/normal_shock.hpp"
#include "nozzles/nozzle_flow.hpp"

namespace ventaro {
namespace {

using bench::kAir;
using bench::opaque;

// This is a plain const float, not constexpr, evaluated once at startup. Every call here that
// takes it gets the same value, including the forward call that derives the mass-flow input below,
// so forward and inverse agree.
const float kAirRg = 53.34f / 32.174f;

void BM_IsentropicRelations(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(isentropicRelations(opaque(2.0f), kAir, kAirRg));
}
BENCHMARK(BM_IsentropicRelations);

// ---- Isentropic inverses ----

void BM_MachFromAreaRatio(benchmark::State& state, float areaRatio) {
  for (auto _ : state)
    benchmark::DoNotOptimize(isentropicMachFromAreaRatio(opaque(areaRatio), kAir));
}
// 1.6875 is A/A* at M = 2 for k = 1.4: 0.5·(0.8333·1.8)³ = 0.5·1.5³ = 1.6875.
BENCHMARK_CAPTURE(BM_MachFromAreaRatio, easy_1_6875, 1.6875f);
// 1.0001 is 1e-4 above one, an area ratio barely past the throat.
BENCHMARK_CAPTURE(BM_MachFromAreaRatio, slow_1_0001, 1.0001f);

void BM_MachFromMassFlowPo(benchmark::State& state, float atMach) {
  // The input is derived once, before timing, from the forward relation at the captured Mach
  // number. The inverse therefore gets a value that is exactly reachable, and only the inverse is
  // measured.
  const float given = isentropicRelations(atMach, kAir, kAirRg).massFlowPo;
  for (auto _ : state) {
    benchmark::DoNotOptimize(isentropicMachFromMassFlowPo(opaque(given), kAir, kAirRg));
  }
}
BENCHMARK_CAPTURE(BM_MachFromMassFlowPo, easy_M2, 2.0f);
// Starting from M = 0.99 puts the given mass flow right beside its value at M = 1.
BENCHMARK_CAPTURE(BM_MachFromMassFlowPo, slow_M0_99, 0.99f);

void BM_MachFromPressureRatio(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(isentropicMachFromPressureRatio(opaque(0.128f), kAir));
}
BENCHMARK(BM_MachFromPressureRatio);

void BM_MachFromTemperatureRatio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(isentropicMachFromTemperatureRatio(opaque(0.556f), kAir));
  }
}
BENCHMARK(BM_MachFromTemperatureRatio);

void BM_MachFromDensityRatio(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(isentropicMachFromDensityRatio(opaque(0.23f), kAir));
}
BENCHMARK(BM_MachFromDensityRatio);

void BM_MachFromMassFlowP(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(isentropicMachFromMassFlowP(opaque(2.47f), kAir, kAirRg));
  }
}
BENCHMARK(BM_MachFromMassFlowP);

void BM_MachFromMStar(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(isentropicMachFromMStar(opaque(1.63f), kAir));
}
BENCHMARK(BM_MachFromMStar);

void BM_MachFromImpulseRatio(benchmark::State& state, float impulseRatio) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(isentropicMachFromImpulseRatio(opaque(impulseRatio), kAir));
  }
}
// The two runs differ in the root count their names give, so both paths of the inverse are timed.
BENCHMARK_CAPTURE(BM_MachFromImpulseRatio, two_roots_1_2, 1.2f);
BENCHMARK_CAPTURE(BM_MachFromImpulseRatio, one_root_1_5, 1.5f);

// ---- Normal shock ----

void BM_NormalShockRelations(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(normalShockRelations(kAir, opaque(2.0f)));
}
BENCHMARK(BM_NormalShockRelations);

void BM_ShockMachFromMy(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(machFromMy(kAir, opaque(0.577f)));
}
BENCHMARK(BM_ShockMachFromMy);

void BM_ShockMachFromTemperatureRatio(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(machFromTemperatureRatio(kAir, opaque(1.6875f)));
}
BENCHMARK(BM_ShockMachFromTemperatureRatio);

// The inputs are the M = 2 shock figures. The pressure ratio is p2/p1 = 1 + 2.8/2.4·3 = 4.5, the
// density ratio is 2.4·4/3.6 = 2.6667, and the temperature ratio is their quotient, 1.6875.
void BM_ShockMachFromPressureRatio(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(machFromPressureRatio(kAir, opaque(4.5f)));
}
BENCHMARK(BM_ShockMachFromPressureRatio);

void BM_ShockMachFromDensityRatio(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(machFromDensityRatio(kAir, opaque(2.6667f)));
}
BENCHMARK(BM_ShockMachFromDensityRatio);

void BM_ShockMachFromStagnationPressureRatio(benchmark::State& state, float ratio) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(machFromStagnationPressureRatio(kAir, opaque(ratio)));
  }
}
// 0.5 is a strong shock.
BENCHMARK_CAPTURE(BM_ShockMachFromStagnationPressureRatio, easy_0_5, 0.5f);
BENCHMARK_CAPTURE(BM_ShockMachFromStagnationPressureRatio, weak_0_9999, 0.9999f);
// 1.0 is the stagnation-pressure ratio of a shock at M = 1 itself, and 0.9999 is just below it.
BENCHMARK_CAPTURE(BM_ShockMachFromStagnationPressureRatio, slow_1, 1.0f);

// ---- Converging-diverging nozzle with a shock in the diverging part (Mach 2 design) ----

void BM_CdNozzleShockLocation(benchmark::State& state) {
  // 1.6875 is the A/A* of the Mach 2 design, passed as a literal; only the second argument is
  // opaque. Comparing this run with the next shows how much more the sections cost than the shock
  // location alone.
  for (auto _ : state) {
    benchmark::DoNotOptimize(locateCdNozzleShock(1.6875f, opaque(0.7f), kAir, kAirRg));
  }
}
BENCHMARK(BM_CdNozzleShockLocation);

// This run uses the same two arguments as BM_CdNozzleShockLocation, so the two benchmarks time one
// case.
void BM_CdNozzleSectionsWithShock(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(cdNozzleSections(1.6875f, opaque(0.7f), kAir, kAirRg));
  }
}
BENCHMARK(BM_CdNozzleSectionsWithShock);

}  // namespace
}  // namespace ventaro
