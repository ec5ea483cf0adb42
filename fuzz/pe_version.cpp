// The PE version-resource reader on arbitrary bytes: it must fail cleanly or
// return the fixed block, never read outside the image.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pe_version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::platform::FixedFileVersion version;
  if (!vantor::platform::ReadPeFixedFileVersion(std::span<const uint8_t>(data, size), version) &&
      !(version == vantor::platform::FixedFileVersion{})) {
    __builtin_trap();  // a failure must leave zeros behind
  }
  return 0;
}
