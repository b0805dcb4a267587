// Function-table writing speed: a million-row isentropic table written to a file by the
// writer's loop, against a floor that computes the same numbers and writes them with the
// standard library's fastest conversion.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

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

// The floor: the same relations and the same eight columns per row, each number the standard
// library's shortest text with a blank on either side, gathered in a block of the writer's size
// and sent with big fwrite calls. No table kind, no number format of our own.
void BM_ToCharsFloor(benchmark::State& state) {
  const std::string path = benchFile("ventaro_table_bench_floor.dat");
  constexpr std::size_t kBlock = std::size_t{1} << 17;
  std::vector<char> block(kBlock);
  std::int64_t rows = 0;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      state.SkipWithError("cannot open the bench file");
      break;
    }
    std::fputs("Isentropic Functions\r\nM,A/A*,p/Po,T/To,rho/rhoo,MassPo,Massp,M*\r\n", file);
    char* end = block.data();
    for (float M = 0.0f; M <= kLast; M = M + kStep) {
      const IsentropicFunctions f = isentropicRelations(M, kAir.k, kAir.Rg);
      if (block.data() + kBlock - end < 256) {
        std::fwrite(block.data(), 1, static_cast<std::size_t>(end - block.data()), file);
        end = block.data();
      }
      for (float value : {M, f.areaRatio, f.pressureRatio, f.temperatureRatio, f.densityRatio,
                          f.massFlowPo, f.massFlowP, f.mStar}) {
        *end++ = ' ';
        end = std::to_chars(end, end + 32, value).ptr;
        *end++ = ' ';
        *end++ = ',';
      }
      end[-1] = '\r';
      *end++ = '\n';
      ++rows;
    }
    std::fwrite(block.data(), 1, static_cast<std::size_t>(end - block.data()), file);
    std::fclose(file);
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  std::filesystem::remove(path);
}
BENCHMARK(BM_ToCharsFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
