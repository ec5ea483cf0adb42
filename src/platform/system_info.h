// Facts about the machine, the user and the running program that the path
// macros and the installation need.
#pragma once

#include <cstdint>
#include <string>

namespace vantor::platform {

// The network name of this computer; empty when the system gives none.
std::string ComputerName();

// The name of the user running this process; empty when the system gives none.
std::string UserName();

// The short (8.3) form of an existing file or folder, empty when `path` does not
// exist. posix has no short names: the path itself when it exists.
std::string ShortPathName(const std::string& path);

// The full path of the running executable.
std::string ExecutablePath();

// A wall-clock instant in local time, broken down.
struct LocalDateTime {
  int year = 1899;
  int month = 12;  // 1..12
  int day = 30;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

LocalDateTime LocalNow();

}  // namespace vantor::platform
