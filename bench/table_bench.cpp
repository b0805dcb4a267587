// Function-table writing speed: a million-row isentropic table written to a file by the
// writer's loop, against a plain loop that computes, formats and writes the same numbers.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "console/number_format.hpp"
#include "flow1d/isentropic.hpp"
#include "flow1d/isentropic_table.hpp"

namespace {

using namespace ventaro;

// A step of 1/1024 is exact in single precision over this range, so both loops take exactly
// a million Mach numbers.
constexpr float kStep = 1.0f / 1024.0f;
constexpr float kLast = 999999.0f / 1024.0f;
constexpr std::int64_t kRows = 1'000'000;

const TableParameters kAir{.k = 1.4f, .Rg = 53.34f / 32.174f, .y = 0.0f};

// A file name of this run's own (mkstemp makes it unique), so that two runs on one machine
// never write the same file.
std::string benchFile(const char* stem) {
  std::string path =
      (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  const int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed: " + path);
  close(fd);
  return path;
}

void BM_TableWriter(benchmark::State& state) {
  const std::string path = benchFile("ventaro_table_bench_writer");
  std::int64_t rows = 0;
  for (auto _ : state) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    writeTableHead(file, kIsentropicTableKind, kAir);
    const TableSummary summary =
        writeTableRows(file, kIsentropicTableKind, kAir, TableRange{0.0f, kLast, kStep});
    file.close();
    if (summary.rowsWritten != kRows) state.SkipWithError("unexpected row count");
    rows += summary.rowsWritten;
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  std::filesystem::remove(path);
}
BENCHMARK(BM_TableWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same relations, numbers and file, with no table kind, row buffer or screen
// callback in between.
void BM_PlainFormatLoop(benchmark::State& state) {
  const std::string path = benchFile("ventaro_table_bench_plain");
  std::int64_t rows = 0;
  for (auto _ : state) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "Isentropic Functions\r\nM,A/A*,p/Po,T/To,rho/rhoo,MassPo,Massp,M*\r\n";
    for (float M = 0.0f; M <= kLast; M = M + kStep) {
      const IsentropicFunctions f = isentropicRelations(M, kAir.k, kAir.Rg);
      file << formatNumber(M) << ',' << formatNumber(f.areaRatio) << ','
           << formatNumber(f.pressureRatio) << ',' << formatNumber(f.temperatureRatio) << ','
           << formatNumber(f.densityRatio) << ',' << formatNumber(f.massFlowPo) << ','
           << formatNumber(f.massFlowP) << ',' << formatNumber(f.mStar) << "\r\n";
      ++rows;
    }
    file.close();
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  std::filesystem::remove(path);
}
BENCHMARK(BM_PlainFormatLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
