// The version resource of a file: the fixed file-version block that Explorer's
// "Details" tab shows and that upgrade decisions compare.
#pragma once

#include <cstdint>
#include <string>

namespace vantor::platform {

// The version numbers of the fixed block, each as two doublewords: the most
// significant one holds the two leading parts (high word first), the least
// significant one the two trailing parts.
struct FixedFileVersion {
  uint32_t file_version_ms = 0;
  uint32_t file_version_ls = 0;
  uint32_t product_version_ms = 0;
  uint32_t product_version_ls = 0;

  bool operator==(const FixedFileVersion&) const = default;
};

// Reads the fixed block of `path`'s version resource. False, with `out` all zero,
// when the file is missing, unreadable, not an executable image or has no
// version resource. Leaves the last-error store alone: a file without a version
// is an answer, not a failure of the caller's operation.
//
// win32: the system's version API; posix: the portable PE reader (pe_version.h).
bool ReadFileVersion(const std::string& path, FixedFileVersion& out);

}  // namespace vantor::platform
