#pragma once

// A private machine for one test: a fresh temporary folder that the posix
// services take as their machine root (so nothing touches the real home
// folder), removed with everything in it afterwards. Windows services work on
// the real machine; the folder still gives the test a place for its files.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine_root.h"

namespace vantor::test_support {

class TempMachineRoot {
 public:
  TempMachineRoot() {
    static std::atomic<int> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("vantor-root-" + std::to_string(ticks) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
    platform::SetMachineRoot(Path());
  }
  ~TempMachineRoot() {
    platform::SetMachineRoot({});
    std::error_code ignored;
    // Read-only files must not keep their folder alive.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  TempMachineRoot(const TempMachineRoot&) = delete;
  TempMachineRoot& operator=(const TempMachineRoot&) = delete;

  // The root's path in the system's own form, without a trailing delimiter.
  std::string Path() const { return path_.string(); }
  // A path below the root, "a/b" written with the system's delimiter.
  std::string operator/(const std::string& relative) const {
    return (path_ / std::filesystem::path(relative).make_preferred()).string();
  }

  static void WriteFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vantor::test_support
