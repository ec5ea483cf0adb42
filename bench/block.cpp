// Stored blocks against plain zlib on the same 64 MiB: WriteBlock / ReadBlock
// add a CRC-32 pass and stream copies on top of deflate / inflate; reading is
// also measured against uncompress plus crc32, the same work done by hand.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "storage/block.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

constexpr size_t kSize = 64u << 20;

// Text-like bytes: repetitive runs mixed with noise, so deflate has real work.
const std::vector<uint8_t>& Input() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(kSize);
    uint32_t x = 7;
    for (size_t i = 0; i < kSize; ++i) {
      x = x * 1103515245u + 12345u;
      b[i] = (i % 96 < 64) ? static_cast<uint8_t>("installer payload "[(i / 3) % 18])
                           : static_cast<uint8_t>(x >> 24);
    }
    return b;
  }();
  return bytes;
}

struct Packed {
  std::vector<uint8_t> bytes;
  TXBlockInfo info;
};

const Packed& PackedInput() {
  static const Packed packed = [] {
    TMemoryStream out;
    Packed p;
    WriteBlockBuffer(out, Input().data(), kSize, TXCompressionLevel::clDefault, p.info);
    p.bytes = out.Bytes();
    return p;
  }();
  return packed;
}

void BM_WriteBlock(benchmark::State& state) {
  const auto level = static_cast<TXCompressionLevel>(state.range(0));
  for (auto _ : state) {
    TMemoryStream out;
    TXBlockInfo info;
    if (!WriteBlockBuffer(out, Input().data(), kSize, level, info)) state.SkipWithError("write");
    benchmark::DoNotOptimize(info);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_ZlibCompress2(benchmark::State& state) {
  const int level = state.range(0) == 1 ? 1 : Z_DEFAULT_COMPRESSION;
  std::vector<uint8_t> out(compressBound(kSize));
  for (auto _ : state) {
    uLongf length = static_cast<uLongf>(out.size());
    if (compress2(out.data(), &length, Input().data(), kSize, level) != Z_OK) {
      state.SkipWithError("compress2");
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_ReadBlock(benchmark::State& state) {
  const Packed& packed = PackedInput();
  TReadOnlyMemoryStream source(packed.bytes.data(), packed.bytes.size());
  for (auto _ : state) {
    TMemoryStream back;
    if (!ReadBlock(source, back, packed.info.crc, true, packed.info.stored_size, 0)) {
      state.SkipWithError("read");
    }
    benchmark::DoNotOptimize(back.Memory());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_ZlibUncompress(benchmark::State& state) {
  const Packed& packed = PackedInput();
  for (auto _ : state) {
    // Allocated per round as ReadBlock's destination is.
    std::vector<uint8_t> back(kSize);
    uLongf length = kSize;
    if (uncompress(back.data(), &length, packed.bytes.data(), packed.bytes.size()) != Z_OK) {
      state.SkipWithError("uncompress");
    }
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

// The fair baseline for ReadBlock, which checks the CRC-32 of what it inflates:
// uncompress followed by zlib's crc32 over the same bytes.
void BM_ZlibUncompressCrc32(benchmark::State& state) {
  const Packed& packed = PackedInput();
  for (auto _ : state) {
    std::vector<uint8_t> back(kSize);
    uLongf length = kSize;
    if (uncompress(back.data(), &length, packed.bytes.data(), packed.bytes.size()) != Z_OK) {
      state.SkipWithError("uncompress");
    }
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), back.data(), static_cast<uInt>(length));
    if (crc != packed.info.crc) state.SkipWithError("crc32");
    benchmark::DoNotOptimize(crc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

BENCHMARK(BM_WriteBlock)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress2)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompressCrc32)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor
