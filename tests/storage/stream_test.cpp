#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/file_stream.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(MemoryStreamTest, ReadWriteSeekAndGap) {
  TMemoryStream stream;
  EXPECT_EQ(stream.Write("abc", 3), 3);
  EXPECT_EQ(stream.Seek(2, SeekOrigin::kEnd), 5);  // past the end is allowed
  uint8_t byte = 0;
  EXPECT_EQ(stream.Read(&byte, 1), 0);
  EXPECT_EQ(stream.Write("z", 1), 1);
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 'z'}));
  EXPECT_EQ(stream.Seek(-1, SeekOrigin::kBeginning), -1);
  EXPECT_EQ(stream.Position(), 6);  // a failed seek leaves the position alone
  EXPECT_EQ(stream.Seek(-5, SeekOrigin::kCurrent), 1);
  char rest[16];
  EXPECT_EQ(stream.Read(rest, sizeof rest), 5);
  EXPECT_EQ(stream.Remaining(), 0);
}

TEST(MemoryStreamTest, ExactHelpersThrowOnShortData) {
  TMemoryStream stream(Bytes("0123456789"));
  char buffer[16];
  stream.ReadBuffer(buffer, 4);
  EXPECT_THROW(stream.ReadBuffer(buffer, 7), EStreamError);
  TReadOnlyMemoryStream view(buffer, sizeof buffer);
  EXPECT_EQ(view.Write("x", 1), -1);
  EXPECT_THROW(view.WriteBuffer("x", 1), EStreamError);
  EXPECT_THROW(view.SeekTo(-3), EStreamError);
}

TEST(MemoryStreamTest, CopyFromMovesExactlyCountBytes) {
  std::vector<uint8_t> big(3 * TStream::kCopyChunk + 7);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 31);
  TReadOnlyMemoryStream source(big.data(), big.size());
  source.SeekTo(5);
  TMemoryStream destination;
  EXPECT_EQ(destination.CopyFrom(source, static_cast<int64_t>(big.size()) - 6),
            static_cast<int64_t>(big.size()) - 6);
  EXPECT_EQ(source.Position(), static_cast<int64_t>(big.size()) - 1);
  EXPECT_TRUE(std::equal(destination.Bytes().begin(), destination.Bytes().end(), big.begin() + 5));
  EXPECT_THROW(destination.CopyFrom(source, 2), EStreamError);
  EXPECT_EQ(destination.CopyFrom(source, 0), 0);
}

TEST(MemoryStreamTest, LoadFromStreamReadsFromStart) {
  TMemoryStream source(Bytes("payload"));
  source.SeekTo(4);
  TMemoryStream copy;
  ASSERT_TRUE(copy.LoadFromStream(source));
  EXPECT_EQ(copy.Bytes(), Bytes("payload"));
  EXPECT_EQ(copy.Position(), 0);
}

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantor_stream_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string PathOf(const std::string& name) {
    return reinterpret_cast<const char*>(
        (dir_ / std::filesystem::path(
                    std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size())))
            .u8string()
            .c_str());
  }
  std::filesystem::path dir_;
};

TEST_F(FileStreamTest, CreateWriteReopenAndTruncate) {
  const std::string name = PathOf("d\xC3\xA9j\xC3\xA0.bin");  // non-ASCII name
  {
    TFileStream file;
    ASSERT_TRUE(file.Open(name, FileOpen::kCreate));
    file.WriteBuffer("hello world", 11);
    EXPECT_EQ(file.Size(), 11);
    EXPECT_EQ(file.Seek(-5, SeekOrigin::kEnd), 6);
    EXPECT_TRUE(file.SetSize(5));
  }
  TFileStream file;
  ASSERT_TRUE(file.Open(name, FileOpen::kRead));
  EXPECT_EQ(file.Size(), 5);
  char text[8] = {};
  file.ReadBuffer(text, 5);
  EXPECT_STREQ(text, "hello");
  EXPECT_EQ(file.Read(text, 1), 0);
  EXPECT_EQ(file.Write("x", 1), -1);

  TFileStream again;
  EXPECT_FALSE(again.Open(name, FileOpen::kCreateNew));
  EXPECT_FALSE(again.Open(PathOf("missing"), FileOpen::kRead));
  EXPECT_TRUE(again.Open(PathOf("new"), FileOpen::kOpenOrCreate));
  EXPECT_EQ(again.Size(), 0);
}

TEST_F(FileStreamTest, MemoryStreamRoundTripsThroughFile) {
  TMemoryStream data(Bytes("round trip"));
  ASSERT_TRUE(data.SaveToFile(PathOf("rt")));
  TMemoryStream back;
  ASSERT_TRUE(back.LoadFromFile(PathOf("rt")));
  EXPECT_EQ(back.Bytes(), data.Bytes());
  EXPECT_FALSE(back.LoadFromFile(PathOf("nope")));
  EXPECT_TRUE(back.IsEmpty());
}

}  // namespace
}  // namespace vantor
