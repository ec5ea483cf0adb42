// CRC-32 of ISO-HDLC (the zlib / PNG checksum) over memory and over streams.
// Every checksum the storage formats keep is this one, taken over the
// uncompressed bytes.
#pragma once

#include <cstdint>
#include <span>

#include "storage/stream.h"

namespace vantor {

// CRC-32 of length bytes; 0 for an empty block.
uint32_t Crc32Buffer(const void* bytes, int64_t length);
inline uint32_t Crc32Buffer(std::span<const uint8_t> bytes) {
  return Crc32Buffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}
// Continues crc (the result of an earlier call, 0 to start) over more bytes.
uint32_t Crc32Update(uint32_t crc, const void* bytes, int64_t length);

// CRC-32 of the stream's bytes [start, start + count), read through a 64 KiB
// buffer; leaves the stream after the last byte read. When the range cannot be
// read whole, crc is 0, error 40 is recorded (raised when asked) and the result
// is false.
bool Crc32Stream(TStream& stream, int64_t start, int64_t count, uint32_t& crc, bool raise = false);
// Crc32Stream over the whole stream, from position 0 to its size.
bool Crc32StreamAll(TStream& stream, uint32_t& crc, bool raise = false);

// True when the CRC of the bytes / of the whole stream equals expected;
// otherwise error 41 (or 40 when the stream cannot be read), raised when asked.
bool CheckCrc32Buffer(uint32_t expected, const void* bytes, int64_t length, bool raise = false);
bool CheckCrc32Stream(uint32_t expected, TStream& stream, bool raise = false);

}  // namespace vantor
