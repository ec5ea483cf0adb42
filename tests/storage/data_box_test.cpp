#include "storage/data_box.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error_store.h"
#include "image_fixtures.h"
#include "storage/class_registry.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"
#include "storage_test_util.h"

namespace vantor {
namespace {

using testing::SampleBytes;

TEST(DataBoxTest, ItemsOwnTheirDataAndAreFoundByName) {
  TXImageCollection images;
  TXImageObject logo;
  ASSERT_TRUE(logo.LoadImageData("TPngImage", testing::PngHeader(96, 96)));
  TXImageItem& item = images.Add();
  item.Name = "logo_x2";
  item.SetData(logo);
  EXPECT_NE(item.GetData(), &logo);
  EXPECT_EQ(item.GetData()->DataClass, "TPngImage");
  EXPECT_EQ(item.GetData()->Width, 96);
  EXPECT_EQ(item.GetData()->Size, logo.Size);
  logo.Clear();
  EXPECT_FALSE(item.GetData()->IsEmpty());

  EXPECT_EQ(images.Find("LOGO_X2"), &item);
  EXPECT_EQ(images.Find("logo"), nullptr);
  EXPECT_EQ(item.GetDisplayName(), "logo_x2");
}

TEST(DataBoxTest, ImagesBoxRoundTripsThroughTheObjectForm) {
  ResetErrorStoreForTesting();
  TXImagesBox box;
  struct Image {
    const char* name;
    const char* graphic_class;
    std::vector<uint8_t> bytes;
  };
  const Image images[] = {
      {"icon", "TIcon", testing::IcoFile({{32, 32}})},
      {"bg", "TPngImage", testing::PngHeader(624, 410)},
  };
  for (const auto& image : images) {
    TXImageItem& item = box.Images.Add();
    item.Name = image.name;
    ASSERT_TRUE(item.GetData()->LoadImageData(image.graphic_class, image.bytes));
  }
  std::string xml;
  ASSERT_TRUE(StoreObject(box, xml));
  EXPECT_NE(xml.find("<i name=\"bg\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<p name=\"Width\">624</p>"), std::string::npos) << xml;

  TXImagesBox back;
  back.Images.Add().Name = "stale";
  ASSERT_TRUE(LoadIntoObject(xml, back));
  ASSERT_EQ(back.Images.Count(), 2);
  const TXImageObject* bg = back.FindImage("bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->Width, 624);
  EXPECT_EQ(bg->Height, 410);
  EXPECT_EQ(std::vector<uint8_t>(bg->Bytes().begin(), bg->Bytes().end()), images[1].bytes);
  EXPECT_EQ(back.FindImage("stale"), nullptr);
  EXPECT_TRUE(back.Equals(box)) << FirstDifference(back, box);

  TXImagesBox copy;
  copy.Assign(box);
  EXPECT_EQ(copy.Images.Count(), 2);
  EXPECT_NE(copy.FindImage("icon"), box.FindImage("icon"));
  EXPECT_EQ(copy.FindImage("icon")->Width, 32);
}

TEST(DataBoxTest, StreamBoxAssignAndObjectForm) {
  TXStreamBox en;
  en.Name = "enLgStream";
  ASSERT_TRUE(en.Data.LoadData(".xlg", SampleBytes(1943)));
  en.Data.Version = "0.0.0.0";
  std::string xml;
  ASSERT_TRUE(StoreObject(en, xml));
  TXStreamBox back;
  ASSERT_TRUE(LoadIntoObject(xml, back));
  EXPECT_EQ(back.Data.Size, 1943);
  EXPECT_EQ(back.Data.DataStream.Bytes(), en.Data.DataStream.Bytes());

  TXStreamBox other;
  other.Assign(en);
  EXPECT_EQ(other.Data.DataClass, ".xlg");
  EXPECT_EQ(other.Data.Size, 1943);
}

TEST(DataBoxTest, ClassesRegisterAndCreateByName) {
  for (const char* name : {"TXStreamObject", "TXImageObject", "TXStreamBox", "TXImagesBox",
                           "TXStreamItem", "TXImageItem"}) {
    auto object = CreateObject(name);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->ClassName(), name);
  }
  EXPECT_FALSE(TXCustomStreamItem::StaticClass().CanCreate());
}

}  // namespace
}  // namespace vantor
