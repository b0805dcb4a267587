// Flow simulator: steps per second of a march with all four changes on, and the memory a run
// takes. The march keeps no rows, so a run of any length should allocate nothing; the
// allocation counter below checks that for runs of a thousand and a hundred thousand steps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "shell/working_state.hpp"
#include "simulator/flow_simulator.hpp"
#include "simulator/flow_simulator_screens.hpp"

namespace {

// Counts every allocation through the global operator new of this program.
std::atomic<std::int64_t> allocationCount{0};

}  // namespace

// GCC's mismatched-allocation warning does not know that these replace the global operators
// together, and reads the malloc/free pair as a mismatch once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace ventaro;

// Subsonic inflow at M = .3 through a contracting, heated, rough duct with injection: every
// term of the influence coefficients is non-zero on every step.
DuctSetup allFourChanges(float n) {
  DuctSetup s;
  s.startMach = 0.3f;
  s.n = n;
  s.area = constantRatioChange(0.9f, n);
  s.stagnationTemperature = linearChange(1.2f);
  s.injection = parabolicChange(1.05f, 1.02f, 0.3f);
  s.fLD = 0.05f;
  s.y = 0.5f;
  return s;
}

void BM_MarchAllFourChanges(benchmark::State& state) {
  const float n = static_cast<float>(state.range(0));
  const DuctSetup setup = allFourChanges(n);
  float lastMach = 0.0f;
  const DuctStationSink sink = [&lastMach](const DuctStation& row) {
    lastMach = row.M;
    return true;
  };
  std::int64_t steps = 0;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = allocationCount.load();
    const MarchOutcome out = marchDuct(setup, sink);
    allocations += allocationCount.load() - before;
    if (out.status != MarchStatus::completed) state.SkipWithError("the run did not complete");
    steps += out.stations - 1;
    benchmark::DoNotOptimize(lastMach);
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["allocations/run"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MarchAllFourChanges)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A supersonic run that ends beyond its choking length, at a coarse n where each step is
// checked by sub-steps: the cost of that check at its worst.
void BM_MarchPastChoking(benchmark::State& state) {
  DuctSetup setup;
  setup.startMach = 2.0f;
  setup.fLD = 0.08f;
  setup.n = static_cast<float>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(marchDuct(setup, {}).status);
}
BENCHMARK(BM_MarchPastChoking)->Arg(2)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same 100,000-step run through the simulator's screens: the dialogue, the run screen that
// shows its rows a few times a second, and (with Arg 1) the result file, up to the capture.
void BM_SimulatorRunScreen(benchmark::State& state) {
  const bool withFile = state.range(0) != 0;
  const std::string path =
      (std::filesystem::temp_directory_path() / "ventaro_simulator_bench.dat").string();
  std::int64_t steps = 0;
  for (auto _ : state) {
    MemoryBackend keys;
    if (withFile) {
      keys.type("F");
      keys.typeLine(path);
    } else {
      keys.type("1");
    }
    for (const char* line : {".3", "100000"}) keys.typeLine(line);
    keys.type("C");
    keys.typeLine(".9");
    keys.type("L");
    keys.typeLine("1.2");
    keys.typeLine(".05");
    keys.type("P");
    for (const char* line : {"1.05", "1.02", ".3", ".5"}) keys.typeLine(line);
    Console console(keys);
    WorkingState working;
    try {
      runFlowSimulator(console, working);
    } catch (const InputEnded&) {
      // The script ends at the result capture.
    }
    if (working.results.length != 7) state.SkipWithError("the run did not complete");
    steps += 100000;
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SimulatorRunScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
