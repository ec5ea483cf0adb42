#include "storage/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

#include "core/error_store.h"

namespace vantor {
namespace {

constexpr int64_t kCrcChunk = 64 * 1024;
// zlib takes a 32-bit length per call.
constexpr int64_t kMaxZlibLength = 1 << 30;

}  // namespace

uint32_t Crc32Update(uint32_t crc, const void* bytes, int64_t length) {
  uLong value = crc;
  const auto* data = static_cast<const Bytef*>(bytes);
  while (length > 0) {
    const int64_t n = std::min(length, kMaxZlibLength);
    value = crc32(value, data, static_cast<uInt>(n));
    data += n;
    length -= n;
  }
  return static_cast<uint32_t>(value);
}

uint32_t Crc32Buffer(const void* bytes, int64_t length) {
  return Crc32Update(0, bytes, length);
}

bool Crc32Stream(TStream& stream, int64_t start, int64_t count, uint32_t& crc, bool raise) {
  crc = 0;
  uint32_t value = 0;
  try {
    if (start < 0 || count < 0) throw EStreamError("bad range");
    if (count > 0) {
      stream.SeekTo(start);
      const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(
          static_cast<size_t>(std::min(count, kCrcChunk)));
      while (count > 0) {
        const int64_t n = std::min(count, kCrcChunk);
        stream.ReadBuffer(buffer.get(), n);
        value = Crc32Update(value, buffer.get(), n);
        count -= n;
      }
    }
  } catch (const std::exception&) {
    SetFirstError(kErrStreamChecksum, 0, "", raise);
    return false;
  }
  crc = value;
  return true;
}

bool Crc32StreamAll(TStream& stream, uint32_t& crc, bool raise) {
  const int64_t size = stream.Size();
  if (size < 0) {
    crc = 0;
    SetFirstError(kErrStreamChecksum, 0, "", raise);
    return false;
  }
  return Crc32Stream(stream, 0, size, crc, raise);
}

bool CheckCrc32Buffer(uint32_t expected, const void* bytes, int64_t length, bool raise) {
  if (Crc32Buffer(bytes, length) == expected) return true;
  SetError(kErrChecksumMismatch, 0, "", raise);
  return false;
}

bool CheckCrc32Stream(uint32_t expected, TStream& stream, bool raise) {
  uint32_t crc = 0;
  if (!Crc32StreamAll(stream, crc, raise)) return false;
  if (crc == expected) return true;
  SetError(kErrChecksumMismatch, 0, "", raise);
  return false;
}

}  // namespace vantor
