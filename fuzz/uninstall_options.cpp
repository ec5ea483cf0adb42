// VantorUninstall's command line (arguments split at NUL bytes): beyond not
// crashing, an accepted command line names a record unless it asks for help,
// and writing the options back as switches reads again as the same options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "uninstall_options.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor::uninstall_tool;
  if (size > 4096) return 0;
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  Options options;
  std::string error;
  if (!ParseOptions(args, options, error)) {
    Require(!error.empty());
    return 0;
  }
  Require(options.help || !options.record.empty());
  std::vector<std::string> again;
  if (!options.record.empty()) again.push_back("/file:\"" + options.record + "\"");
  if (options.silent) again.push_back("/silent");
  if (!options.root.empty()) again.push_back("/root:" + options.root);
  if (options.help) again.push_back("/?");
  Options reread;
  Require(ParseOptions(again, reread, error));
  Require(reread.record == options.record && reread.silent == options.silent &&
          reread.help == options.help && reread.root == options.root);
  return 0;
}
