// vantor-setup: the installer on the posix backend. There is no window here:
// it always runs the silent flow, with "--root DIR" standing for the machine.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "platform/machine_root.h"
#include "wizard/nx_params.h"
#include "wizard/silent_front_end.h"

int main(int argc, char** argv) {
  using namespace vantor;
  // "--root DIR" and "--root=DIR" are this program's own; the rest is the
  // installer's command line as on Windows.
  std::vector<std::string> arguments;
  std::string root;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (i > 0 && argument == "--root") {
      if (i + 1 >= argc) {
        std::cerr << "vantor-setup: --root needs a folder\n";
        return kSilentFailed;
      }
      root = argv[++i];
      continue;
    }
    if (i > 0 && argument.rfind("--root=", 0) == 0) {
      root = argument.substr(7);
      continue;
    }
    arguments.push_back(argument);
  }
  const std::string command_line = JoinCommandLine(arguments);
  if (WantsHelp(TNxParams(command_line))) {
    std::cout << SilentUsage("vantor-setup");
    return kSilentInstalled;
  }
  if (!root.empty()) {
    if (root[0] != '/') {
      std::cerr << "vantor-setup: --root needs an absolute folder\n";
      return kSilentFailed;
    }
    platform::SetMachineRoot(root);
  }
  // Test servers use a CA of their own, which only the run that is told trusts.
  if (const char* ca = std::getenv("VANTOR_TEST_CA_FILE"); ca != nullptr && *ca != '\0') {
    platform::SetHttpTestCaFile(ca);
  }
  TXSilentFrontEnd front_end(&std::cout);
  return RunSetupProgram(command_line, front_end);
}
