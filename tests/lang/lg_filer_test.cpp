#include "lang/lg_filer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/error_store.h"
#include "lang/language_files.h"
#include "lang/lg_header.h"
#include "storage/container_stream.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

using testing::LanguageFixture;
using testing::MakeLanguageFile;

std::string Text(const TMemoryStream& stream) {
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

void FillSample(TXLgProject& project) {
  project.Name = "Deutsch";
  project.LgID = 7;
  project.AppID = kLanguageAppID;
  project.AppVer = kLanguageAppVer;
  project.Author = "Vantor";
  const std::string words = WriteWordList({{1, "7"}, {0x81004792, "OK"}});
  project.Words.Assign(std::vector<uint8_t>(words.begin(), words.end()));
  TXBI& flag = project.Items.Add();
  flag.Name = "flag";
  flag.DataObject().LoadData(".png", std::vector<uint8_t>{1, 2, 3, 4});
  TXBI& sound = project.Items.Add();
  sound.Name = "sound";
  sound.DataObject().LoadData(".wav", std::vector<uint8_t>(1000, 7));
}

TEST(LgFiler, FullModeRoundTripsHeaderWordsAndBinaryItems) {
  TXLgProject project;
  FillSample(project);
  TMemoryStream file;
  ASSERT_TRUE(SaveLanguage(file, project));

  TXLgProject read;
  read.AppID = kLanguageAppID;
  read.AppVer = kLanguageAppVer;
  ASSERT_TRUE(LoadLanguage(file, read, TXLgFilerMode::lfmFull)) << GetErrorCode();
  EXPECT_EQ(read.Name, "Deutsch");
  EXPECT_EQ(read.LgID, 7u);
  EXPECT_EQ(read.Author, "Vantor");
  EXPECT_EQ(Text(read.Words), Text(project.Words));
  ASSERT_EQ(read.Items.Count(), 2);
  EXPECT_EQ(read.Items[0].Name, "flag");
  EXPECT_EQ(read.Items[0].DataObject().DataClass, ".png");
  EXPECT_EQ(read.Items[1].DataObject().Bytes().size(), 1000u);
  EXPECT_EQ(FirstDifference(project, read), "");
}

TEST(LgFiler, HeaderModeReadsOnlyTheHeader) {
  TXLgProject project;
  FillSample(project);
  TMemoryStream file;
  ASSERT_TRUE(SaveLanguage(file, project));

  TXLgHeader header;
  header.AppID = kLanguageAppID;
  header.AppVer = kLanguageAppVer;
  ASSERT_TRUE(LoadLanguage(file, header, TXLgFilerMode::lfmHeader));
  EXPECT_EQ(header.Name, "Deutsch");
  EXPECT_EQ(header.LgID, 7u);

  // A project in header mode gets neither words nor items.
  TXLgProject partial;
  partial.AppID = kLanguageAppID;
  partial.AppVer = kLanguageAppVer;
  ASSERT_TRUE(LoadLanguage(file, partial, TXLgFilerMode::lfmHeader));
  EXPECT_EQ(partial.LgID, 7u);
  EXPECT_TRUE(partial.Words.IsEmpty());
  EXPECT_EQ(partial.Items.Count(), 0);

  // Full mode needs a project.
  EXPECT_FALSE(LoadLanguage(file, header, TXLgFilerMode::lfmFull));
}

TEST(LgFiler, ALanguageFileKeepsItsByteLayout) {
  const std::vector<uint8_t> bytes = MakeLanguageFile({9, "English", {{0x81004792, "OK"}}});
  TReadOnlyMemoryStream stream(bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  EXPECT_TRUE(container.Complete());
  const TXRFileHeader& identity = container.FileHeader();
  EXPECT_EQ(identity.Version, 1u);
  EXPECT_EQ(identity.Kind, 100u);
  EXPECT_EQ(identity.AppID, 111u);
  EXPECT_EQ(identity.AppVer, 510u);
  EXPECT_EQ(identity.Param1, 0u);
  EXPECT_EQ(identity.TitleText(), "Language");

  ASSERT_EQ(container.Groups().Count(), 1u);
  const TXRGroupObject& group = container.Groups()[0];
  EXPECT_EQ(group.NameText(), "Language");
  EXPECT_EQ(group.GroupId, 1u);
  EXPECT_EQ(group.DataSize, 0);
  EXPECT_EQ(group.Position(), 0x7B);
  ASSERT_EQ(group.Headers.size(), 1u);  // no binary items: the root header only
  const TXRHeaderObject& header = *group.Headers[0];
  EXPECT_EQ(header.Position(), 0xE8);
  EXPECT_EQ(header.Kind, 3u);
  ASSERT_EQ(header.ItemCount(), 3);
  EXPECT_EQ(header.Items[0].Id, -3);
  EXPECT_EQ(header.Items[1].Id, -6);
  EXPECT_EQ(header.Items[2].Id, -2);
  EXPECT_EQ(header.DataPosition(), 0x13C);
  // Links: after the file header, and before the root header; the file ends with
  // the end record right behind the last item.
  EXPECT_EQ(std::memcmp(bytes.data() + 0x6B, "XXNQ", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 0xD8, "XXNQ", 4), 0);
  int64_t end = 0;
  ASSERT_TRUE(header.EndPosition(end));
  EXPECT_EQ(end, static_cast<int64_t>(bytes.size()) - 16);
  EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 16, "XXEQ", 4), 0);

  TMemoryStream project_xml;
  ASSERT_TRUE(container.ReadItem("Language", 0, 0, false, nullptr, project_xml));
  const std::string xml = Text(project_xml);
  EXPECT_NE(xml.find("<p name=\"ObjClassName\">TXLgProject</p>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<p name=\"Name\">English</p><p name=\"LgID\">9</p>"
                     "<p name=\"AppID\">111</p><p name=\"AppVer\">510</p>"),
            std::string::npos)
      << xml;
  TMemoryStream index_xml;
  ASSERT_TRUE(container.ReadItem("Language", 0, 1, false, nullptr, index_xml));
  EXPECT_NE(Text(index_xml).find("<i name=\"Words\"><p name=\"Name\">Words</p>"), std::string::npos)
      << Text(index_xml);
  EXPECT_NE(Text(index_xml).find("<p name=\"Idx\">2</p>"), std::string::npos);
  TMemoryStream words;
  ASSERT_TRUE(container.ReadItem("Language", 0, 2, false, nullptr, words));
  EXPECT_EQ(Text(words), "00000001=1L\r\n81004792=2723\r\n");
}

TEST(LgFiler, BinaryItemsAreItemHeadersOfKindFour) {
  TXLgProject project;
  FillSample(project);
  TMemoryStream file;
  ASSERT_TRUE(SaveLanguage(file, project));
  file.Seek(0, SeekOrigin::kBeginning);
  TXQStream container;
  ASSERT_TRUE(container.Open(file, rmRead));
  const TXRGroupObject& group = *container.FindGroup("Language");
  ASSERT_EQ(group.Headers.size(), 3u);
  for (size_t h = 1; h < 3; ++h) {
    const TXRHeaderObject& header = *group.Headers[h];
    EXPECT_EQ(header.Kind, 4u);
    ASSERT_EQ(header.ItemCount(), 4);
    EXPECT_EQ(header.Items[0].Id, -1);
    EXPECT_EQ(header.Items[1].Id, -4);
    EXPECT_EQ(header.Items[2].Id, -6);
    EXPECT_EQ(header.Items[3].Id, -2);
  }
}

TEST(LgFiler, AnotherApplicationsFileIsRefused) {
  struct Case {
    uint32_t app_id;
    uint32_t app_ver;
  } cases[] = {{112, 510}, {111, 511}, {0, 0}};
  for (const auto& c : cases) {
    LanguageFixture fixture{9, "English", {}};
    fixture.AppID = c.app_id;
    fixture.AppVer = c.app_ver;
    TMemoryStream file(MakeLanguageFile(fixture));
    TXLgHeader header;
    header.AppID = kLanguageAppID;
    header.AppVer = kLanguageAppVer;
    EXPECT_FALSE(LoadLanguage(file, header, TXLgFilerMode::lfmHeader)) << c.app_id;
    EXPECT_EQ(GetErrorCode(), kErrVersionMismatch) << c.app_id;
    EXPECT_EQ(header.LgID, 0u);
  }
}

TEST(LgFiler, ContainersWithoutTheLanguageGroupAreRefused) {
  TMemoryStream file;
  {
    TXQStream container;
    TXRFileHeader identity;
    identity.Kind = 100;
    identity.AppID = 111;
    identity.AppVer = 510;
    identity.SetTitle("Language");
    container.SetIdentity(identity);
    ASSERT_TRUE(container.Open(file, rmCreate | rmWrite));
    ASSERT_TRUE(container.AddGroup("Words"));
    container.Close();
  }
  TXLgHeader header;
  header.AppID = kLanguageAppID;
  header.AppVer = kLanguageAppVer;
  EXPECT_FALSE(LoadLanguage(file, header, TXLgFilerMode::lfmHeader));
  EXPECT_NE(GetErrorCode(), 0);
  EXPECT_THROW(LoadLanguage(file, header, TXLgFilerMode::lfmHeader, true), EXError);

  TMemoryStream garbage(std::vector<uint8_t>(200, 0));
  EXPECT_FALSE(LoadLanguage(garbage, header, TXLgFilerMode::lfmHeader));
}

TEST(LgFiler, ADamagedWordListMakesTheFullLoadFail) {
  std::vector<uint8_t> bytes = MakeLanguageFile({9, "English", {{0x81004792, "OK"}}});
  TXQStream probe;
  {
    TReadOnlyMemoryStream stream(bytes);
    ASSERT_TRUE(probe.Open(stream, rmRead));
    const TXRHeaderObject& header = *probe.FindGroup("Language")->Headers[0];
    int64_t words_at = 0;
    ASSERT_TRUE(header.ItemPosition(2, words_at));
    bytes[static_cast<size_t>(words_at + header.Items[2].Size / 2)] ^= 0x55;
    probe.Close();
  }
  TMemoryStream file(bytes);
  TXLgHeader header;
  header.AppID = kLanguageAppID;
  header.AppVer = kLanguageAppVer;
  EXPECT_TRUE(LoadLanguage(file, header, TXLgFilerMode::lfmHeader));  // words not read
  TXLgProject project;
  project.AppID = kLanguageAppID;
  project.AppVer = kLanguageAppVer;
  EXPECT_FALSE(LoadLanguage(file, project, TXLgFilerMode::lfmFull));
}

TEST(LgFiler, FilesOnDisk) {
  const std::string path = ::testing::TempDir() + "lg_filer_test.xlg";
  TXLgProject project;
  FillSample(project);
  ASSERT_TRUE(SaveLanguageFile(path, project));
  TXLgProject read;
  read.AppID = kLanguageAppID;
  read.AppVer = kLanguageAppVer;
  ASSERT_TRUE(LoadLanguageFile(path, read, TXLgFilerMode::lfmFull));
  EXPECT_EQ(read.LgID, 7u);
  std::remove(path.c_str());
  EXPECT_FALSE(LoadLanguageFile(path, read, TXLgFilerMode::lfmFull));
  EXPECT_EQ(GetErrorCode(), kErrFileNotFound);
}

}  // namespace
}  // namespace vantor
