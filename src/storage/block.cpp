#include "storage/block.h"

#include <algorithm>
#include <memory>

#include "core/error_store.h"
#include "storage/crc32.h"
#include "storage/inflate_budget.h"
#include "storage/memory_stream.h"
#include "storage/sub_stream.h"

namespace vantor {
namespace {

// zlib copies the last 32 KiB of every inflate call's output into its window:
// with 64 KiB pieces that was half of all bytes again. 256 KiB still stays in
// the cache for the CRC pass that follows.
constexpr int64_t kInflateChunk = 256 * 1024;

// Copies count bytes raw, 1 MiB at a time, reporting the share done; answers
// the CRC-32 of the bytes copied.
uint32_t CopyRaw(TStream& destination, TStream& source, int64_t count,
                 const TXPercentProgress& progress) {
  uint32_t crc = 0;
  PercentReporter reporter(progress, count);
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(
      static_cast<size_t>(std::min(count, TStream::kCopyChunk)));
  int64_t done = 0;
  while (done < count) {
    const int64_t n = std::min(count - done, TStream::kCopyChunk);
    source.ReadBuffer(buffer.get(), n);
    destination.WriteBuffer(buffer.get(), n);
    crc = Crc32Update(crc, buffer.get(), n);
    done += n;
    reporter.Report(done);
  }
  return crc;
}

// Stores count bytes of source (standing at the first of them).
int64_t StoreBytes(TStream& destination, TStream& source, int64_t count, TXCompressionLevel level,
                   int64_t block_position, const TXPercentProgress& progress) {
  if (level == TXCompressionLevel::clNone) {
    CopyRaw(destination, source, count, progress);
    return count;
  }
  TXZCompressionStream zip(destination, level, count, progress);
  zip.CopyFrom(source, count);
  zip.Finish();
  const int64_t end = destination.Position();
  if (end < block_position) throw EStreamError("destination lost its position");
  return end - block_position;
}

bool WriteFailed(bool raise) {
  SetFirstError(kErrWrite, 0, "", raise);
  return false;
}

bool ReadFailed(bool raise) {
  SetFirstError(kErrRead, 0, "", raise);
  return false;
}

// Inflates into destination; answers the CRC-32 of the bytes produced. Stops
// as soon as the output would pass the first of three bounds known before the
// first byte: the caller's max_size, what deflate can make of stored_size
// bytes, and the read's overall budget. Nothing beyond the bound is inflated.
uint32_t Inflate(TStream& source, TStream& destination, int64_t stored_size,
                 int64_t stored_position, const TXPercentProgress& progress, int64_t max_size) {
  const int64_t limit = CombineLimits(CombineLimits(max_size, MaxInflatedSize(stored_size)),
                                      TXInflateBudget::Remaining());
  TXSubStream window(source, stored_size, stored_position);
  TXZDecompressionStream unzip(window);
  PercentReporter reporter(progress, stored_size);
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(kInflateChunk);
  int64_t total = 0;
  uint32_t crc = 0;
  for (;;) {
    // One byte past the bound is enough to tell that the block is too large.
    const int64_t want = std::min(kInflateChunk - 1, limit - total) + 1;
    const int64_t n = unzip.ReadBuffer(buffer.get(), want);
    if (n == 0) break;
    if (total + n > limit) TXInflateBudget::Refuse("block larger than allowed");
    if (!TXInflateBudget::Charge(n)) TXInflateBudget::Refuse("inflate budget exhausted");
    destination.WriteBuffer(buffer.get(), n);
    crc = Crc32Update(crc, buffer.get(), n);
    total += n;
    reporter.Report(unzip.TotalIn());
  }
  // A zlib stream cut off by the window (or by the end of the file) is a
  // damaged block even if the bytes so far happen to match the CRC.
  if (!unzip.Ended()) throw EZlibError("compressed block ends early");
  return crc;
}

}  // namespace

bool WriteBlock(TStream& destination, TStream& source, int64_t start, int64_t count,
                TXCompressionLevel level, TXBlockInfo& info, const TXPercentProgress& progress,
                bool raise) {
  info = TXBlockInfo{};
  if (!Crc32Stream(source, start, count, info.crc, raise)) return false;
  info.position = destination.Position();
  if (info.position < 0) return WriteFailed(raise);
  if (count == 0) return true;
  try {
    source.SeekTo(start);
    info.stored_size = StoreBytes(destination, source, count, level, info.position, progress);
  } catch (const std::exception&) {
    info.stored_size = 0;
    return WriteFailed(raise);
  }
  return true;
}

bool WriteBlockBuffer(TStream& destination, const void* bytes, int64_t count,
                      TXCompressionLevel level, TXBlockInfo& info,
                      const TXPercentProgress& progress, bool raise) {
  info = TXBlockInfo{};
  if (count < 0) return WriteFailed(raise);
  info.crc = Crc32Buffer(bytes, count);
  info.position = destination.Position();
  if (info.position < 0) return WriteFailed(raise);
  if (count == 0) return true;
  try {
    TReadOnlyMemoryStream source(bytes, static_cast<size_t>(count));
    info.stored_size = StoreBytes(destination, source, count, level, info.position, progress);
  } catch (const std::exception&) {
    info.stored_size = 0;
    return WriteFailed(raise);
  }
  return true;
}

bool ReadBlock(TStream& source, TStream& destination, uint32_t expected_crc, bool compressed,
               int64_t stored_size, int64_t stored_position, const TXPercentProgress& progress,
               bool raise, int64_t max_size) {
  uint32_t crc = 0;
  try {
    destination.SeekTo(0);
    if (stored_size < 0) throw EStreamError("negative block size");
    if (stored_size > 0) {
      // Trust no stored size beyond what the source holds: a block running
      // past the end fails before anything is read or allocated.
      const int64_t source_size = source.Size();
      if (stored_position < 0 || source_size < 0 || stored_position > source_size ||
          stored_size > source_size - stored_position) {
        throw EStreamError("block lies outside the stream");
      }
      source.SeekTo(stored_position);
      if (compressed) {
        crc = Inflate(source, destination, stored_size, stored_position, progress, max_size);
      } else {
        if (max_size >= 0 && stored_size > max_size) {
          TXInflateBudget::Refuse("block larger than allowed");
        }
        crc = CopyRaw(destination, source, stored_size, progress);
      }
    }
  } catch (const std::exception&) {
    return ReadFailed(raise);
  }
  // The check covers the whole destination. When the destination holds just
  // what was read (the usual empty destination), the CRC taken on the way is
  // that CRC and a second pass over the bytes is saved.
  if (destination.Position() != destination.Size()) {
    return CheckCrc32Stream(expected_crc, destination, raise);
  }
  if (crc == expected_crc) return true;
  SetError(kErrChecksumMismatch, 0, "", raise);
  return false;
}

}  // namespace vantor
