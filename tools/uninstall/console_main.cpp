// vantor-uninstall: VantorUninstall's sequence as a Linux console program, on
// a machine root, for tests and scripts. Questions are asked on the terminal
// ("y" answers Yes or OK); the exit codes are VantorUninstall's.
#include <iostream>
#include <string>
#include <vector>

#include "lang/lg.h"
#include "platform/machine_root.h"
#include "platform/process.h"
#include "record_language.h"
#include "setup/macro_providers.h"
#include "setup/message_dialog.h"
#include "setup/uninstall_run.h"
#include "uninstall_options.h"

int main(int argc, char** argv) {
  using namespace vantor;
  using namespace vantor::uninstall_tool;
  const std::vector<std::string> all = platform::ProgramArguments(argc, argv);
  Options options;
  std::string error;
  if (!ParseOptions(std::vector<std::string>(all.begin() + (all.empty() ? 0 : 1), all.end()),
                    options, error)) {
    std::cerr << "vantor-uninstall: " << error << "\n\n" << kUsage;
    return kExitBadInput;
  }
  if (options.help) {
    std::cout << kUsage;
    return kExitUninstalled;
  }
  if (!options.root.empty()) {
    if (options.root.front() != '/') {
      std::cerr << "vantor-uninstall: /root: needs an absolute folder\n";
      return kExitBadInput;
    }
    platform::SetMachineRoot(options.root);
  }
  Languages languages;
  AddStandardMacroProviders();
  MessageDialog = [](const std::string& text, const std::string&, uint32_t,
                     TXCommandFrameClass frame, int default_result) {
    std::cout << text << "\n";
    if (frame == TXCommandFrameClass::TXCmdOK || frame == TXCommandFrameClass::TXCmdClose) {
      return kResultOK;
    }
    std::cout << "[y/n] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return default_result;
    const bool yes = answer == "y" || answer == "Y" || answer == "yes";
    if (frame == TXCommandFrameClass::TXCmdYesNo) return yes ? kResultYes : kResultNo;
    return yes ? kResultOK : kResultCancel;
  };
  UninstallSteps steps;
  steps.silent = options.silent;
  steps.select_language = [&](uint32_t lg_id) { languages.Select(lg_id); };
  const UninstallReport report = UninstallRecord(options.record, steps);
  std::cout << "vantor-uninstall: " << report.undone << " of " << report.items
            << " items reversed\n";
  return ExitCode(report);
}
