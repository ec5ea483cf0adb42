#include "storage/zlib_stream.h"

#include <zlib.h>

#include <algorithm>

namespace vantor {
namespace {

constexpr int kWindowBits = 15;
constexpr int kMemLevel = 8;
constexpr int64_t kBufferSize = 64 * 1024;
// Input is fed to deflate in 1 MiB pieces so that percentages move during large writes.
constexpr int64_t kFeedSize = 1 << 20;

}  // namespace

int ZlibLevel(TXCompressionLevel level) {
  switch (level) {
    case TXCompressionLevel::clNone:
      return Z_NO_COMPRESSION;
    case TXCompressionLevel::clFastest:
      return Z_BEST_SPEED;
    case TXCompressionLevel::clDefault:
      return Z_DEFAULT_COMPRESSION;
    case TXCompressionLevel::clMax:
      return Z_BEST_COMPRESSION;
  }
  return Z_DEFAULT_COMPRESSION;
}

TXCompressionLevel CompressionLevelFromByte(uint8_t value) {
  return value <= static_cast<uint8_t>(TXCompressionLevel::clMax)
             ? static_cast<TXCompressionLevel>(value)
             : TXCompressionLevel::clDefault;
}

// ---------------------------------------------------------------------------

struct TXZCompressionStream::State {
  State(TStream& destination, int64_t total, TXPercentProgress progress)
      : destination(destination), reporter(std::move(progress), total) {}

  // Runs deflate over the pending input (or to the end of the stream with
  // Z_FINISH) and writes every byte it produces.
  void Deflate(int flush) {
    for (;;) {
      z.next_out = out.get();
      z.avail_out = static_cast<uInt>(kBufferSize);
      const int rc = deflate(&z, flush);
      if (rc == Z_STREAM_ERROR) throw EZlibError("deflate failed");
      const int64_t have = kBufferSize - z.avail_out;
      if (have > 0) {
        destination.WriteBuffer(out.get(), have);
        total_out += have;
      }
      if (flush == Z_FINISH) {
        if (rc == Z_STREAM_END) return;
      } else if (z.avail_out != 0) {
        return;  // all input taken, nothing more pending
      }
    }
  }

  TStream& destination;
  z_stream z{};
  bool initialised = false;
  bool finished = false;
  int64_t total_in = 0;
  int64_t total_out = 0;
  PercentReporter reporter;
  std::unique_ptr<uint8_t[]> out = std::make_unique_for_overwrite<uint8_t[]>(kBufferSize);
};

TXZCompressionStream::TXZCompressionStream(TStream& destination, TXCompressionLevel level,
                                           int64_t total, TXPercentProgress progress)
    : state_(std::make_unique<State>(destination, total, std::move(progress))) {
  if (deflateInit2(&state_->z, ZlibLevel(level), Z_DEFLATED, kWindowBits, kMemLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw EZlibError("deflateInit failed");
  }
  state_->initialised = true;
}

TXZCompressionStream::~TXZCompressionStream() {
  if (!state_->initialised) return;
  if (!state_->finished) {
    try {
      Finish();
    } catch (...) {
    }
  }
  deflateEnd(&state_->z);
}

void TXZCompressionStream::WriteBuffer(const void* bytes, int64_t count) {
  if (state_->finished) throw EZlibError("compression stream already finished");
  const auto* in = static_cast<const uint8_t*>(bytes);
  while (count > 0) {
    const int64_t n = std::min(count, kFeedSize);
    state_->z.next_in = const_cast<Bytef*>(in);
    state_->z.avail_in = static_cast<uInt>(n);
    state_->Deflate(Z_NO_FLUSH);
    in += n;
    count -= n;
    state_->total_in += n;
    state_->reporter.Report(state_->total_in);
  }
}

int64_t TXZCompressionStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SeekTo(0);
    count = source.Size();
  }
  if (count <= 0) return 0;
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(
      static_cast<size_t>(std::min(count, TStream::kCopyChunk)));
  int64_t left = count;
  while (left > 0) {
    const int64_t n = std::min(left, TStream::kCopyChunk);
    source.ReadBuffer(buffer.get(), n);
    WriteBuffer(buffer.get(), n);
    left -= n;
  }
  return count;
}

void TXZCompressionStream::Finish() {
  if (state_->finished) return;
  state_->z.next_in = nullptr;
  state_->z.avail_in = 0;
  state_->finished = true;  // a failure below leaves no second chance either
  state_->Deflate(Z_FINISH);
  state_->reporter.Report(state_->total_in);
}

int64_t TXZCompressionStream::TotalIn() const {
  return state_->total_in;
}
int64_t TXZCompressionStream::TotalOut() const {
  return state_->total_out;
}

// ---------------------------------------------------------------------------

struct TXZDecompressionStream::State {
  State(TStream& source, int64_t total, TXPercentProgress progress)
      : source(source), reporter(std::move(progress), total) {}

  TStream& source;
  z_stream z{};
  bool initialised = false;
  bool ended = false;
  bool truncated = false;
  int64_t total_in = 0;
  int64_t total_out = 0;
  PercentReporter reporter;
  std::unique_ptr<uint8_t[]> in = std::make_unique_for_overwrite<uint8_t[]>(kBufferSize);
};

TXZDecompressionStream::TXZDecompressionStream(TStream& source, int64_t total,
                                               TXPercentProgress progress)
    : state_(std::make_unique<State>(source, total, std::move(progress))) {
  if (inflateInit2(&state_->z, kWindowBits) != Z_OK) throw EZlibError("inflateInit failed");
  state_->initialised = true;
}

TXZDecompressionStream::~TXZDecompressionStream() {
  if (state_->initialised) inflateEnd(&state_->z);
}

int64_t TXZDecompressionStream::ReadBuffer(void* buffer, int64_t count) {
  State& s = *state_;
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t produced = 0;
  while (count > 0 && !s.ended) {
    if (s.z.avail_in == 0) {
      const int64_t n = s.source.Read(s.in.get(), kBufferSize);
      if (n < 0) throw EZlibError("compressed data cannot be read");
      if (n == 0) {
        s.truncated = true;
        break;
      }
      s.z.next_in = s.in.get();
      s.z.avail_in = static_cast<uInt>(n);
    }
    const int64_t piece = std::min<int64_t>(count, 1 << 30);
    const uInt before_in = s.z.avail_in;
    s.z.next_out = out;
    s.z.avail_out = static_cast<uInt>(piece);
    const int rc = inflate(&s.z, Z_NO_FLUSH);
    const int64_t got = piece - s.z.avail_out;
    s.total_in += before_in - s.z.avail_in;
    s.total_out += got;
    produced += got;
    out += got;
    count -= got;
    if (rc == Z_STREAM_END) {
      s.ended = true;
    } else if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR ||
               rc == Z_STREAM_ERROR) {
      throw EZlibError("corrupt compressed data");
    } else if (rc == Z_BUF_ERROR && got == 0 && before_in == s.z.avail_in && s.z.avail_in > 0) {
      throw EZlibError("inflate made no progress");
    }
    s.reporter.Report(s.total_out);
  }
  return produced;
}

int64_t TXZDecompressionStream::CopyTo(TStream& destination, int64_t expected_total,
                                       int64_t limit) {
  if (expected_total > 0) state_->reporter.SetTotal(expected_total);
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(kBufferSize);
  int64_t total = 0;
  for (;;) {
    int64_t want = kBufferSize;
    // Never inflate more than one byte past the limit, so a tiny stream that
    // claims gigabytes costs nothing before it is refused.
    if (limit >= 0) want = std::min(want, limit - total + 1);
    const int64_t n = ReadBuffer(buffer.get(), want);
    if (n == 0) break;
    if (limit >= 0 && total + n > limit) throw EZlibError("decompressed data exceeds its limit");
    destination.WriteBuffer(buffer.get(), n);
    total += n;
  }
  if (!state_->ended) throw EZlibError("compressed data ends early");
  return total;
}

bool TXZDecompressionStream::Ended() const {
  return state_->ended;
}
bool TXZDecompressionStream::Truncated() const {
  return state_->truncated;
}
int64_t TXZDecompressionStream::TotalIn() const {
  return state_->total_in;
}
int64_t TXZDecompressionStream::TotalOut() const {
  return state_->total_out;
}

}  // namespace vantor
