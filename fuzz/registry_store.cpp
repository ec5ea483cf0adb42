// The posix registry store's text form on arbitrary (damaged) files: beyond
// never crashing, what it reads writes back in a form that reads to the same
// keys and values, so a damaged store settles after one write and never loses
// what was readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/posix/registry_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor::platform::posix;
  const RegistryStore store =
      ParseRegistryStore(std::string(reinterpret_cast<const char*>(data), size));
  const std::string written = FormatRegistryStore(store);
  const RegistryStore again = ParseRegistryStore(written);
  if (again.size() != store.size()) std::abort();
  for (const auto& [folded, key] : store) {
    const auto found = again.find(folded);
    if (found == again.end() || found->second.path != key.path ||
        found->second.values != key.values) {
      std::abort();
    }
  }
  if (FormatRegistryStore(again) != written) std::abort();
  return 0;
}
