#include "setup/install_filer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/error_store.h"
#include "setup/items_file.h"
#include "setup/items_registry.h"
#include "setup/items_text.h"
#include "storage/container_stream.h"
#include "storage/data_index.h"
#include "storage/memory_stream.h"
#include "storage/object_xml.h"
#include "storage/stream_item.h"

namespace vantor {
namespace {

std::vector<uint8_t> Bytes(const TXStreamObject& data) {
  return {data.Bytes().begin(), data.Bytes().end()};
}

std::vector<uint8_t> Pattern(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<uint8_t>(seed >> 16);
  }
  return bytes;
}

class InstallFilerTest : public ::testing::Test {
 protected:
  // A script with three file items, a text item in between and a header image.
  static void BuildScript(TXInstall& script) {
    script.Title = "Vantor Calendar";
    script.DefaultFolderName = "<pf>Vantor\\";
    script.Design.TopColor1 = 0x00FF8800;
    ASSERT_TRUE(script.Design.TopImage.LoadData("TPngImage", Pattern(3000, 7)));
    script.Design.TopImage.Width = 48;
    TXUIAppItem& app = script.AppItems.Add();
    app.Title = "Vantor Calendar";
    app.UIInfo.AddText("Publisher", 0, "Vantor");

    struct File {
      const char* name;
      std::vector<uint8_t> bytes;
      const char* version;
      double time_stamp;
    };
    const File files[] = {
        {"<install>vantor.exe", Pattern(70000, 1), "5.1.0.42", 45000.25},
        {"<install>readme.txt", std::vector<uint8_t>(5000, 'a'), "", 45001.5},
        {"<install>empty.dat", {}, "1.0.0.0", 0},
    };
    bool first = true;
    for (const File& f : files) {
      auto& item = script.Items.AddNew<TXUIFileItem>();
      item.FileName = f.name;
      item.Options = optfIfNewer;
      ASSERT_TRUE(item.Data.LoadData(".bin", f.bytes));
      item.Data.Version = f.version;
      item.Data.TimeStamp = f.time_stamp;
      if (first) {
        auto& text = script.Items.AddNew<TXUITextItem>();
        text.TextName = "License";
        text.Text = "Terms & <conditions>";
        first = false;
      }
    }
    auto& reg = script.Items.AddNew<TXUIRegValItem>();
    reg.KeyName = "Software\\Vantor";
    reg.Condition = {cdAlways, cdOld};
  }

  static std::string Save(TXPersistent& object, const TXFilerClass& filer) {
    TMemoryStream stream;
    EXPECT_TRUE(SaveToStream(stream, filer, &object)) << GetErrorCode();
    return {stream.Bytes().begin(), stream.Bytes().end()};
  }

  static bool Load(const std::string& bytes, TXPersistent& object, const TXFilerClass& filer) {
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return LoadFromStream(stream, filer, &object);
  }
};

TEST_F(InstallFilerTest, ScriptWithThreeFilesRoundTripsBytesVersionsTimesAndTopImage) {
  TXInstall script;
  BuildScript(script);
  const std::string bytes = Save(script, FilerClassOf<TXInstallFiler>());

  TXInstall loaded;
  ASSERT_TRUE(Load(bytes, loaded, FilerClassOf<TXInstallFiler>())) << GetErrorCode();
  EXPECT_TRUE(loaded.Equals(script)) << FirstDifference(loaded, script);
  ASSERT_EQ(loaded.Items.Count(), 5);
  int file_index = 0;
  for (int i = 0; i < loaded.Items.Count(); ++i) {
    auto* file = loaded.Items.As<TXUIFileItem>(i);
    if (file == nullptr) continue;
    const auto& original = static_cast<TXUIFileItem&>(script.Items.Item(i));
    EXPECT_EQ(Bytes(file->Data), Bytes(original.Data)) << i;
    EXPECT_EQ(file->Data.Version, original.Data.Version);
    EXPECT_EQ(file->Data.TimeStamp, original.Data.TimeStamp);
    EXPECT_EQ(file->Data.Size, static_cast<int64_t>(original.Data.Bytes().size()));
    EXPECT_EQ(file->DataIndex, 3) << "the content is the first data entry of its header";
    ++file_index;
  }
  EXPECT_EQ(file_index, 3);
  EXPECT_EQ(Bytes(loaded.Design.TopImage), Bytes(script.Design.TopImage));
  EXPECT_EQ(loaded.Design.TopImage.Width, 48);
  EXPECT_EQ(loaded.Items.As<TXUITextItem>(1)->Text, "Terms & <conditions>");

  // Saving did not leave the items without inline storage.
  std::string xml;
  ASSERT_TRUE(StoreObject(script.Items.Item(0), xml));
  EXPECT_NE(xml.find("<p name=\"Data\">"), std::string::npos);
}

TEST_F(InstallFilerTest, ContentTravelsAsSeparateRecordsNotInsideTheObjects) {
  TXInstall script;
  BuildScript(script);
  std::string bytes = Save(script, FilerClassOf<TXInstallFiler>());
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  ASSERT_EQ(container.Groups().Count(), 1u);
  const TXRGroupObject* group = container.FindGroup("Data");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->Headers.size(), 6u);

  const TXRHeaderObject& root = *group->Headers[0];
  EXPECT_EQ(root.Kind, 3u);
  ASSERT_EQ(root.Items.size(), 3u);
  EXPECT_EQ(root.Items[0].Id, -3);
  EXPECT_EQ(root.Items[1].Id, -6);
  EXPECT_EQ(root.Items[2].Id, -1001);
  TMemoryStream root_xml;
  ASSERT_TRUE(container.ReadItem("Data", 0, 0, false, nullptr, root_xml));
  std::string root_text(root_xml.Bytes().begin(), root_xml.Bytes().end());
  EXPECT_EQ(root_text.find("name=\"Data\""), std::string::npos) << "image bytes inline";
  EXPECT_NE(root_text.find("<p name=\"ObjClassName\">TXInstall</p>"), std::string::npos);
  TMemoryStream index_xml;
  ASSERT_TRUE(container.ReadItem("Data", 0, 1, false, nullptr, index_xml));
  TXDataIndex index;
  ASSERT_TRUE(LoadIntoObject(index_xml, index));
  ASSERT_EQ(index.Count(), 1);
  EXPECT_EQ(index[0].Name, "TopImage");
  EXPECT_EQ(index[0].Idx, 2);

  const int file_headers[] = {1, 3, 4};
  for (int h : file_headers) {
    const TXRHeaderObject& header = *group->Headers[static_cast<size_t>(h)];
    EXPECT_EQ(header.Kind, 4u);
    ASSERT_EQ(header.Items.size(), 4u) << h;
    EXPECT_EQ(header.Items[0].Id, -1);
    EXPECT_EQ(header.Items[1].Id, -3);
    EXPECT_EQ(header.Items[2].Id, -6);
    EXPECT_EQ(header.Items[3].Id, -2);
    TMemoryStream item_xml;
    ASSERT_TRUE(container.ReadItem("Data", h, 1, false, nullptr, item_xml));
    std::string text(item_xml.Bytes().begin(), item_xml.Bytes().end());
    EXPECT_NE(text.find("<p name=\"ObjClassName\">TXUIFileItem</p>"), std::string::npos);
    EXPECT_EQ(text.find("<p name=\"Data\">"), std::string::npos) << "content inline";
    EXPECT_EQ(text.find("<p name=\"CData\">"), std::string::npos) << "content inline";
  }
  // Items without attached data carry an empty index and no data entries.
  EXPECT_EQ(group->Headers[2]->Items.size(), 3u);
  EXPECT_EQ(group->Headers[5]->Items.size(), 3u);
}

// Writes file items without their "Data" entry, as an older writer might.
class NoDataGroup : public TXInstallFilerGroup {
 public:
  bool FillItemIndex(TXPersistent&) override {
    DataIndex().SetEnabled(true);
    return true;
  }
};

class NoDataFiler : public TXRStreamFiler {
 public:
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override {
    TXRStreamFiler::Attach(object, mode, options);
    auto* script = static_cast<TXInstall*>(object);
    AddGroup<NoDataGroup>("Data", script, &script->Items);
  }
};

TEST_F(InstallFilerTest, FileItemWithoutDataEntryLoadsWithAnEmptyStream) {
  TXInstall script;
  BuildScript(script);
  const std::string bytes = Save(script, FilerClassOf<NoDataFiler>());
  TXInstall loaded;
  ASSERT_TRUE(Load(bytes, loaded, FilerClassOf<TXInstallFiler>()));
  ASSERT_EQ(loaded.Items.Count(), 5);
  auto* file = loaded.Items.As<TXUIFileItem>(0);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Data.IsEmpty());
  EXPECT_EQ(file->DataIndex, 0);
  EXPECT_EQ(file->Data.Version, "5.1.0.42");
}

TEST_F(InstallFilerTest, ScriptFilerIsStrictTheUninstallFilerIsNot) {
  TXUndo record;
  record.LgID = 1050;
  record.AppItems.Add().UILog = "<ui>vantor.log";
  auto& del = record.Items.AddNew<TXUIDelFileItem>();
  del.FileName = "C:\\Vantor\\vantor.exe";
  del.Section = isFile;
  std::string bytes = Save(record, FilerClassOf<TXUninstallFiler>());
  // Cut the end record off: the directory then ends without one.
  ASSERT_GT(bytes.size(), 16u);
  bytes.resize(bytes.size() - 16);

  TXUndo loose;
  EXPECT_TRUE(Load(bytes, loose, FilerClassOf<TXUninstallFiler>()));
  EXPECT_TRUE(loose.Equals(record)) << FirstDifference(loose, record);

  TXUndo strict;
  EXPECT_FALSE(Load(bytes, strict, FilerClassOf<TXInstallFiler>()));
  EXPECT_EQ(strict.Items.Count(), 0);
}

TEST_F(InstallFilerTest, UninstallRecordKeepsItsLanguageOnTheImageEntry) {
  TXUndo record;
  record.LgID = 1031;
  std::string bytes = Save(record, FilerClassOf<TXUninstallFiler>());
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  TMemoryStream index_xml;
  ASSERT_TRUE(container.ReadItem("Data", 0, 1, false, nullptr, index_xml));
  TXDataIndex index;
  ASSERT_TRUE(LoadIntoObject(index_xml, index));
  EXPECT_EQ(index.LgID, 0u);
  ASSERT_EQ(index.Count(), 1);
  EXPECT_EQ(index[0].LgID, 1031u);
}

TEST_F(InstallFilerTest, DamagedContentRecordEndsTheGroupAtThatItem) {
  TXInstall script;
  BuildScript(script);
  std::string bytes = Save(script, FilerClassOf<TXInstallFiler>());
  // Flip a byte in the middle of the second file's compressed content.
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  int64_t position = 0;
  {
    TXQStream container;
    ASSERT_TRUE(container.Open(stream, rmRead));
    const TXRHeaderObject& header = *container.FindGroup("Data")->Headers[3];
    ASSERT_TRUE(header.ItemPosition(3, position));
    position += header.Items[3].Size / 2;
  }
  bytes[static_cast<size_t>(position)] ^= 0x55;
  TXInstall loaded;
  EXPECT_TRUE(Load(bytes, loaded, FilerClassOf<TXInstallFiler>()));
  // The damaged item is removed and the group read stops there; the items
  // before it stay, with their content.
  ASSERT_EQ(loaded.Items.Count(), 2);
  ASSERT_NE(loaded.Items.As<TXUIFileItem>(0), nullptr);
  EXPECT_EQ(loaded.Items.As<TXUIFileItem>(0)->Data.Bytes().size(), 70000u);
  EXPECT_NE(loaded.Items.As<TXUITextItem>(1), nullptr);
  EXPECT_EQ(loaded.Design.TopImage.Bytes().size(), 3000u);
}

TEST_F(InstallFilerTest, PackageWritesTheLanguagesGroupFirst) {
  TXInstallPackage package;
  BuildScript(package.Install);
  TXStreamItem& english = package.Languages.Add();
  english.Name = "english";
  ASSERT_TRUE(english.DataObject().LoadData(".xlg", Pattern(1943, 3)));
  const std::string bytes = Save(package, FilerClassOf<TXInstallFiler>());

  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  ASSERT_EQ(container.Groups().Count(), 2u);
  EXPECT_EQ(container.Groups()[0].NameText(), "Languages");
  EXPECT_EQ(container.Groups()[1].NameText(), "Data");

  TXInstallPackage loaded;
  ASSERT_TRUE(Load(bytes, loaded, FilerClassOf<TXInstallFiler>()));
  EXPECT_TRUE(loaded.Install.Equals(package.Install))
      << FirstDifference(loaded.Install, package.Install);
  ASSERT_EQ(loaded.Languages.Count(), 1);
  EXPECT_EQ(loaded.Languages[0].Name, "english");
  EXPECT_EQ(Bytes(loaded.Languages[0].DataObject()), Pattern(1943, 3));

  // The script alone reads from the same container.
  TXInstall alone;
  ASSERT_TRUE(Load(bytes, alone, FilerClassOf<TXInstallFiler>()));
  EXPECT_EQ(alone.Items.Count(), 5);
}

TEST_F(InstallFilerTest, FilesOnDiskRoundTripAndAMissingFileIsError31) {
  const std::string path = ::testing::TempDir() + "vantor_install_filer_test.dat";
  TXUndo record;
  record.LgID = 9;
  record.Items.AddNew<TXUIDelFolderItem>().FolderName = "C:\\Vantor\\";
  ASSERT_TRUE(SaveUndoFile(path, record));
  TXUndo loaded;
  ASSERT_TRUE(LoadUndoFile(path, loaded));
  EXPECT_TRUE(loaded.Equals(record));
  std::remove(path.c_str());
  EXPECT_FALSE(LoadUndoFile(path, loaded));
  EXPECT_EQ(GetErrorCode(), 31);
}

TEST_F(InstallFilerTest, ArbitraryBytesFailWithoutCrashing) {
  for (const std::string& bytes :
       {std::string(), std::string("XXFQ"), std::string(200, '\0'), std::string(500, 'X')}) {
    TXInstall script;
    EXPECT_FALSE(Load(bytes, script, FilerClassOf<TXInstallFiler>()));
  }
}

}  // namespace
}  // namespace vantor
