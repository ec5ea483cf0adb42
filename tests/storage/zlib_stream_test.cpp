#include "storage/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

#include "storage/memory_stream.h"
#include "storage_test_util.h"

namespace vantor {
namespace {

using testing::SampleBytes;

std::vector<uint8_t> Compress(const std::vector<uint8_t>& bytes, TXCompressionLevel level) {
  TMemoryStream out;
  TXZCompressionStream zip(out, level);
  zip.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  zip.Finish();
  EXPECT_EQ(zip.TotalIn(), static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(zip.TotalOut(), out.Size());
  return out.Bytes();
}

std::vector<uint8_t> ZlibUncompress(const std::vector<uint8_t>& packed, size_t size) {
  std::vector<uint8_t> bytes(size);
  uLongf length = static_cast<uLongf>(size);
  EXPECT_EQ(uncompress(bytes.data(), &length, packed.data(), static_cast<uLong>(packed.size())),
            Z_OK);
  bytes.resize(length);
  return bytes;
}

TEST(ZlibStreamTest, LevelsMapToZlibAndRoundTrip) {
  struct Case {
    TXCompressionLevel level;
    int zlib_level;
    uint8_t second_header_byte;  // FLEVEL bits of the zlib header
  };
  const Case cases[] = {
      {TXCompressionLevel::clNone, 0, 0x01},
      {TXCompressionLevel::clFastest, 1, 0x01},
      {TXCompressionLevel::clDefault, -1, 0x9C},
      {TXCompressionLevel::clMax, 9, 0xDA},
  };
  const auto bytes = SampleBytes(300000);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    EXPECT_EQ(ZlibLevel(c.level), c.zlib_level);
    const auto packed = Compress(bytes, c.level);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x78);
    EXPECT_EQ(packed[1], c.second_header_byte);
    EXPECT_EQ(ZlibUncompress(packed, bytes.size()), bytes);
  }
  EXPECT_EQ(CompressionLevelFromByte(3), TXCompressionLevel::clMax);
  EXPECT_EQ(CompressionLevelFromByte(200), TXCompressionLevel::clDefault);
}

TEST(ZlibStreamTest, DestructorFinishesTheStream) {
  TMemoryStream out;
  const auto bytes = SampleBytes(1000);
  {
    TXZCompressionStream zip(out, TXCompressionLevel::clDefault);
    zip.WriteBuffer(bytes.data(), 1000);
  }
  EXPECT_EQ(ZlibUncompress(out.Bytes(), 1000), bytes);
}

TEST(ZlibStreamTest, CopyFromWithZeroCountTakesTheWholeSource) {
  const auto bytes = SampleBytes(3 * 1024 * 1024 + 5);
  TMemoryStream source(bytes);
  source.SeekTo(1234);
  TMemoryStream out;
  TXZCompressionStream zip(out, TXCompressionLevel::clFastest);
  EXPECT_EQ(zip.CopyFrom(source, 0), static_cast<int64_t>(bytes.size()));
  zip.Finish();
  EXPECT_EQ(ZlibUncompress(out.Bytes(), bytes.size()), bytes);
}

TEST(ZlibStreamTest, ProgressIsRoundedPercentAndReceiverFailuresAreSwallowed) {
  const auto bytes = SampleBytes(8 * 1024 * 1024);
  std::vector<int32_t> seen;
  TMemoryStream out;
  TXZCompressionStream zip(out, TXCompressionLevel::clFastest, static_cast<int64_t>(bytes.size()),
                           [&](int32_t percent) {
                             seen.push_back(percent);
                             throw std::runtime_error("display gone");
                           });
  zip.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  zip.Finish();
  // 1 MiB of 8 MiB is 12.5 %, rounded to 13.
  EXPECT_EQ(seen, (std::vector<int32_t>{13, 25, 38, 50, 63, 75, 88, 100}));

  seen.clear();
  TMemoryStream packed(out.Bytes());
  TXZDecompressionStream unzip(packed, 0, [&](int32_t percent) { seen.push_back(percent); });
  TMemoryStream back;
  EXPECT_EQ(unzip.CopyTo(back, static_cast<int64_t>(bytes.size())),
            static_cast<int64_t>(bytes.size()));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(back.Bytes(), bytes);
}

TEST(ZlibStreamTest, NoProgressWithoutTotal) {
  int calls = 0;
  TMemoryStream out;
  TXZCompressionStream zip(out, TXCompressionLevel::clDefault, 0, [&](int32_t) { ++calls; });
  const auto bytes = SampleBytes(3 << 20);
  zip.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  zip.Finish();
  EXPECT_EQ(calls, 0);
}

TEST(ZlibStreamTest, ReadBufferInSmallStepsStopsAtStreamEnd) {
  const auto bytes = SampleBytes(100000);
  auto packed = Compress(bytes, TXCompressionLevel::clDefault);
  packed.insert(packed.end(), {'t', 'a', 'i', 'l'});  // bytes after the zlib stream
  TMemoryStream source(packed);
  TXZDecompressionStream unzip(source);
  std::vector<uint8_t> back;
  uint8_t chunk[777];
  for (int64_t n; (n = unzip.ReadBuffer(chunk, sizeof chunk)) > 0;) {
    back.insert(back.end(), chunk, chunk + n);
  }
  EXPECT_TRUE(unzip.Ended());
  EXPECT_FALSE(unzip.Truncated());
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(unzip.TotalIn(), static_cast<int64_t>(packed.size()) - 4);
  EXPECT_EQ(unzip.ReadBuffer(chunk, sizeof chunk), 0);
}

TEST(ZlibStreamTest, BrokenInputFailsCopyTo) {
  const auto bytes = SampleBytes(50000);
  const auto packed = Compress(bytes, TXCompressionLevel::clDefault);
  struct Case {
    const char* name;
    std::vector<uint8_t> input;
    int64_t limit;
  };
  auto flipped = packed;
  flipped[packed.size() / 2] ^= 0x55;
  auto bad_trailer = packed;
  bad_trailer.back() ^= 1;
  const Case cases[] = {
      {"truncated", {packed.begin(), packed.begin() + static_cast<long>(packed.size()) / 2}, -1},
      {"empty", {}, -1},
      {"not zlib", {'P', 'K', 3, 4, 0, 0, 0, 0}, -1},
      {"flipped byte", flipped, -1},
      {"adler mismatch", bad_trailer, -1},
      {"over the limit", packed, 49999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream source(c.input);
    TXZDecompressionStream unzip(source);
    TMemoryStream back;
    EXPECT_THROW(unzip.CopyTo(back, 0, c.limit), EZlibError);
    EXPECT_LE(back.Size(), 50000);
  }
  TMemoryStream source(packed);
  TXZDecompressionStream unzip(source);
  TMemoryStream back;
  EXPECT_EQ(unzip.CopyTo(back, 0, 50000), 50000);
}

TEST(ZlibStreamTest, FailingSourceOrDestinationThrows) {
  const auto packed = Compress(SampleBytes(1000), TXCompressionLevel::clDefault);
  testing::SpyStream source(packed);
  source.fail_reads = true;
  TXZDecompressionStream unzip(source);
  uint8_t buffer[16];
  EXPECT_THROW(unzip.ReadBuffer(buffer, sizeof buffer), EZlibError);

  testing::SpyStream sink;
  sink.fail_writes = true;
  TXZCompressionStream zip(sink, TXCompressionLevel::clDefault);
  const auto bytes = SampleBytes(1000);
  EXPECT_THROW(
      {
        zip.WriteBuffer(bytes.data(), 1000);
        zip.Finish();
      },
      EStreamError);
}

}  // namespace
}  // namespace vantor
