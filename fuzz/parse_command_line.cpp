// The command-line switch list on arbitrary text: beyond never crashing, the
// tokens joined back into a command line read back as the same tokens (a
// fixpoint), every switch is found again by its own name with its value, the
// names are in their lookup form, and "-d:" names a deletable backup only
// inside the program's or the temporary folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "wizard/nx_params.h"
#include "wizard/wizard_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vantor::TNxParams;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const TNxParams params(line);

  if (params.Tokens().size() > size + 1) std::abort();
  const TNxParams again(vantor::JoinCommandLine(params.Tokens()));
  if (again.Tokens() != params.Tokens()) std::abort();
  if (again.Switches() != params.Switches()) std::abort();

  for (const auto& [name, value] : params.Switches()) {
    if (name.empty() || name.front() == '/') std::abort();
    for (const char c : name) {
      if (c >= 'A' && c <= 'Z') std::abort();
    }
    if (TNxParams::SwitchKey(name) != name && name.front() != '-') std::abort();
    if (!params.Has("/" + name) || params.Value("/" + name) != value) std::abort();
  }

  const std::string backup = TNxParams::Dequote(params.Value("d"));
  if (vantor::TXInstallWizardEngine::IsOwnBackup(backup, "/fuzz/inst/Tessel.exe", "/fuzz/tmp/")) {
    std::string_view rest(backup);
    if (rest.substr(0, 11) == "/fuzz/inst/") {
      rest.remove_prefix(11);
    } else if (rest.substr(0, 10) == "/fuzz/tmp/") {
      rest.remove_prefix(10);
    } else {
      std::abort();
    }
    if (rest.find('/') != std::string_view::npos || rest.substr(0, 11) != "Tessel__bkp")
      std::abort();
    if (rest.size() < 15 || rest.substr(rest.size() - 4) != ".exe") std::abort();
  }
  return 0;
}
