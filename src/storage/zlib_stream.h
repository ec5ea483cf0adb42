// zlib compression and decompression streams (zlib wrapper: 2-byte header and
// Adler-32 trailer; window bits 15, memory level 8, default strategy).
//
// Both throw EZlibError (an EStreamError) when zlib or the stream beneath
// fails; the block helpers turn that into their error codes.
#pragma once

#include <cstdint>
#include <memory>

#include "storage/percent_progress.h"
#include "storage/stream.h"

namespace vantor {

class EZlibError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// Stored as one byte where a format keeps it.
enum class TXCompressionLevel : uint8_t { clNone = 0, clFastest = 1, clDefault = 2, clMax = 3 };

// The zlib level for a compression level: 0, 1, -1 (zlib's default, 6), 9.
int ZlibLevel(TXCompressionLevel level);
// A stored level byte; values beyond clMax read as clDefault.
TXCompressionLevel CompressionLevelFromByte(uint8_t value);

// Deflates everything written into it onto the destination, starting at the
// destination's position. Finish() writes the end of the zlib stream; the
// destructor finishes a stream that was not finished, ignoring failures, so
// code that needs to know uses Finish().
class TXZCompressionStream {
 public:
  // total: input bytes expected, for percentages (0: unknown, no reports).
  TXZCompressionStream(TStream& destination, TXCompressionLevel level, int64_t total = 0,
                       TXPercentProgress progress = {});
  ~TXZCompressionStream();
  TXZCompressionStream(const TXZCompressionStream&) = delete;
  TXZCompressionStream& operator=(const TXZCompressionStream&) = delete;

  void WriteBuffer(const void* bytes, int64_t count);
  // Compresses count bytes from the source's position, 1 MiB at a time;
  // count 0 compresses the whole source from its start. Answers the number of
  // input bytes consumed.
  int64_t CopyFrom(TStream& source, int64_t count);
  void Finish();

  int64_t TotalIn() const;
  int64_t TotalOut() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Inflates a zlib stream read from the source's position. Reads the source in
// 64 KiB steps, so it may read past the end of the zlib stream: put a
// TXSubStream in between when the bytes behind it matter.
class TXZDecompressionStream {
 public:
  // total: output bytes expected, for percentages (0: unknown, no reports).
  explicit TXZDecompressionStream(TStream& source, int64_t total = 0,
                                  TXPercentProgress progress = {});
  ~TXZDecompressionStream();
  TXZDecompressionStream(const TXZDecompressionStream&) = delete;
  TXZDecompressionStream& operator=(const TXZDecompressionStream&) = delete;

  // Inflates up to count bytes into buffer; answers how many. 0 means the
  // zlib stream ended (Ended()) or the source ran out first (Truncated()).
  // Throws EZlibError on corrupt data or a failing source.
  int64_t ReadBuffer(void* buffer, int64_t count);
  // Inflates until the zlib stream ends, writing 64 KiB at a time at the
  // destination's position; answers the number of bytes produced. Throws
  // EZlibError when the data is corrupt, when the source ends before the zlib
  // stream does, or when more than limit bytes come out (limit < 0: no limit
  // beyond what the destination can hold). expected_total only drives the
  // percentages (0 keeps the total given at construction).
  int64_t CopyTo(TStream& destination, int64_t expected_total = 0, int64_t limit = -1);

  bool Ended() const;
  bool Truncated() const;
  int64_t TotalIn() const;   // compressed bytes consumed
  int64_t TotalOut() const;  // bytes produced

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vantor
