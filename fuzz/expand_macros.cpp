// ExpandMacros on arbitrary script text with the three providers in place: it
// must never crash, and its output stays within a bound of the input's size.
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
  return 0;
}
