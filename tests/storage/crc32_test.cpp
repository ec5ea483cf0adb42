#include "storage/crc32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error_store.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

class Crc32Test : public ::testing::Test {
 protected:
  void SetUp() override { ResetErrorStoreForTesting(); }
};

TEST_F(Crc32Test, KnownValues) {
  struct Case {
    std::string bytes;
    uint32_t crc;
  };
  const Case cases[] = {
      {"", 0},
      {"123456789", 0xCBF43926u},
      {"a", 0xE8B7BE43u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Crc32Buffer(c.bytes.data(), static_cast<int64_t>(c.bytes.size())), c.crc) << c.bytes;
    TMemoryStream stream({c.bytes.begin(), c.bytes.end()});
    uint32_t crc = 1;
    EXPECT_TRUE(Crc32StreamAll(stream, crc));
    EXPECT_EQ(crc, c.crc);
  }
}

TEST_F(Crc32Test, StreamRangeCrossesBufferBoundaries) {
  std::vector<uint8_t> bytes(200000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
  TMemoryStream stream(bytes);
  uint32_t crc = 0;
  ASSERT_TRUE(Crc32Stream(stream, 1000, 150000, crc));
  EXPECT_EQ(crc, Crc32Buffer(bytes.data() + 1000, 150000));
  EXPECT_EQ(Crc32Update(Crc32Buffer(bytes.data(), 70000), bytes.data() + 70000, 130000),
            Crc32Buffer(bytes));
}

TEST_F(Crc32Test, UnreadableRangeGives40AndZero) {
  TMemoryStream stream(std::vector<uint8_t>(100, 1));
  uint32_t crc = 7;
  EXPECT_FALSE(Crc32Stream(stream, 50, 51, crc));
  EXPECT_EQ(crc, 0u);
  EXPECT_EQ(GetErrorCode(), kErrStreamChecksum);
  ResetErrorStoreForTesting();
  EXPECT_THROW(Crc32Stream(stream, -1, 2, crc, /*raise=*/true), EXError);
  EXPECT_EQ(GetErrorCode(), kErrStreamChecksum);
}

TEST_F(Crc32Test, ChecksReport41OnMismatch) {
  const std::string text = "123456789";
  EXPECT_TRUE(CheckCrc32Buffer(0xCBF43926u, text.data(), 9));
  EXPECT_EQ(GetErrorCode(), 0);
  EXPECT_FALSE(CheckCrc32Buffer(0xCBF43927u, text.data(), 9));
  EXPECT_EQ(GetErrorCode(), kErrChecksumMismatch);

  TMemoryStream stream({text.begin(), text.end()});
  stream.SeekTo(5);  // the check covers the whole stream whatever its position
  EXPECT_TRUE(CheckCrc32Stream(0xCBF43926u, stream));
  try {
    CheckCrc32Stream(0, stream, /*raise=*/true);
    FAIL() << "no exception";
  } catch (const EXError& e) {
    EXPECT_EQ(e.Code(), kErrChecksumMismatch);
    EXPECT_STREQ(e.what(), "41");
  }
}

}  // namespace
}  // namespace vantor
