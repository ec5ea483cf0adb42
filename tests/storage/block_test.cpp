#include "storage/block.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/error_store.h"
#include "storage/crc32.h"
#include "storage/inflate_budget.h"
#include "storage/memory_stream.h"
#include "storage_test_util.h"

namespace vantor {
namespace {

using testing::SampleBytes;
using testing::SpyStream;

class BlockTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetErrorStoreForTesting(); }
};

TEST_F(BlockTest, RoundTripsAtEveryLevelFromAnyPosition) {
  const auto bytes = SampleBytes(200000);
  for (const auto level : {TXCompressionLevel::clNone, TXCompressionLevel::clFastest,
                           TXCompressionLevel::clDefault, TXCompressionLevel::clMax}) {
    SCOPED_TRACE(static_cast<int>(level));
    TMemoryStream source(bytes);
    TMemoryStream file(std::vector<uint8_t>(33, 0xEE));  // something before the block
    file.SeekTo(33);
    TXBlockInfo info;
    ASSERT_TRUE(WriteBlock(file, source, 1000, 150000, level, info));
    EXPECT_EQ(info.crc, Crc32Buffer(bytes.data() + 1000, 150000));
    EXPECT_EQ(info.position, 33);
    EXPECT_EQ(info.position + info.stored_size, file.Size());
    if (level == TXCompressionLevel::clNone) {
      EXPECT_EQ(info.stored_size, 150000);
    }
    file.Write("junk", 4);  // bytes after the block must not matter

    TMemoryStream back;
    ASSERT_TRUE(ReadBlock(file, back, info.crc, level != TXCompressionLevel::clNone,
                          info.stored_size, info.position));
    EXPECT_TRUE(std::equal(back.Bytes().begin(), back.Bytes().end(), bytes.begin() + 1000));
    EXPECT_EQ(back.Size(), 150000);
    EXPECT_EQ(GetErrorCode(), 0);

    TMemoryStream file2;
    TXBlockInfo info2;
    ASSERT_TRUE(WriteBlockBuffer(file2, bytes.data() + 1000, 150000, level, info2));
    EXPECT_EQ(info2.crc, info.crc);
    EXPECT_EQ(info2.stored_size, info.stored_size);
    EXPECT_EQ(file2.Bytes(),
              std::vector<uint8_t>(file.Bytes().begin() + 33, file.Bytes().end() - 4));
  }
}

TEST_F(BlockTest, DefaultLevelBlockStartsWithZlibHeader) {
  const std::string text = "hello hello hello hello";
  TMemoryStream file;
  TXBlockInfo info;
  ASSERT_TRUE(WriteBlockBuffer(file, text.data(), static_cast<int64_t>(text.size()),
                               TXCompressionLevel::clDefault, info));
  ASSERT_GE(file.Size(), 2);
  EXPECT_EQ(file.Bytes()[0], 0x78);
  EXPECT_EQ(file.Bytes()[1], 0x9C);
}

TEST_F(BlockTest, EmptyBlockStoresNothingAndReadsBackEmpty) {
  TMemoryStream file(std::vector<uint8_t>(10, 1));
  file.SeekTo(10);
  TMemoryStream source;
  TXBlockInfo info;
  ASSERT_TRUE(WriteBlock(file, source, 0, 0, TXCompressionLevel::clDefault, info));
  EXPECT_EQ(info.crc, 0u);
  EXPECT_EQ(info.stored_size, 0);
  EXPECT_EQ(info.position, 10);
  EXPECT_EQ(file.Size(), 10);
  ASSERT_TRUE(WriteBlockBuffer(file, nullptr, 0, TXCompressionLevel::clMax, info));
  EXPECT_EQ(file.Size(), 10);

  TMemoryStream back;
  EXPECT_TRUE(ReadBlock(file, back, 0, true, 0, 10));
  EXPECT_EQ(back.Size(), 0);
  EXPECT_FALSE(ReadBlock(file, back, 1, true, 0, 10));
  EXPECT_EQ(GetErrorCode(), kErrChecksumMismatch);
}

TEST_F(BlockTest, WriteFailuresGive40And45) {
  SpyStream source(SampleBytes(100));
  TMemoryStream file;
  TXBlockInfo info;
  EXPECT_FALSE(WriteBlock(file, source, 50, 51, TXCompressionLevel::clDefault, info));
  EXPECT_EQ(GetErrorCode(), kErrStreamChecksum);
  EXPECT_EQ(file.Size(), 0);

  ResetErrorStoreForTesting();
  SpyStream sink;
  sink.fail_writes = true;
  for (const auto level : {TXCompressionLevel::clNone, TXCompressionLevel::clDefault}) {
    EXPECT_FALSE(WriteBlock(sink, source, 0, 100, level, info));
    EXPECT_EQ(GetErrorCode(), kErrWrite);
  }
  TReadOnlyMemoryStream read_only(nullptr, 0);
  EXPECT_THROW(WriteBlockBuffer(read_only, "abc", 3, TXCompressionLevel::clNone, info, {}, true),
               EXError);
}

// A stored block whose bytes were damaged or cut fails as a read (44) or as a
// checksum mismatch (41), never silently.
TEST_F(BlockTest, DamagedBlocksFail) {
  const auto bytes = SampleBytes(30000);
  TMemoryStream good;
  TXBlockInfo info;
  ASSERT_TRUE(WriteBlockBuffer(good, bytes.data(), 30000, TXCompressionLevel::clDefault, info));
  const int64_t size = info.stored_size;

  struct Case {
    const char* name;
    size_t flip;  // byte to damage, or npos
    bool compressed;
    int64_t stored_size;
    int64_t stored_position;
    uint32_t crc;
    int32_t code;
  };
  const size_t npos = std::numeric_limits<size_t>::max();
  const Case cases[] = {
      {"wrong crc", npos, true, size, 0, info.crc ^ 1, kErrChecksumMismatch},
      {"raw read of compressed bytes", npos, false, size, 0, info.crc, kErrChecksumMismatch},
      {"zlib header broken", 0, true, size, 0, info.crc, kErrRead},
      {"window cuts the zlib stream", npos, true, size - 10, 0, info.crc, kErrRead},
      {"past the end", npos, true, size + 1, 0, info.crc, kErrRead},
      {"absurd size", npos, false, std::numeric_limits<int64_t>::max(), 1, info.crc, kErrRead},
      {"absurd position", npos, true, 10, std::numeric_limits<int64_t>::max() - 5, info.crc,
       kErrRead},
      {"negative position", npos, true, 10, -1, info.crc, kErrRead},
      {"negative size", npos, true, -1, 0, info.crc, kErrRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetErrorStoreForTesting();
    TMemoryStream file(good.Bytes());
    if (c.flip != npos) file.Memory()[c.flip] ^= 0xFF;
    TMemoryStream back;
    EXPECT_FALSE(ReadBlock(file, back, c.crc, c.compressed, c.stored_size, c.stored_position));
    EXPECT_EQ(GetErrorCode(), c.code);
  }

  // Any damaged byte of the stream is caught one way or the other, unless it
  // only touched padding bits and the bytes come out intact.
  for (size_t i = 0; i < static_cast<size_t>(size); i += 7) {
    ResetErrorStoreForTesting();
    TMemoryStream file(good.Bytes());
    file.Memory()[i] ^= 0x10;
    TMemoryStream back;
    if (ReadBlock(file, back, info.crc, true, size, 0)) {
      EXPECT_EQ(back.Bytes(), bytes) << i;
    } else {
      EXPECT_TRUE(GetErrorCode() == kErrRead || GetErrorCode() == kErrChecksumMismatch) << i;
    }
  }
}

// The window must hold back the bytes behind a block even when the zlib stream
// inside it claims more: here the stored size cuts a valid stream in half and
// the rest of that stream follows right behind.
TEST_F(BlockTest, DecompressionNeverReadsPastTheWindow) {
  const auto bytes = SampleBytes(400000);
  TMemoryStream packed;
  TXBlockInfo info;
  ASSERT_TRUE(WriteBlockBuffer(packed, bytes.data(), 400000, TXCompressionLevel::clFastest, info));
  ASSERT_GT(info.stored_size, 100000);

  const int64_t position = 17;
  const int64_t window = info.stored_size / 2;
  std::vector<uint8_t> file(static_cast<size_t>(position), 0);
  file.insert(file.end(), packed.Bytes().begin(), packed.Bytes().end());
  SpyStream source(file);
  TMemoryStream back;
  EXPECT_FALSE(ReadBlock(source, back, info.crc, true, window, position));
  EXPECT_EQ(GetErrorCode(), kErrRead);
  EXPECT_EQ(source.furthest_read, position + window);
  EXPECT_GT(back.Size(), 0);  // what was inflated stays, as for any failed read

  // The same bytes read through the full window succeed.
  ResetErrorStoreForTesting();
  TMemoryStream whole;
  source.furthest_read = 0;
  EXPECT_TRUE(ReadBlock(source, whole, info.crc, true, info.stored_size, position));
  EXPECT_EQ(source.furthest_read, position + info.stored_size);
  EXPECT_EQ(whole.Bytes(), bytes);
}

TEST_F(BlockTest, MaxSizeStopsInflationEarly) {
  const std::vector<uint8_t> zeros(8 << 20, 0);  // 8 MiB of zeros pack into a few KiB
  TMemoryStream file;
  TXBlockInfo info;
  ASSERT_TRUE(WriteBlockBuffer(file, zeros.data(), static_cast<int64_t>(zeros.size()),
                               TXCompressionLevel::clMax, info));
  ASSERT_LT(info.stored_size, 20000);
  TMemoryStream back;
  EXPECT_FALSE(ReadBlock(file, back, info.crc, true, info.stored_size, 0, {}, false, 1 << 20));
  EXPECT_EQ(GetErrorCode(), kErrRead);
  EXPECT_LE(back.Size(), 1 << 20);

  ResetErrorStoreForTesting();
  TMemoryStream exact;
  EXPECT_TRUE(ReadBlock(file, exact, info.crc, true, info.stored_size, 0, {}, false, 8 << 20));
  EXPECT_FALSE(ReadBlock(file, back, Crc32Buffer("abc", 3), false, 3, 0, {}, false, 2));
}

TEST_F(BlockTest, ReadFailureRaisesWhenAsked) {
  TMemoryStream file(std::vector<uint8_t>(4, 0));
  TMemoryStream back;
  try {
    ReadBlock(file, back, 0, true, 4, 0, {}, /*raise=*/true);
    FAIL() << "no exception";
  } catch (const EXError& e) {
    EXPECT_EQ(e.Code(), kErrRead);
  }
}

TEST_F(BlockTest, ProgressReachesHundredBothWays) {
  const auto bytes = SampleBytes(5 << 20);
  for (const auto level : {TXCompressionLevel::clNone, TXCompressionLevel::clDefault}) {
    std::vector<int32_t> written, read;
    TMemoryStream file;
    TXBlockInfo info;
    ASSERT_TRUE(WriteBlockBuffer(file, bytes.data(), static_cast<int64_t>(bytes.size()), level,
                                 info, [&](int32_t p) { written.push_back(p); }));
    TMemoryStream back;
    ASSERT_TRUE(ReadBlock(file, back, info.crc, level != TXCompressionLevel::clNone,
                          info.stored_size, 0, [&](int32_t p) { read.push_back(p); }));
    for (const auto* seen : {&written, &read}) {
      ASSERT_FALSE(seen->empty());
      EXPECT_EQ(seen->back(), 100);
      EXPECT_TRUE(std::is_sorted(seen->begin(), seen->end()));
    }
  }
}

// 8 MiB of zeros pack into a few KiB: the shape of every decompression bomb.
struct ZeroBlock {
  TMemoryStream file;
  TXBlockInfo info;
  static constexpr int64_t kSize = 8 << 20;
  ZeroBlock() {
    const std::vector<uint8_t> zeros(kSize, 0);
    EXPECT_TRUE(WriteBlockBuffer(file, zeros.data(), kSize, TXCompressionLevel::clMax, info));
  }
  bool Read(TMemoryStream& back) {
    return ReadBlock(file, back, info.crc, true, info.stored_size, 0);
  }
};

TEST_F(BlockTest, AnInflateBudgetCapsAllTheBlocksReadWhileItIsInstalled) {
  ZeroBlock block;
  {
    TXInflateBudget budget(12 << 20);
    TMemoryStream first;
    ASSERT_TRUE(block.Read(first));
    EXPECT_EQ(TXInflateBudget::Remaining(), 4 << 20);
    EXPECT_FALSE(budget.Refused());
    TMemoryStream second;
    EXPECT_FALSE(block.Read(second));
    EXPECT_EQ(GetErrorCode(), kErrRead);
    EXPECT_LE(second.Size(), 4 << 20) << "inflated past the budget";
    EXPECT_TRUE(budget.Refused());
    {
      // An inner budget never allows more than the outer one has left.
      TXInflateBudget inner(100 << 20);
      EXPECT_EQ(TXInflateBudget::Remaining(), 0);
    }
  }
  EXPECT_EQ(TXInflateBudget::Remaining(), -1);
  ResetErrorStoreForTesting();
  TMemoryStream after;
  EXPECT_TRUE(block.Read(after)) << "the budget ended with its scope";
  EXPECT_EQ(after.Size(), ZeroBlock::kSize);
}

TEST_F(BlockTest, DeflateExpansionBoundsEveryBlockByItsStoredSize) {
  struct Case {
    int64_t stored;
    int64_t most;
  };
  const Case cases[] = {
      {-1, 0},
      {0, 0},
      {1, kMaxDeflateRatio},
      {1 << 20, kMaxDeflateRatio << 20},
      {std::numeric_limits<int64_t>::max() / 2, std::numeric_limits<int64_t>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(MaxInflatedSize(c.stored), c.most) << c.stored;
  // zlib's densest output stays inside the bound, so no sound block is refused.
  ZeroBlock block;
  EXPECT_LE(ZeroBlock::kSize, MaxInflatedSize(block.info.stored_size));
  EXPECT_GT(ZeroBlock::kSize, MaxInflatedSize(block.info.stored_size) / 4);
}

}  // namespace
}  // namespace vantor
