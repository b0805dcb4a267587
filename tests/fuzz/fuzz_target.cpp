// The libFuzzer target: each input is the keys of one whole session of the program, run in
// memory with every invariant checked (fuzz_session.hpp). A broken invariant is reported with
// the screen it broke on and ends the fuzzer like a crash, so libFuzzer keeps the input.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_session.hpp"

namespace {

ventaro::fuzzing::SessionOptions options;

void removeScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(options.scratchDirectory, ignored);
}

}  // namespace

// Every session runs in a fresh, empty folder of its own, which must stay empty: the program
// writes its files only through the seam, which keeps them in memory.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "ventaro-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("ventaro_fuzz: no scratch folder");
    abort();
  }
  options.programDirectory = VENTARO_DATA_DIR;
  options.scratchDirectory = pattern;
  atexit(removeScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view keys(reinterpret_cast<const char*>(data), size);
  const ventaro::fuzzing::SessionReport report = ventaro::fuzzing::runSession(keys, options);
  if (!report.failure.empty()) {
    std::fprintf(stderr, "\n==== ventaro: broken invariant\n%s\n", report.failure.c_str());
    std::fflush(stderr);
    removeScratch();
    abort();
  }
  return 0;
}
