// Reads a stored block out of arbitrary bytes: the first 9 bytes choose the
// block's placement (flags, position, size), the rest is the stream holding it.
// A block that reads never comes out larger than deflate can make of its
// stored size (or than the stored size when raw), nor than the read's budget,
// and progress stays within 0..100.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/error_store.h"
#include "fuzz_budget.h"
#include "storage/block.h"
#include "storage/memory_stream.h"
#include "storage/sub_stream.h"
#include "storage/zlib_stream.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const uint8_t flags = data[0];
  int32_t position = 0;
  int32_t stored_size = 0;
  std::memcpy(&position, data + 1, 4);
  std::memcpy(&stored_size, data + 5, 4);
  TReadOnlyMemoryStream source(data + 9, size - 9);
  // Mostly sensible placements, sometimes absurd ones.
  int64_t pos = (flags & 0x80) ? position : (position & 0xFFFF);
  int64_t len =
      (flags & 0x40) ? static_cast<int64_t>(stored_size) << (flags & 0x1F) : (stored_size & 0xFFFF);
  const bool compressed = flags & 1;

  ClearError();
  TMemoryStream destination;
  TXInflateBudget budget(fuzz::kInflateBudget);
  const bool ok =
      ReadBlock(source, destination, 0x12345678u, compressed, len, pos, [](int32_t percent) {
        if (percent < 0 || percent > 100) __builtin_trap();
      });
  if (ok && destination.Size() > (compressed ? MaxInflatedSize(len) : len)) __builtin_trap();
  if (ok && compressed && destination.Size() > fuzz::kInflateBudget) __builtin_trap();

  // The same bytes through a window with small reads and seeks.
  TXSubStream window(source, len, pos);
  TXZDecompressionStream unzip(window);
  uint8_t buffer[97];
  try {
    for (int i = 0; i < 1000 && unzip.ReadBuffer(buffer, sizeof buffer) > 0; ++i) {
    }
  } catch (const EZlibError&) {
  }
  if (window.Position() > window.Size()) __builtin_trap();
  window.Seek(-3, SeekOrigin::kEnd);
  window.Read(buffer, sizeof buffer);
  return 0;
}
