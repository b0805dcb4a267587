// Every one of the 2^32 float bit patterns through the console's formatter and through the
// reference it replaced, compared byte for byte. Too slow for every test run (a quarter of an
// hour of processor time), so it is a program of its own, built and run on request:
//   ninja ventaro_format_all_floats && tests/ventaro_format_all_floats [threads]
// It prints the first differences, their count and the time taken; the exit status is 0 only
// when there are none.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/number_format.hpp"
#include "support/reference_number_format.hpp"

namespace {

constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
// Work is handed out in slices, so threads that run slower (a busy machine) take fewer.
constexpr std::uint64_t kSlice = std::uint64_t{1} << 22;
constexpr int kShownDifferences = 20;

}  // namespace

int main(int argc, char** argv) {
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : hardware;
  const auto start = std::chrono::steady_clock::now();

  std::atomic<std::uint64_t> nextSlice{0};
  std::atomic<std::uint64_t> differences{0};
  std::atomic<std::uint64_t> slicesDone{0};
  std::mutex report;
  const auto work = [&] {
    for (;;) {
      const std::uint64_t first = nextSlice.fetch_add(kSlice);
      if (first >= kPatterns) return;
      for (std::uint64_t bits = first; bits < first + kSlice; ++bits) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        const std::string fast = ventaro::formatNumber(value);
        const std::string reference = ventaro::testing::referenceFormatNumber(value);
        if (fast == reference) continue;
        if (differences.fetch_add(1) < kShownDifferences) {
          const std::lock_guard lock(report);
          std::printf("%08llx: \"%s\" instead of \"%s\"\n", static_cast<unsigned long long>(bits),
                      fast.c_str(), reference.c_str());
        }
      }
      const std::uint64_t done = slicesDone.fetch_add(1) + 1;
      if (done % 64 == 0) {
        const std::lock_guard lock(report);
        std::printf("%llu of %llu slices\n", static_cast<unsigned long long>(done),
                    static_cast<unsigned long long>(kPatterns / kSlice));
        std::fflush(stdout);
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < std::max(1u, threads); ++i) pool.emplace_back(work);
  for (std::thread& thread : pool) thread.join();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("all %llu bit patterns: %llu differences, %.0f s on %u threads\n",
              static_cast<unsigned long long>(kPatterns),
              static_cast<unsigned long long>(differences.load()), seconds, std::max(1u, threads));
  return differences.load() == 0 ? 0 : 1;
}
