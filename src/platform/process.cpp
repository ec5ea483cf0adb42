#include "platform/process.h"

#include "platform/files.h"

namespace vantor::platform {

std::string QuotedCommandLine(const std::string& program, const std::string& parameters) {
  return "\"" + program + "\" " + parameters;
}

std::string DefaultWorkingFolder(const std::string& program) {
  std::string folder = ExtractFilePath(program);
  // "C:\" keeps its delimiter: "C:" alone is the drive's current folder.
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') &&
      folder[folder.size() - 2] != ':') {
    folder.pop_back();
  }
  return folder;
}

std::vector<std::string> SplitCommandLine(const std::string& command_line) {
  // The rules of CommandLineToArgvW: blanks separate arguments outside quotes;
  // 2n backslashes before a quote give n and the quote toggles quoting, 2n+1
  // give n and a literal quote; "" inside quotes gives one quote.
  std::vector<std::string> args;
  size_t i = 0;
  const size_t n = command_line.size();
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < n) {
    while (i < n && blank(command_line[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n && (quoted || !blank(command_line[i]))) {
      size_t slashes = 0;
      while (i < n && command_line[i] == '\\') {
        ++slashes;
        ++i;
      }
      if (i < n && command_line[i] == '"') {
        arg.append(slashes / 2, '\\');
        if (slashes % 2 == 1) {
          arg += '"';
          ++i;
        } else if (quoted && i + 1 < n && command_line[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg.append(slashes, '\\');
        if (i < n && (quoted || !blank(command_line[i]))) arg += command_line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace vantor::platform
