#include "uninstall_options.h"

#include <cctype>

namespace vantor::uninstall_tool {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const char* const kUsage =
    "VantorUninstall /file:\"RECORD\" [/silent]\n"
    "\n"
    "Removes a program installed by Vantor Setup: reads its uninstall record,\n"
    "asks for confirmation in the installation's language, closes the program\n"
    "when it runs, removes what the record names (and its clean folders), then\n"
    "the record file and the program's uninstall entry.\n"
    "\n"
    "  /file:\"RECORD\"  the uninstall record (the uninstall entry names it)\n"
    "  /silent         no questions and no messages; a running program cancels\n"
    "  /root:DIR       (Linux build only) the machine root: nothing outside DIR\n"
    "                  is touched\n"
    "  /?              this help\n"
    "\n"
    "Exit codes: 0 uninstalled; 1 some parts could not be removed (they stay in\n"
    "the record, the entry stays); 2 bad arguments, or a missing or damaged record\n"
    "(nothing changed); 3 declined, or the program kept running (nothing changed);\n"
    "3010 uninstalled, a restart is needed to finish.\n";

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options{};
  bool have_record = false;
  for (const std::string& arg : args) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) {
      error = "unexpected argument \"" + arg + "\"";
      return false;
    }
    std::string body = arg.substr(arg[1] == '-' ? 2 : 1);
    const size_t colon = body.find_first_of(":=");
    const std::string name = Lower(body.substr(0, colon));
    if (name == "?" || name == "h" || name == "help") {
      options.help = true;
    } else if (name == "root" && colon != std::string::npos && colon + 1 < body.size()) {
      options.root = body.substr(colon + 1);
    } else if (name == "silent" && colon == std::string::npos) {
      options.silent = true;
    } else if (name == "file" && colon != std::string::npos) {
      std::string value = body.substr(colon + 1);
      // A command line split by hand may leave the quotes on.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      if (value.empty()) {
        error = "/file: needs the record file";
        return false;
      }
      if (have_record) {
        error = "/file: given twice";
        return false;
      }
      options.record = value;
      have_record = true;
    } else {
      error = "unknown switch \"" + arg + "\"";
      return false;
    }
  }
  if (!options.help && !have_record) {
    error = "no record file: give /file:\"RECORD\"";
    return false;
  }
  return true;
}

int ExitCode(const UninstallReport& report) {
  switch (report.outcome) {
    case UninstallOutcome::kUninstalled:
      return report.restart_needed ? kExitRestartNeeded : kExitUninstalled;
    case UninstallOutcome::kItemsLeft:
      return kExitItemsLeft;
    case UninstallOutcome::kNoRecord:
    case UninstallOutcome::kDamagedRecord:
      return kExitBadInput;
    case UninstallOutcome::kDeclined:
    case UninstallOutcome::kCancelled:
      return kExitCancelled;
  }
  return kExitItemsLeft;
}

}  // namespace vantor::uninstall_tool
