// The cost of keeping typed input in its place: a long line echoed into a narrow field (the
// field is drawn afresh for every key once it scrolls), and the memory display with values
// too wide for their slots (each is rounded to fewer digits until it fits).
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "services/results.hpp"
#include "shell/working_state.hpp"

namespace ventaro {
namespace {

// 300 keys into the 16-cell field of a calculator box.
void BM_LongLineIntoNarrowField(benchmark::State& state) {
  const std::string typed(300, '3');
  LineField field;
  field.lastColumn = 24;
  field.blankFirst = false;
  for (auto _ : state) {
    state.PauseTiming();
    MemoryBackend keys;
    keys.typeLine(typed);
    Console console(keys);
    console.locate(6, 7);
    state.ResumeTiming();
    const std::string line = console.readLine("", true, field);
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(typed.size() + 1));
}
BENCHMARK(BM_LongLineIntoNarrowField);

// Every memory needs fewer digits or a shorter label.
void BM_MemoryDisplayOfWideValues(benchmark::State& state) {
  MemoryBackend keys;
  Console console(keys);
  WorkingState working;
  for (int n = 1; n <= MemoryBank::kCount; ++n)
    working.memories[n] = Memory{-1.234567e-12f * static_cast<float>(n), "rho/rhoo-long"};
  for (auto _ : state) {
    showMemories(console, working);
    benchmark::DoNotOptimize(console.screen());
  }
}
BENCHMARK(BM_MemoryDisplayOfWideValues);

}  // namespace
}  // namespace ventaro
