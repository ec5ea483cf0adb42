#include "storage/stream_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/error_store.h"
#include "image_fixtures.h"
#include "storage/data_box.h"
#include "storage/file_stream.h"
#include "storage/inflate_budget.h"
#include "storage/object_xml.h"
#include "storage_test_util.h"

namespace vantor {
namespace {

using testing::SampleBytes;

std::string Store(const TXPersistent& object) {
  std::string xml;
  EXPECT_TRUE(StoreObject(object, xml));
  return xml;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The hexadecimal text of the named binary property, "" when absent.
std::string HexOf(const std::string& xml, const std::string& name) {
  const std::string open = "<p name=\"" + name + "\">";
  const size_t at = xml.find(open);
  if (at == std::string::npos) return "";
  const size_t start = at + open.size();
  return xml.substr(start, xml.find('<', start) - start);
}

class StreamObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetErrorStoreForTesting(); }
};

TEST_F(StreamObjectTest, PersistsRawOrCompressedBytes) {
  const auto bytes = SampleBytes(5000);
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    TXStreamObject data;
    ASSERT_TRUE(data.LoadData(".xlg", bytes));
    data.Compressed = compressed;
    data.Version = "0.0.0.0";
    const std::string xml = Store(data);
    EXPECT_EQ(HexOf(xml, "Data").empty(), compressed);
    EXPECT_EQ(HexOf(xml, "CData").empty(), !compressed);
    if (compressed) {
      EXPECT_EQ(HexOf(xml, "CData").substr(0, 4), "789C");
      EXPECT_LT(HexOf(xml, "CData").size(), 2 * bytes.size());
    }
    TXStreamObject back;
    ASSERT_TRUE(LoadIntoObject(xml, back));
    EXPECT_EQ(std::vector<uint8_t>(back.Bytes().begin(), back.Bytes().end()), bytes);
    EXPECT_EQ(back.Size, 5000);
    EXPECT_EQ(back.DataClass, ".xlg");
    EXPECT_EQ(back.Version, "0.0.0.0");
    EXPECT_EQ(back.Compressed, compressed);
    EXPECT_EQ(GetErrorCode(), 0);
    EXPECT_TRUE(back.Equals(data)) << FirstDifference(back, data);
  }
}

TEST_F(StreamObjectTest, DefaultsAndEmptyObjectsLeaveNothingOut) {
  TXImageObject empty;
  empty.Compressed = true;
  const std::string xml = Store(empty);
  for (const char* absent : {"\"Data\"", "\"CData\"", "\"Size\"", "\"Width\"", "\"Height\"",
                             "\"TimeStamp\"", "\"DataClass\""}) {
    EXPECT_FALSE(Contains(xml, absent)) << absent << " in " << xml;
  }
  EXPECT_TRUE(Contains(xml, "<p name=\"Compressed\">True</p>")) << xml;
  TXImageObject back;
  back.LoadData("x", SampleBytes(10));  // reading must not keep old bytes... (Clear first)
  back.Clear();
  ASSERT_TRUE(LoadIntoObject(xml, back));
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_FALSE(Contains(Store(TXStreamObject()), "Compressed"));
}

TEST_F(StreamObjectTest, StoredFlagOffKeepsPropertiesButNoBytes) {
  TXStreamObject data;
  data.LoadData(".bin", SampleBytes(100));
  data.SetStored(false);
  for (const bool compressed : {false, true}) {
    data.Compressed = compressed;
    const std::string xml = Store(data);
    EXPECT_TRUE(Contains(xml, "<p name=\"Size\">100</p>")) << xml;
    EXPECT_TRUE(HexOf(xml, "Data").empty());
    EXPECT_TRUE(HexOf(xml, "CData").empty());
    TXStreamObject back;
    ASSERT_TRUE(LoadIntoObject(xml, back));
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_EQ(back.Size, 100);  // read as a plain property, never checked
  }
  // Copies carry the bytes whether or not they are persisted.
  TXStreamObject copy;
  copy.CopyFrom(data);
  EXPECT_EQ(copy.DataStream.Size(), 100);
  EXPECT_TRUE(copy.Stored());
}

TEST_F(StreamObjectTest, BrokenCompressedDataKeepsWhatInflatedAndRecords44) {
  TXStreamObject data;
  const auto bytes = SampleBytes(200000);
  data.LoadData(".bin", bytes);
  data.Compressed = true;
  std::string xml = Store(data);
  const std::string hex = HexOf(xml, "CData");
  ASSERT_GT(hex.size(), 1000u);
  // Cut the stream in half.
  xml.replace(xml.find(hex), hex.size(), hex.substr(0, hex.size() / 2));
  TXStreamObject back;
  ASSERT_TRUE(LoadIntoObject(xml, back));
  EXPECT_GT(back.DataStream.Size(), 0);
  EXPECT_LT(back.DataStream.Size(), 200000);
  EXPECT_TRUE(std::equal(back.Bytes().begin(), back.Bytes().end(), bytes.begin()));
  EXPECT_EQ(GetErrorCode(), kErrRead);

  ResetErrorStoreForTesting();
  std::string garbage = Store(data);
  const std::string full = HexOf(garbage, "CData");
  garbage.replace(garbage.find(full), full.size(), "0011223344");
  ASSERT_TRUE(LoadIntoObject(garbage, back));
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_EQ(GetErrorCode(), kErrRead);
}

// The stored form of 1 MiB of zeros, compressed, with Size replaced by `size`
// ("" leaves Size out).
std::string ZerosWithSize(const std::string& size) {
  TXStreamObject data;
  EXPECT_TRUE(data.LoadData(".bin", std::vector<uint8_t>(1 << 20, 0)));
  data.Compressed = true;
  std::string xml = Store(data);
  const std::string stored = "<p name=\"Size\">1048576</p>";
  const size_t at = xml.find(stored);
  EXPECT_NE(at, std::string::npos);
  xml.replace(at, stored.size(), size.empty() ? "" : "<p name=\"Size\">" + size + "</p>");
  return xml;
}

TEST_F(StreamObjectTest, CompressedDataNeverInflatesBeyondItsSize) {
  struct Case {
    const char* size;
    bool loads;     // the read as a whole
    int64_t bytes;  // what the object holds afterwards
    int32_t code;
  };
  const Case cases[] = {
      {"1048576", true, 1 << 20, 0},
      {"", true, 1 << 20, 0},                // no Size: deflate's own bound and the budget
      {"1000", false, 0, kErrRead},          // stops one byte past the stated size
      {"1099511627776", true, 0, kErrRead},  // more than the bytes can hold: damaged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    ResetErrorStoreForTesting();
    TXStreamObject back;
    EXPECT_EQ(LoadIntoObject(ZerosWithSize(c.size), back), c.loads);
    EXPECT_EQ(back.DataStream.Size(), c.bytes);
    EXPECT_EQ(GetErrorCode(), c.code);
  }
}

TEST_F(StreamObjectTest, CompressedDataStopsAtTheReadsBudget) {
  for (const char* size : {"1048576", ""}) {
    SCOPED_TRACE(size);
    ResetErrorStoreForTesting();
    TXInflateBudget budget(64 << 10);
    TXStreamObject back;
    EXPECT_FALSE(LoadIntoObject(ZerosWithSize(size), back));
    EXPECT_EQ(GetErrorCode(), kErrRead);
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_TRUE(budget.Refused());
    EXPECT_GE(TXInflateBudget::Remaining(), 0) << "inflated past the budget";
  }
}

TEST_F(StreamObjectTest, AssignCopiesContentAndMeasuresSize) {
  TXCustomSizeStreamObject source;
  source.LoadData(".xlg", SampleBytes(1943));
  source.Size = 12;  // whatever the property said
  source.Name = "source";
  source.FileName = "en.xlg";
  source.Version = "0.0.0.0";
  source.TimeStamp = 45000.5;
  source.Compressed = true;
  source.Width = 3;
  source.Height = 4;
  source.LgID = 7;

  TXCustomSizeStreamObject target;
  target.Name = "target";
  target.Assign(source);
  EXPECT_EQ(target.Size, 1943);
  EXPECT_EQ(target.DataStream.Bytes(), source.DataStream.Bytes());
  EXPECT_EQ(target.DataClass, ".xlg");
  EXPECT_EQ(target.FileName, "en.xlg");
  EXPECT_EQ(target.Version, "0.0.0.0");
  EXPECT_EQ(target.TimeStamp, 45000.5);
  EXPECT_TRUE(target.Compressed);
  EXPECT_EQ(target.Width, 3);
  EXPECT_EQ(target.Height, 4);
  EXPECT_EQ(target.Name, "target");
  EXPECT_EQ(target.LgID, 0u);

  TXStreamObject plain;
  plain.LoadData("x", SampleBytes(3));
  target.Assign(plain);
  EXPECT_EQ(target.Width, 0);
  EXPECT_EQ(target.Size, 3);
}

TEST_F(StreamObjectTest, ClearKeepsNameAndCompressed) {
  TXCustomSizeStreamObject data;
  data.Name = "n";
  data.Compressed = true;
  data.LoadData(".x", SampleBytes(9));
  data.Version = "1";
  data.FileName = "f";
  data.TimeStamp = 1;
  data.Width = data.Height = 5;
  data.Clear();
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(data.DataClass, "");
  EXPECT_EQ(data.Version, "");
  EXPECT_EQ(data.FileName, "");
  EXPECT_EQ(data.Size, 0);
  EXPECT_EQ(data.TimeStamp, 0);
  EXPECT_EQ(data.Width + data.Height, 0);
  EXPECT_EQ(data.Name, "n");
  EXPECT_TRUE(data.Compressed);
}

TEST_F(StreamObjectTest, LoadDataFromStreamsAndSaveData) {
  testing::SpyStream source(SampleBytes(300));
  source.SeekTo(100);  // the whole source is taken
  TXStreamObject data;
  ASSERT_TRUE(data.LoadData("TIcon", source));
  EXPECT_EQ(data.Size, 300);
  TMemoryStream out;
  ASSERT_TRUE(data.SaveData(out));
  EXPECT_EQ(out.Bytes(), source.Bytes());

  ASSERT_TRUE(data.LoadData("again", data.DataStream));  // its own buffer
  EXPECT_EQ(data.Size, 300);
  source.fail_reads = true;
  data.Version = "1";
  EXPECT_FALSE(data.LoadData("TIcon", source));
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(data.DataClass, "");
  EXPECT_EQ(data.Version, "");
  EXPECT_EQ(GetErrorCode(), kErrRead);

  testing::SpyStream sink;
  sink.fail_writes = true;
  data.LoadData("x", SampleBytes(4));
  EXPECT_FALSE(data.SaveData(sink));
}

class StreamObjectFileTest : public StreamObjectTest {
 protected:
  void SetUp() override {
    StreamObjectTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("vantor_data_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    TMemoryStream(bytes).SaveToFile(path);
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(StreamObjectFileTest, LoadDataFileTakesTheExtensionInLowerCase) {
  struct Case {
    const char* name;
    const char* data_class;
  };
  const Case cases[] = {
      {"English.XLG", ".xlg"}, {"logo.Png", ".png"}, {"README", ""}, {"archive.tar.GZ", ".gz"}};
  for (const auto& c : cases) {
    const std::string path = Write(c.name, SampleBytes(50));
    TXStreamObject data;
    ASSERT_TRUE(data.LoadDataFile(path)) << c.name;
    EXPECT_EQ(data.DataClass, c.data_class);
    EXPECT_EQ(data.FileName, path);
    EXPECT_EQ(data.Size, 50);
  }
  TXStreamObject data;
  data.LoadData("x", SampleBytes(5));
  EXPECT_FALSE(data.LoadDataFile((dir_ / "missing.bin").string()));
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(data.DataClass, "");
  EXPECT_EQ(GetErrorCode(), kErrFileOpen);
}

TEST_F(StreamObjectFileTest, ImagesAreMeasuredWhenLoaded) {
  TXImageObject image;
  ASSERT_TRUE(image.LoadImageFile(Write("LOGO.PNG", testing::PngHeader(48, 48))));
  EXPECT_EQ(image.DataClass, "TPngImage");
  EXPECT_EQ(image.Width, 48);
  EXPECT_EQ(image.Height, 48);

  ASSERT_TRUE(image.LoadImageFile(Write("app.ico", testing::IcoFile({{16, 16}, {32, 32}}))));
  EXPECT_EQ(image.DataClass, "TIcon");
  EXPECT_EQ(image.Width, 32);

  // A picture that does not open leaves nothing behind.
  EXPECT_FALSE(image.LoadImageFile(Write("fake.jpg", testing::PngHeader(1, 1))));
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_EQ(image.Width, 0);
  EXPECT_EQ(image.DataClass, "");
  EXPECT_FALSE(image.LoadImageFile(Write("notes.txt", SampleBytes(30))));

  ASSERT_TRUE(image.LoadImageData("TJPEGImage", testing::JpegHeader(640, 480)));
  EXPECT_EQ(image.Width, 640);
  EXPECT_EQ(image.Height, 480);
  EXPECT_EQ(image.Size, static_cast<int64_t>(testing::JpegHeader(640, 480).size()));
  EXPECT_FALSE(image.LoadImageData("TPngImage", testing::JpegHeader(640, 480)));
  EXPECT_TRUE(image.IsEmpty());
}

class FakeJpeg : public IXGraphic {
 public:
  std::string GraphicClassName() const override { return "TMyJpegSubclass"; }
  bool IsJpeg() const override { return true; }
  int32_t GraphicWidth() const override { return 9; }
  int32_t GraphicHeight() const override { return 8; }
  bool SaveGraphic(TStream& destination) const override {
    const auto bytes = testing::JpegHeader(9, 8);
    destination.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return true;
  }
};

TEST_F(StreamObjectTest, LoadImageStoresJpegUnderTheJpegClass) {
  TXImageObject image;
  ASSERT_TRUE(image.LoadImage(FakeJpeg()));
  EXPECT_EQ(image.DataClass, "TJPEGImage");
  EXPECT_EQ(image.Width, 9);
  EXPECT_EQ(image.Height, 8);
  EXPECT_EQ(image.Size, image.DataStream.Size());
  EXPECT_EQ(image.DataStream.Position(), 0);
}

}  // namespace
}  // namespace vantor
