// The path the version search takes out of a registry value (an uninstall
// command line): beyond never crashing, the path is always a piece of the
// value (never more than it, never text from elsewhere) and holds no double
// quote unless no rule applied and the value is returned whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "setup/version_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  const std::string path = vantor::PathFromRegistryValue(value);
  if (value.find(path) == std::string::npos) std::abort();
  if (path != value && path.find('"') != std::string::npos) std::abort();
  return 0;
}
