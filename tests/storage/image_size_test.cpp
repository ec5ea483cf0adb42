#include "storage/image_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_fixtures.h"

namespace vantor {
namespace {

using namespace vantor::testing;

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

TEST(ImageSizeTest, MeasuresEachFormat) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ImageFormat format;
    int32_t width, height;
  };
  const Case cases[] = {
      {"png", PngHeader(624, 410), ImageFormat::kPng, 624, 410},
      {"ico 32 among others", IcoFile({{16, 16}, {32, 32}, {48, 48}}), ImageFormat::kIco, 32, 32},
      {"ico nearest, larger on tie", IcoFile({{16, 16}, {48, 48}}), ImageFormat::kIco, 48, 48},
      {"ico 256 as 0", IcoFile({{0, 0}}), ImageFormat::kIco, 256, 256},
      {"jpeg baseline", JpegHeader(96, 64), ImageFormat::kJpeg, 96, 64},
      {"jpeg progressive", JpegHeader(1024, 768, 0xC2), ImageFormat::kJpeg, 1024, 768},
      {"bmp bottom-up", BmpHeader(48, 48), ImageFormat::kBmp, 48, 48},
      {"bmp top-down", BmpHeader(20, -10), ImageFormat::kBmp, 20, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SniffImageFormat(c.bytes), c.format);
    ImageSize size;
    ASSERT_TRUE(MeasureImage(c.bytes, c.format, size));
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

TEST(ImageSizeTest, RefusesBrokenOrForeignHeaders) {
  const auto png = PngHeader(10, 10);
  const auto ico = IcoFile({{32, 32}});
  const auto jpeg = JpegHeader(5, 5);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ImageFormat format;
  };
  const Case cases[] = {
      {"empty", {}, ImageFormat::kPng},
      {"png cut in IHDR", Cut(png, 20), ImageFormat::kPng},
      {"png bad IHDR crc", Patched(png, 17, 0x77), ImageFormat::kPng},
      {"png zero width", PngHeader(0, 10), ImageFormat::kPng},
      {"png width beyond int32", PngHeader(0x80000000u, 1), ImageFormat::kPng},
      {"png read as jpeg", png, ImageFormat::kJpeg},
      {"ico cursor type", Patched(ico, 2, 2), ImageFormat::kIco},
      {"ico no entries", Patched(ico, 4, 0), ImageFormat::kIco},
      {"ico directory cut", Cut(ico, 12), ImageFormat::kIco},
      {"ico image outside the file", Cut(ico, ico.size() - 1), ImageFormat::kIco},
      {"ico huge count", Patched(ico, 5, 0xFF), ImageFormat::kIco},
      {"jpeg without frame", {0xFF, 0xD8, 0xFF, 0xD9}, ImageFormat::kJpeg},
      {"jpeg cut before frame", Cut(jpeg, 24), ImageFormat::kJpeg},
      {"jpeg segment length past end", Patched(jpeg, 5, 0xFF), ImageFormat::kJpeg},
      {"jpeg only fill bytes", {0xFF, 0xD8, 0xFF, 0xFF, 0xFF}, ImageFormat::kJpeg},
      {"bmp cut", Cut(BmpHeader(4, 4), 20), ImageFormat::kBmp},
      {"bmp zero width", BmpHeader(0, 4), ImageFormat::kBmp},
      {"unknown format", png, ImageFormat::kUnknown},
  };
  for (const auto& c : cases) {
    ImageSize size{7, 7};
    EXPECT_FALSE(MeasureImage(c.bytes, c.format, size)) << c.name;
    EXPECT_EQ(size.width, 7) << c.name;  // untouched on failure
  }
}

TEST(ImageSizeTest, ClassesAndExtensions) {
  EXPECT_EQ(ImageFormatOfClass("TPngImage"), ImageFormat::kPng);
  EXPECT_EQ(ImageFormatOfClass("tpngobject"), ImageFormat::kPng);
  EXPECT_EQ(ImageFormatOfClass("TIcon"), ImageFormat::kIco);
  EXPECT_EQ(ImageFormatOfClass("TJPEGImage"), ImageFormat::kJpeg);
  EXPECT_EQ(ImageFormatOfClass("TMetafile"), ImageFormat::kUnknown);
  EXPECT_EQ(ImageFormatOfExtension(".JPEG"), ImageFormat::kJpeg);
  EXPECT_EQ(ImageFormatOfExtension("png"), ImageFormat::kUnknown);
  for (const auto format :
       {ImageFormat::kPng, ImageFormat::kIco, ImageFormat::kJpeg, ImageFormat::kBmp}) {
    EXPECT_EQ(ImageFormatOfClass(GraphicClassOf(format)), format);
  }
  EXPECT_EQ(GraphicClassOf(ImageFormat::kUnknown), "");
}

}  // namespace
}  // namespace vantor
