#pragma once
// A fresh directory of its own for one test, removed with everything in it at the end. Its name
// is made unique by the system (mkdtemp), so runs that share a machine never meet.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace ventaro::testing {

class UniqueTempDir {
 public:
  UniqueTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ventaro-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
    path_ = pattern;
  }
  ~UniqueTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  UniqueTempDir(const UniqueTempDir&) = delete;
  UniqueTempDir& operator=(const UniqueTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace ventaro::testing
