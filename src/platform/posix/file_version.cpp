#include "platform/file_version.h"

#include "platform/pe_version.h"

namespace vantor::platform {

// Linux has no version API; the files that carry a version resource are PE
// images, which the portable reader understands.
bool ReadFileVersion(const std::string& path, FixedFileVersion& out) {
  return ReadPeFixedFileVersionFromFile(path, out);
}

}  // namespace vantor::platform
