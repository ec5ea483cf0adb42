#include "storage/sub_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "storage/memory_stream.h"
#include "storage_test_util.h"

namespace vantor {
namespace {

std::vector<uint8_t> Counting(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i);
  return bytes;
}

TEST(SubStreamTest, SizeIsFittedToTheInnerStream) {
  TMemoryStream inner(Counting(105));
  struct Case {
    int64_t size, offset, expected;
  };
  const Case cases[] = {
      {10, 100, 5}, {10, 90, 10}, {-4, 10, 0}, {10, 105, 0}, {10, 200, 0}, {5, -3, 0}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    TXSubStream window(inner, c.size, c.offset);
    EXPECT_EQ(window.Size(), c.expected) << c.size << " at " << c.offset;
  }
}

TEST(SubStreamTest, ReadsExactlyTheWindow) {
  TMemoryStream inner(Counting(200));
  TXSubStream window(inner, 50, 100);
  EXPECT_EQ(window.Position(), 0);  // inner at 0, before the window
  std::vector<uint8_t> got(80);
  EXPECT_EQ(window.Read(got.data(), 80), 50);
  EXPECT_EQ(got[0], 100);
  EXPECT_EQ(got[49], 149);
  EXPECT_EQ(inner.Position(), 150);
  EXPECT_EQ(window.Read(got.data(), 1), 0);
  EXPECT_EQ(window.Position(), 50);

  EXPECT_EQ(window.Seek(10, SeekOrigin::kBeginning), 10);
  EXPECT_EQ(inner.Position(), 110);
  EXPECT_EQ(window.Seek(5, SeekOrigin::kCurrent), 15);
  EXPECT_EQ(window.Seek(-20, SeekOrigin::kCurrent), -1);
  EXPECT_EQ(window.Position(), 15);
  EXPECT_EQ(window.Seek(-5, SeekOrigin::kEnd), 45);
  window.ReadBuffer(got.data(), 5);
  EXPECT_EQ(got[0], 145);
  EXPECT_THROW(window.ReadBuffer(got.data(), 1), EStreamError);
}

TEST(SubStreamTest, InnerStandingInsideTheWindowIsKept) {
  TMemoryStream inner(Counting(200));
  inner.SeekTo(120);
  TXSubStream window(inner, 50, 100);
  EXPECT_EQ(window.Position(), 20);
  uint8_t byte = 0;
  EXPECT_EQ(window.Read(&byte, 1), 1);
  EXPECT_EQ(byte, 120);
}

TEST(SubStreamTest, WritesStayInsideTheWindow) {
  TMemoryStream inner(std::vector<uint8_t>(20, 0));
  TXSubStream window(inner, 4, 8);
  EXPECT_EQ(window.Write("abcdef", 6), 4);
  EXPECT_EQ(inner.Bytes()[7], 0);
  EXPECT_EQ(inner.Bytes()[8], 'a');
  EXPECT_EQ(inner.Bytes()[12], 0);
  EXPECT_FALSE(window.SetSize(100));
}

TEST(SubStreamTest, WrapperReportsInnerFailuresAsZeroAndMayOwnInner) {
  auto spy = std::make_unique<testing::SpyStream>(Counting(10));
  spy->fail_reads = true;
  spy->fail_writes = true;
  testing::SpyStream* raw = spy.get();
  TXSubStream window(std::move(spy), 10, 0);
  EXPECT_TRUE(window.OwnsInner());
  uint8_t byte;
  EXPECT_EQ(window.Read(&byte, 1), 0);
  EXPECT_EQ(window.Write(&byte, 1), 0);
  raw->fail_reads = false;
  EXPECT_EQ(window.Read(&byte, 1), 1);
  TMemoryStream borrowed;
  EXPECT_FALSE(TXStreamWrapper(borrowed).OwnsInner());
}

}  // namespace
}  // namespace vantor
