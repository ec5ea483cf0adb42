#include "platform/file_handle.h"

namespace vantor::platform {

FileHandle::~FileHandle() {
  Close();
}

bool FileHandle::WriteAll(const void* buffer, int64_t count) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    const int64_t written = Write(bytes, count);
    // A write that moves nothing would loop for ever; the disk is full.
    if (written <= 0) return false;
    bytes += written;
    count -= written;
  }
  return true;
}

}  // namespace vantor::platform
