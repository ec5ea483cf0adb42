// ExpandMacros on arbitrary script text with the three providers in place,
// a fixed clock and a fixed file-system view (so a run means the same on any
// machine): its output stays within a bound of the input's size, and the
// same text always expands to the same result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "setup/install_variables.h"
#include "setup/macro_providers.h"
#include "setup/macros.h"

namespace {

vantor::platform::LocalDateTime FixedClock() {
  return {2024, 1, 1, 9, 0, 0, 0};
}

// "<short>" on this view knows two folders; every other path does not exist.
std::string FixedShortPath(const std::string& path) {
  if (path == "C:\\Program Files\\") return "C:\\PROGRA~1\\";
  if (path == "D:\\Vantor Calendar\\") return "D:\\VANTOR~1\\";
  return {};
}

struct Providers {
  Providers() {
    system.folders.windows = "C:\\Windows\\";
    system.folders.program_files = "C:\\Program Files\\";
    system.folders.home = "C:\\Users\\ann\\";
    system.folders.documents = "C:\\Users\\ann\\Documents\\";
    system.computer_name = "DESK";
    system.user_name = "ann";
    application = {"C:\\Downloads\\", "C:\\Downloads\\VantorSetup.exe", ""};
    vantor::InstallFolder = "D:\\Vantor Calendar\\";
    vantor::GroupName = "Vantor <pf>";
    vantor::AddMacroProvider(vantor::InstallPathsMacroProvider, nullptr);
    vantor::AddMacroProvider(vantor::SystemFoldersMacroProvider, &system);
    vantor::AddMacroProvider(vantor::ApplicationPathsMacroProvider, &application);
    vantor::SetMacroClock(FixedClock);
    vantor::SetMacroShortPath(FixedShortPath);
  }
  vantor::SystemFolderMacros system;
  vantor::ApplicationPathMacros application;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Providers providers;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string expanded = vantor::ExpandMacros(text);
  // Every token is at least 3 bytes and the longest value here is under 64
  // bytes (a "<group>" adds a "<pf>"), so output can grow by a bounded factor only.
  if (expanded.size() > 64 * (size + 1)) __builtin_trap();
  if (vantor::ExpandMacros(text) != expanded) __builtin_trap();
  return 0;
}
