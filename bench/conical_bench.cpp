// Cost of the conical-shock solutions: one Taylor-Maccoll integration, the search for the
// attachment limit, and the full solve for a given cone (limit and shooting) at an ordinary
// and at a hard case (a thin cone in hypersonic flow, whose shock lies close to the Mach
// angle).

#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "flow2d/conical_shock.hpp"

namespace ventaro {
namespace {

using bench::kAir;
using bench::opaque;

void BM_ConicalIntegration(benchmark::State& state) {
  ConicalProfile profile;
  // M1 = 2, shock 31.2 degrees: the profile of a 10-degree cone, 86 grid steps.
  const float excess = (31.2f - 30.0f) * kConicalRadiansPerDegree;
  for (auto _ : state) {
    benchmark::DoNotOptimize(integrateConicalFlow(opaque(2.0f), kAir, excess, profile));
    benchmark::DoNotOptimize(profile);
  }
}
BENCHMARK(BM_ConicalIntegration);

void BM_ConicalAttachmentLimit(benchmark::State& state, float M1) {
  for (auto _ : state) benchmark::DoNotOptimize(conicalAttachmentLimit(opaque(M1), kAir));
}
BENCHMARK_CAPTURE(BM_ConicalAttachmentLimit, mach_2, 2.0f);
BENCHMARK_CAPTURE(BM_ConicalAttachmentLimit, mach_20, 20.0f);

// The shooting alone, with the attachment limit known (as the calculator has it once the
// free stream is entered).
void BM_ConicalShooting(benchmark::State& state, float M1, float cone) {
  const ConicalAttachmentLimit limit = conicalAttachmentLimit(M1, kAir);
  for (auto _ : state)
    benchmark::DoNotOptimize(solveConicalShockFromCone(opaque(M1), kAir, cone, limit));
}
BENCHMARK_CAPTURE(BM_ConicalShooting, mach_2_cone_10, 2.0f, 10.0f);
BENCHMARK_CAPTURE(BM_ConicalShooting, mach_20_cone_3, 20.0f, 3.0f);

// Everything option 1 computes: the attachment limit, then the shooting.
void BM_ConicalFullSolve(benchmark::State& state, float M1, float cone) {
  for (auto _ : state) benchmark::DoNotOptimize(solveConicalShockFromCone(opaque(M1), kAir, cone));
}
BENCHMARK_CAPTURE(BM_ConicalFullSolve, mach_2_cone_10, 2.0f, 10.0f);
BENCHMARK_CAPTURE(BM_ConicalFullSolve, mach_20_cone_3, 20.0f, 3.0f);

}  // namespace
}  // namespace ventaro
