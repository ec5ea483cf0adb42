// The command line of VantorUninstall.exe, as the uninstall entry writes it:
//   VantorUninstall.exe /file:"RECORD" [/silent]
#pragma once

#include <string>
#include <vector>

#include "setup/uninstall_run.h"

namespace vantor::uninstall_tool {

struct Options {
  std::string record;
  bool silent = false;
  bool help = false;
  std::string root;  // posix: the machine root ("/root:DIR")
};

// The exit codes, stable for scripts and tests.
inline constexpr int kExitUninstalled = 0;
inline constexpr int kExitItemsLeft = 1;         // some items stay, in the record, with the entry
inline constexpr int kExitBadInput = 2;          // bad arguments, a missing or damaged record
inline constexpr int kExitCancelled = 3;         // declined, or the application kept running
inline constexpr int kExitRestartNeeded = 3010;  // uninstalled; a restart is still needed

extern const char* const kUsage;

// Reads the arguments after the program name (already split, quotes removed).
// Switches start with "/" or "-", ignore case, and take "=" for ":". False
// with `error` set when they are not a valid command line.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The exit code of an uninstall.
int ExitCode(const UninstallReport& report);

}  // namespace vantor::uninstall_tool
