// Streams that misbehave on purpose, and byte helpers, for the storage tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/memory_stream.h"

namespace vantor::testing {

// Bytes that compress, but not to nothing.
inline std::vector<uint8_t> SampleBytes(size_t size, uint32_t seed = 1) {
  std::vector<uint8_t> bytes(size);
  uint32_t x = seed;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    bytes[i] = static_cast<uint8_t>((i % 64 < 40) ? 'a' + (i / 64) % 26 : (x >> 24));
  }
  return bytes;
}

// A memory stream that remembers the furthest byte any read touched, and can be
// told to fail reads or writes.
class SpyStream : public TMemoryStream {
 public:
  using TMemoryStream::TMemoryStream;
  int64_t Read(void* buffer, int64_t count) override {
    if (fail_reads) return -1;
    const int64_t start = Position();
    const int64_t n = TMemoryStream::Read(buffer, count);
    if (n > 0) furthest_read = std::max(furthest_read, start + n);
    return n;
  }
  int64_t Write(const void* buffer, int64_t count) override {
    if (fail_writes) return -1;
    return TMemoryStream::Write(buffer, count);
  }
  int64_t furthest_read = 0;
  bool fail_reads = false;
  bool fail_writes = false;
};

}  // namespace vantor::testing
