// The command line of vantor-install.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantor::install_tool {

enum class Answers { kDefault, kYes, kNo, kCancel };

struct Options {
  std::vector<std::string> containers;
  std::string search;
  std::optional<std::string> folder;
  std::optional<std::string> group;
  std::vector<int> components;
  std::optional<int> lg_id;
  Answers answers = Answers::kDefault;
  std::string root;
  std::string uninstall;
  bool quiet = false;
  bool help = false;
};

// The exit codes, stable for scripts and tests.
inline constexpr int kExitInstalled = 0;
inline constexpr int kExitAborted = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitCancelled = 3;

extern const char* const kUsage;

// Reads the arguments after the program name. False with `error` set when
// they are not a valid command line.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

}  // namespace vantor::install_tool
