// vantor-install's ParseOptions on arbitrary arguments (the input split at
// zero bytes): a failure always says why; an accepted command line is
// consistent (containers or a record unless --help, numbers within their
// ranges, no container that looks like an option) and is a fixpoint of
// FormatOptions and ParseOptions: the formatted arguments parse back to the
// same options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "options.h"

using namespace vantor::install_tool;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  Options options;
  std::string error;
  if (!ParseOptions(args, options, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (!options.help && options.containers.empty() == options.uninstall.empty()) __builtin_trap();
  if (options.containers.size() > args.size()) __builtin_trap();
  for (const int c : options.components) {
    if (c < 0 || c > 255) __builtin_trap();
  }
  if (options.lg_id && (*options.lg_id < 0 || *options.lg_id > 0xFFFF)) __builtin_trap();
  for (const std::string& container : options.containers) {
    if (container == "-h" || container.rfind("--", 0) == 0) __builtin_trap();
  }
  Options again;
  std::string again_error;
  if (!ParseOptions(FormatOptions(options), again, again_error)) __builtin_trap();
  if (!(again == options)) __builtin_trap();
  return 0;
}
