#include "setup/install_filer.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <zlib.h>

#include "core/error_store.h"
#include "setup/items_file.h"
#include "setup/items_registry.h"
#include "setup/items_text.h"
#include "storage/container_stream.h"
#include "storage/data_index.h"
#include "storage/inflate_budget.h"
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

// The hexadecimal text of one zlib stream of `size` zero bytes (a multiple of
// 1 MiB), a few kilobytes a gigabyte. Deflating gigabytes would take the test
// seconds: once the window holds only zeros, every flushed 1 MiB block is the
// same bytes, so the stream is the first block, the second one repeated, and
// an end block whose checksum is that of `size` zeros.
std::string DeflatedZerosHex(int64_t size) {
  const std::vector<uint8_t> zeros(1 << 20, 0);
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
  auto chunk = [&](int flush, const uint8_t* input, uInt count) {
    std::vector<uint8_t> out(64 << 10);
    z.next_in = const_cast<Bytef*>(input);
    z.avail_in = count;
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    out.resize(out.size() - z.avail_out);
    return out;
  };
  const auto first = chunk(Z_SYNC_FLUSH, zeros.data(), 1 << 20);
  const auto repeated = chunk(Z_SYNC_FLUSH, zeros.data(), 1 << 20);
  EXPECT_EQ(repeated, chunk(Z_SYNC_FLUSH, zeros.data(), 1 << 20)) << "blocks differ";
  auto end = chunk(Z_FINISH, nullptr, 0);
  deflateEnd(&z);
  const uLong adler = (static_cast<uLong>(size % 65521) << 16) | 1;  // of `size` zeros
  for (int i = 0; i < 4; ++i) end[end.size() - 4 + i] = static_cast<uint8_t>(adler >> (24 - 8 * i));
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  auto append = [&](const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) {
      hex += kDigits[b >> 4];
      hex += kDigits[b & 15];
    }
  };
  append(first);
  for (int64_t done = 2 << 20; done <= size; done += 1 << 20) append(repeated);
  append(end);
  return hex;
}

// What a forged script puts into a file item's object form in place of its
// own content and Size ("" for no Size at all).
struct BombParts {
  std::string hex;
  std::string size;
};
BombParts bomb_parts;

// Writes a file item's content inline, as compressed data, then swaps in the
// forged parts: a sound writer would never produce the result, an attacker can.
class BombGroup : public TXInstallFilerGroup {
 public:
  BombGroup() { WriteOptions = TXFilerOptionSet{fwoRoot, fwoRootIndex, fwoItemStoreData}; }
  bool FillItemIndex(TXPersistent&) override { return true; }
  bool BeforeWriteTransform(TMemoryStream& buffer) override {
    std::string xml(buffer.Bytes().begin(), buffer.Bytes().end());
    xml = std::regex_replace(xml, std::regex("<p name=\"CData\">[0-9A-F]*</p>"),
                             "<p name=\"CData\">" + bomb_parts.hex + "</p>");
    xml = std::regex_replace(
        xml, std::regex("<p name=\"Size\">[0-9]*</p>"),
        bomb_parts.size.empty() ? "" : "<p name=\"Size\">" + bomb_parts.size + "</p>");
    buffer.Assign(std::vector<uint8_t>(xml.begin(), xml.end()));
    return true;
  }
};

class BombFiler : public TXRStreamFiler {
 public:
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override {
    TXRStreamFiler::Attach(object, mode, options);
    auto* script = static_cast<TXInstall*>(object);
    AddGroup<BombGroup>("Data", script, &script->Items);
  }
};

// Peak resident memory so far; 0 where the system does not tell.
int64_t PeakMemory() {
#if !defined(_WIN32)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) return int64_t{usage.ru_maxrss} << 10;
#endif
  return 0;
}

TEST_F(InstallFilerTest, NestedDecompressionBombFailsFastWithBoundedMemory) {
  // 4 GiB of zeros inside a compressed item: the container is a few tens of
  // kilobytes, and unbounded it would take gigabytes to load.
  constexpr int64_t kPayload = int64_t{4} << 30;
  const std::string hex = DeflatedZerosHex(kPayload);
  struct Case {
    const char* what;
    std::string size;
    int64_t outer_budget;  // an enclosing budget, -1 for none
  };
  const Case cases[] = {
      {"true Size, beyond the script's cap", std::to_string(kPayload), -1},
      {"Size claims 4 KiB", "4096", -1},
      {"no Size: the overall cap stops it", "", 16 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetErrorStoreForTesting();
    TXInstall script;
    script.Title = "Bomb";
    auto& file = script.Items.AddNew<TXUIFileItem>();
    file.FileName = "<install>zeros.bin";
    ASSERT_TRUE(file.Data.LoadData(".bin", std::vector<uint8_t>(16, 0)));
    file.Data.Compressed = true;
    bomb_parts = {hex, c.size};
    const std::string bytes = Save(script, FilerClassOf<BombFiler>());
    EXPECT_LT(bytes.size(), 64u << 10);

    const int64_t peak_before = PeakMemory();
    TXInflateBudget outer(c.outer_budget);
    TXInstall loaded;
    EXPECT_FALSE(Load(bytes, loaded, FilerClassOf<TXInstallFiler>()));
    EXPECT_EQ(GetErrorCode(), kErrRead);
    EXPECT_LT(PeakMemory() - peak_before, int64_t{96} << 20) << "peak grew past the caps";
  }
  // The same forgery with a harmless payload loads: only the bound refuses.
  ResetErrorStoreForTesting();
  TXInstall script;
  auto& file = script.Items.AddNew<TXUIFileItem>();
  ASSERT_TRUE(file.Data.LoadData(".bin", std::vector<uint8_t>(16, 0)));
  file.Data.Compressed = true;
  bomb_parts = {DeflatedZerosHex(1 << 20), "1048576"};
  TXInstall loaded;
  ASSERT_TRUE(
      Load(Save(script, FilerClassOf<BombFiler>()), loaded, FilerClassOf<TXInstallFiler>()));
  ASSERT_EQ(loaded.Items.Count(), 1);
  EXPECT_EQ(loaded.Items.As<TXUIFileItem>(0)->Data.DataStream.Size(), 1 << 20);
}

}  // namespace
}  // namespace vantor
