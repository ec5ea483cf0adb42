// A 64 MiB container of 1 MiB compressed items against plain zlib on the same
// chunks: the container adds CRC-32 passes, records and stream copies on top
// of deflate / inflate. The *Ratio benchmarks time both in each iteration and
// report container time / zlib time as the counter "ratio".
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "storage/container_stream.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

constexpr size_t kItem = 1u << 20;
constexpr size_t kItems = 64;

// Text-like bytes: repetitive runs mixed with noise, so deflate has real work.
const std::vector<uint8_t>& Input() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(kItem * kItems);
    uint32_t x = 7;
    for (size_t i = 0; i < b.size(); ++i) {
      x = x * 1103515245u + 12345u;
      b[i] = (i % 96 < 64) ? static_cast<uint8_t>("installer payload "[(i / 3) % 18])
                           : static_cast<uint8_t>(x >> 24);
    }
    return b;
  }();
  return bytes;
}

bool WriteContainer(TMemoryStream& out) {
  TXQStream container;
  if (!container.Open(out, rmCreate | rmWrite) || !container.AddGroup("Data") ||
      !container.BeginHeader("Data", 3, false, nullptr, kItems)) {
    return false;
  }
  for (size_t i = 0; i < kItems; ++i) {
    TReadOnlyMemoryStream item(Input().data() + i * kItem, kItem);
    if (!container.WriteItem(-2, item)) return false;
  }
  return container.EndHeader();
}

bool ReadContainer(TStream& in) {
  TXQStream container;
  if (!container.Open(in, rmRead)) return false;
  for (size_t i = 0; i < kItems; ++i) {
    TMemoryStream item;
    if (!container.ReadItem("Data", 0, static_cast<int64_t>(i), false, nullptr, item)) {
      return false;
    }
    benchmark::DoNotOptimize(item.Memory());
  }
  return true;
}

// Plain zlib: each chunk deflated on its own (same parameters as the items).
std::vector<std::vector<uint8_t>> ZlibWrite() {
  std::vector<std::vector<uint8_t>> packed(kItems);
  for (size_t i = 0; i < kItems; ++i) {
    packed[i].resize(compressBound(kItem));
    uLongf length = static_cast<uLongf>(packed[i].size());
    compress2(packed[i].data(), &length, Input().data() + i * kItem, kItem, Z_DEFAULT_COMPRESSION);
    packed[i].resize(length);
  }
  return packed;
}

bool ZlibRead(const std::vector<std::vector<uint8_t>>& packed) {
  std::vector<uint8_t> out(kItem);
  for (const auto& chunk : packed) {
    uLongf length = kItem;
    if (uncompress(out.data(), &length, chunk.data(), static_cast<uLong>(chunk.size())) != Z_OK) {
      return false;
    }
    benchmark::DoNotOptimize(out.data());
  }
  return true;
}

const std::vector<uint8_t>& PackedContainer() {
  static const std::vector<uint8_t> bytes = [] {
    TMemoryStream out;
    WriteContainer(out);
    return out.Bytes();
  }();
  return bytes;
}

const std::vector<std::vector<uint8_t>>& PackedChunks() {
  static const auto chunks = ZlibWrite();
  return chunks;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ContainerWrite(benchmark::State& state) {
  for (auto _ : state) {
    TMemoryStream out;
    if (!WriteContainer(out)) state.SkipWithError("container write");
    benchmark::DoNotOptimize(out.Memory());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kItem * kItems));
}

void BM_ZlibWrite(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ZlibWrite());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kItem * kItems));
}

void BM_ContainerRead(benchmark::State& state) {
  const auto& bytes = PackedContainer();
  for (auto _ : state) {
    TReadOnlyMemoryStream in(bytes.data(), bytes.size());
    if (!ReadContainer(in)) state.SkipWithError("container read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kItem * kItems));
}

void BM_ZlibRead(benchmark::State& state) {
  const auto& chunks = PackedChunks();
  for (auto _ : state) {
    if (!ZlibRead(chunks)) state.SkipWithError("zlib read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kItem * kItems));
}

void BM_WriteRatio(benchmark::State& state) {
  double container = 0, zlib = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    TMemoryStream out;
    if (!WriteContainer(out)) state.SkipWithError("container write");
    const double ours = Seconds(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ZlibWrite());
    zlib += Seconds(start);
    container += ours;
    state.SetIterationTime(ours);
  }
  state.counters["ratio"] = zlib > 0 ? container / zlib : 0;
}

void BM_ReadRatio(benchmark::State& state) {
  const auto& bytes = PackedContainer();
  const auto& chunks = PackedChunks();
  double container = 0, zlib = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    TReadOnlyMemoryStream in(bytes.data(), bytes.size());
    if (!ReadContainer(in)) state.SkipWithError("container read");
    const double ours = Seconds(start);
    start = std::chrono::steady_clock::now();
    if (!ZlibRead(chunks)) state.SkipWithError("zlib read");
    zlib += Seconds(start);
    container += ours;
    state.SetIterationTime(ours);
  }
  state.counters["ratio"] = zlib > 0 ? container / zlib : 0;
}

BENCHMARK(BM_ContainerWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRatio)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ReadRatio)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
}  // namespace vantor
