// Every key stream that once broke an invariant, and every seed of the fuzzer's corpus, run
// again through the fuzz target's session: each must now keep every invariant.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_session.hpp"
#include "support/temp_dir.hpp"

namespace ventaro::fuzzing {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(VENTARO_SOURCE_DIR) / "tests" / "fuzz";

std::vector<fs::path> keyFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"regressions", "corpus"}) {
    for (const auto& entry : fs::directory_iterator(kFuzzDir / folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class RegressionReplay : public ::testing::TestWithParam<fs::path> {};

TEST_P(RegressionReplay, KeepsEveryInvariant) {
  std::ifstream in(GetParam(), std::ios::binary);
  ASSERT_TRUE(in) << GetParam();
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // The session runs in a folder of its own, which must stay empty.
  testing::UniqueTempDir scratch;
  const fs::path home = fs::current_path();
  fs::current_path(scratch.path());
  SessionOptions options;
  options.programDirectory = fs::path(VENTARO_SOURCE_DIR) / "data";
  options.scratchDirectory = scratch.path();
  const SessionReport report = runSession(bytes, options);
  fs::current_path(home);

  EXPECT_EQ(report.failure, "") << GetParam();
  EXPECT_GT(report.waits, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(KeyFiles, RegressionReplay, ::testing::ValuesIn(keyFiles()),
                         [](const auto& info) {
                           std::string name = info.param.parent_path().filename().string() + "_" +
                                              info.param.stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace ventaro::fuzzing
