// Cost per call of the oblique-shock options and the Prandtl-Meyer relations and inverses, at
// typical inputs; the Prandtl-Meyer inverse also near its largest angle, where the Mach number
// grows without bound.

#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "flow2d/oblique_shock.hpp"
#include "flow2d/prandtl_meyer.hpp"

namespace ventaro {
namespace {

using bench::kAir;
using bench::opaque;

// ---- Oblique shock: one call per option, at M1 = 2 and sigma = 40 or delta = 10 ----

void BM_ObliqueMachAndShockAngle(benchmark::State& state) {
  // Only M1 goes through opaque; the 40-degree shock angle stays a literal. Every benchmark in
  // this file follows that pattern, hiding exactly one varying argument so each pass redoes the
  // work that depends on it.
  for (auto _ : state)
    benchmark::DoNotOptimize(obliqueFromMachAndShockAngle(kAir, opaque(2.0f), 40.0f));
}
BENCHMARK(BM_ObliqueMachAndShockAngle);

// A negative angle stands for the largest deflection itself, where the two roots meet.
void BM_ObliqueMachAndDeflection(benchmark::State& state, float delta) {
  // The largest deflection is found once, before timing, at the same M1 = 2 the loop passes. The
  // two literals must stay equal, or the at_max case would no longer sit where the two roots meet
  // for that Mach number.
  if (delta < 0.0f) delta = maximumDeflection(kAir, 2.0f).deltaMax;
  for (auto _ : state)
    benchmark::DoNotOptimize(obliqueFromMachAndDeflection(kAir, opaque(2.0f), delta));
}
// Each BENCHMARK_CAPTURE line registers one run: it passes the trailing values as the extra
// parameters and adds the given name to the reported benchmark name.
BENCHMARK_CAPTURE(BM_ObliqueMachAndDeflection, typical_10, 10.0f);
BENCHMARK_CAPTURE(BM_ObliqueMachAndDeflection, small_0_01, 0.01f);
// -1 is only a sentinel. Any negative value takes the branch above, so a real negative deflection
// cannot be timed through this function.
BENCHMARK_CAPTURE(BM_ObliqueMachAndDeflection, at_max, -1.0f);

// The ratio kind and its value arrive as captured arguments, while M1 stays at 2 for every option.
void BM_ObliqueMachAndRatio(benchmark::State& state, ShockRatio ratio, float value) {
  for (auto _ : state)
    benchmark::DoNotOptimize(obliqueFromMachAndRatio(kAir, opaque(2.0f), ratio, value));
}
// These pressure, stagnation-pressure and temperature values recur unchanged in the
// downstream-Mach and shock-angle families below, so those options are timed on the same figures.
BENCHMARK_CAPTURE(BM_ObliqueMachAndRatio, option3_pressure, ShockRatio::pressure, 1.7615f);
BENCHMARK_CAPTURE(BM_ObliqueMachAndRatio, option4_stagnation, ShockRatio::stagnationPressure,
                  0.98179f);
BENCHMARK_CAPTURE(BM_ObliqueMachAndRatio, option5_temperature, ShockRatio::temperature, 1.1818f);
BENCHMARK_CAPTURE(BM_ObliqueMachAndRatio, option6_density, ShockRatio::density, 1.4906f);

// Here the given Mach number is the downstream one, 1.6173, and it is the argument made opaque.
void BM_ObliqueDownstreamMachAndRatio(benchmark::State& state, ShockRatio ratio, float value) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        obliqueFromDownstreamMachAndRatio(kAir, opaque(1.6173f), ratio, value));
  }
}
BENCHMARK_CAPTURE(BM_ObliqueDownstreamMachAndRatio, option7_pressure, ShockRatio::pressure,
                  1.7615f);
BENCHMARK_CAPTURE(BM_ObliqueDownstreamMachAndRatio, option8_stagnation,
                  ShockRatio::stagnationPressure, 0.98179f);
BENCHMARK_CAPTURE(BM_ObliqueDownstreamMachAndRatio, option9_temperature, ShockRatio::temperature,
                  1.1818f);

// The shock angle is the hidden input, and the deflection stays fixed at 10 degrees.
void BM_ObliqueAngles(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(obliqueFromAngles(kAir, opaque(40.0f), 10.0f));
}
BENCHMARK(BM_ObliqueAngles);

void BM_ObliqueShockAngleAndRatio(benchmark::State& state, ShockRatio ratio, float value) {
  for (auto _ : state)
    benchmark::DoNotOptimize(obliqueFromShockAngleAndRatio(kAir, opaque(40.0f), ratio, value));
}
BENCHMARK_CAPTURE(BM_ObliqueShockAngleAndRatio, optionU_pressure, ShockRatio::pressure, 1.7615f);
BENCHMARK_CAPTURE(BM_ObliqueShockAngleAndRatio, optionV_stagnation, ShockRatio::stagnationPressure,
                  0.98179f);
BENCHMARK_CAPTURE(BM_ObliqueShockAngleAndRatio, optionW_temperature, ShockRatio::temperature,
                  1.1818f);

// Unlike the other families, the ratio value itself is made opaque and the deflection is fixed.
// The pressure case passes 3.0 rather than the 1.7615 used by the other pressure runs.
void BM_ObliqueRatioAndDeflection(benchmark::State& state, ShockRatio ratio, float value) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(obliqueFromRatioAndDeflection(kAir, ratio, opaque(value), 10.0f));
  }
}
BENCHMARK_CAPTURE(BM_ObliqueRatioAndDeflection, optionX_pressure, ShockRatio::pressure, 3.0f);
BENCHMARK_CAPTURE(BM_ObliqueRatioAndDeflection, optionY_stagnation, ShockRatio::stagnationPressure,
                  0.87697f);
BENCHMARK_CAPTURE(BM_ObliqueRatioAndDeflection, optionZ_temperature, ShockRatio::temperature,
                  1.4211f);

// This times the same call that BM_ObliqueMachAndDeflection makes once, outside its loop, for the
// at_max case.
void BM_ObliqueMaximumDeflection(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(maximumDeflection(kAir, opaque(2.0f)));
}
BENCHMARK(BM_ObliqueMaximumDeflection);

// ---- Prandtl-Meyer ----

void BM_PrandtlMeyerRelations(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(prandtlMeyerRelations(kAir, opaque(2.0f)));
}
BENCHMARK(BM_PrandtlMeyerRelations);

// The largest angle for k = 1.4 is 90°·(√6 − 1) ≈ 130.454°. So 130.45407 lies much closer to it
// than 130.4, and the gap in time between those two runs shows how the inverse's cost grows as the
// Mach number runs away.
void BM_MachFromPrandtlMeyerAngle(benchmark::State& state, float nu) {
  for (auto _ : state) benchmark::DoNotOptimize(machFromPrandtlMeyerAngle(kAir, opaque(nu)));
}
BENCHMARK_CAPTURE(BM_MachFromPrandtlMeyerAngle, easy_49_8, 49.8f);
BENCHMARK_CAPTURE(BM_MachFromPrandtlMeyerAngle, small_0_01, 0.01f);
BENCHMARK_CAPTURE(BM_MachFromPrandtlMeyerAngle, cycled_115_12573, 115.12573f);
BENCHMARK_CAPTURE(BM_MachFromPrandtlMeyerAngle, near_max_130_4, 130.4f);
BENCHMARK_CAPTURE(BM_MachFromPrandtlMeyerAngle, near_max_130_45407, 130.45407f);

void BM_MachFromMachAngle(benchmark::State& state) {
  // A Mach angle of 30 degrees gives M = 1/sin 30° = 2, the Mach number the forward relation above
  // is timed at.
  for (auto _ : state) benchmark::DoNotOptimize(machFromMachAngle(kAir, opaque(30.0f)));
}
BENCHMARK(BM_MachFromMachAngle);

void BM_PrandtlMeyerFromPressureRatio(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(prandtlMeyerFromPressureRatio(kAir, opaque(0.1278f)));
}
BENCHMARK(BM_PrandtlMeyerFromPressureRatio);

void BM_PrandtlMeyerFromTemperatureRatio(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(prandtlMeyerFromTemperatureRatio(kAir, opaque(0.5556f)));
}
BENCHMARK(BM_PrandtlMeyerFromTemperatureRatio);

}  // namespace
}  // namespace ventaro
