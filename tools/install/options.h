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

  bool operator==(const Options&) const = default;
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

// The arguments that ParseOptions reads back into the same options (for
// programs that start vantor-install, and to check the parser).
std::vector<std::string> FormatOptions(const Options& options);

}  // namespace vantor::install_tool
