#include "options.h"

#include <charconv>

namespace vantor::install_tool {

const char* const kUsage =
    "usage: vantor-install SETUP.bin [MORE.bin ...] [--search SEARCH.bin] [--folder DIR]\n"
    "                      [--group NAME] [--components 1,2,...] [--lg ID]\n"
    "                      [--answers default|yes|no|cancel] [--root DIR]\n"
    "                      [--uninstall RECORD] [--quiet]\n"
    "\n"
    "Installs setup-script containers (merged in the order given) without a window,\n"
    "or with --uninstall reverses an uninstall record.\n"
    "\n"
    "  --search SEARCH.bin  run the version search of this script first\n"
    "  --folder DIR         installation folder (default: the installed copy found by\n"
    "                       the search, else the script's default folder)\n"
    "  --group NAME         program group name (default: the script's)\n"
    "  --components LIST    application and component numbers to install (0 always)\n"
    "  --lg ID              installation language id (default 9)\n"
    "  --answers KIND       how every question is answered (default: its default\n"
    "                       button); input boxes are always cancelled\n"
    "  --root DIR           posix: machine root, so nothing outside DIR is touched\n"
    "  --uninstall RECORD   reverse this uninstall record instead of installing\n"
    "  --quiet              no progress lines\n"
    "\n"
    "exit codes:\n"
    "  0  installed (or uninstalled)\n"
    "  1  the run aborted (an item failed with eoAbort, or undo items failed)\n"
    "  2  bad input: arguments, a missing, damaged or foreign container, or items\n"
    "     naming impossible paths; nothing on the machine was changed\n"
    "  3  cancelled at the running-application check; nothing was changed\n";

namespace {

bool ParseNumber(const std::string& text, int max, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0 && value <= max;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--search") {
      if (!value(options.search)) return false;
    } else if (arg == "--folder") {
      if (!value(text)) return false;
      options.folder = text;
    } else if (arg == "--group") {
      if (!value(text)) return false;
      options.group = text;
    } else if (arg == "--root") {
      if (!value(options.root)) return false;
    } else if (arg == "--uninstall") {
      if (!value(options.uninstall)) return false;
    } else if (arg == "--lg") {
      if (!value(text)) return false;
      int id = 0;
      if (!ParseNumber(text, 0xFFFF, id)) {
        error = "--lg needs a language id (0..65535), not '" + text + "'";
        return false;
      }
      options.lg_id = id;
    } else if (arg == "--components") {
      if (!value(text)) return false;
      size_t start = 0;
      while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        int number = 0;
        if (!ParseNumber(text.substr(start, end - start), 255, number)) {
          error = "--components needs numbers 0..255 separated by commas, not '" + text + "'";
          return false;
        }
        options.components.push_back(number);
        start = end + 1;
      }
    } else if (arg == "--answers") {
      if (!value(text)) return false;
      if (text == "default") {
        options.answers = Answers::kDefault;
      } else if (text == "yes") {
        options.answers = Answers::kYes;
      } else if (text == "no") {
        options.answers = Answers::kNo;
      } else if (text == "cancel") {
        options.answers = Answers::kCancel;
      } else {
        error = "--answers takes default, yes, no or cancel, not '" + text + "'";
        return false;
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      error = "unknown option " + arg;
      return false;
    } else {
      options.containers.push_back(arg);
    }
  }
  if (options.help) return true;
  if (options.uninstall.empty() && options.containers.empty()) {
    error = "no setup container given";
    return false;
  }
  if (!options.uninstall.empty() && !options.containers.empty()) {
    error = "--uninstall takes no setup containers";
    return false;
  }
  return true;
}

std::vector<std::string> FormatOptions(const Options& options) {
  std::vector<std::string> args;
  if (options.help) args.push_back("--help");
  if (options.quiet) args.push_back("--quiet");
  const auto option = [&](const char* name, const std::string& value) {
    args.push_back(name);
    args.push_back(value);
  };
  if (!options.search.empty()) option("--search", options.search);
  if (options.folder) option("--folder", *options.folder);
  if (options.group) option("--group", *options.group);
  if (!options.root.empty()) option("--root", options.root);
  if (!options.uninstall.empty()) option("--uninstall", options.uninstall);
  if (options.lg_id) option("--lg", std::to_string(*options.lg_id));
  if (!options.components.empty()) {
    std::string list;
    for (const int c : options.components) list += (list.empty() ? "" : ",") + std::to_string(c);
    option("--components", list);
  }
  switch (options.answers) {
    case Answers::kDefault:
      break;
    case Answers::kYes:
      option("--answers", "yes");
      break;
    case Answers::kNo:
      option("--answers", "no");
      break;
    case Answers::kCancel:
      option("--answers", "cancel");
      break;
  }
  // ParseOptions takes every argument that looks like an option as one, so no
  // container name does, and the names can follow the options as they are.
  for (const std::string& container : options.containers) args.push_back(container);
  return args;
}

}  // namespace vantor::install_tool
