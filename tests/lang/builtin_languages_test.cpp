// The three language files built into the program.
#ifdef VANTOR_BUILTIN_LANGUAGES

#include "lang/builtin/builtin_languages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lang/app_wizard.h"
#include "lang/language_listeners.h"
#include "lang/lg.h"
#include "lang/lg_filer.h"
#include "lang/lg_keys.h"
#include "storage/container_stream.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

std::string Text(const TMemoryStream& stream) {
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

uint32_t U32(std::span<const uint8_t> bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<uint32_t>(bytes[at + 3]) << 24;
}

TEST(BuiltinLanguages, EnglishGermanCroatianInStartUpOrder) {
  const auto languages = BuiltinLanguages();
  ASSERT_EQ(languages.size(), 3u);
  EXPECT_STREQ(languages[0].Code, "en");
  EXPECT_STREQ(languages[1].Code, "de");
  EXPECT_STREQ(languages[2].Code, "hr");
  EXPECT_EQ(languages[0].LgID, 9u);
  EXPECT_EQ(languages[1].LgID, 7u);
  EXPECT_EQ(languages[2].LgID, 1050u);
}

// The English file, record by record: file header, link, group "Language", link,
// root header of kind 3 with the project (-3), the data index (-6) and the word
// list (-2), end record.
TEST(BuiltinLanguages, EnglishFileHasTheContainerLayoutOfALanguageFile) {
  const std::span<const uint8_t> bytes = BuiltinLanguages()[0].Bytes;
  ASSERT_GT(bytes.size(), 0x13Cu + 16);
  EXPECT_EQ(std::memcmp(bytes.data(), "XXFQ", 4), 0);
  EXPECT_EQ(U32(bytes, 0x08), 1u);    // Version
  EXPECT_EQ(U32(bytes, 0x0C), 100u);  // Kind
  EXPECT_EQ(U32(bytes, 0x10), 111u);  // AppID
  EXPECT_EQ(U32(bytes, 0x14), 510u);  // AppVer
  EXPECT_EQ(bytes[0x20], 8);          // Title length
  EXPECT_EQ(std::memcmp(bytes.data() + 0x21, "Language", 8), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 0x6B, "XXNQ", 4), 0);
  EXPECT_EQ(U32(bytes, 0x6B + 8), 0xD8u);
  EXPECT_EQ(std::memcmp(bytes.data() + 0x7B, "XXGQ", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 0xD8, "XXNQ", 4), 0);
  EXPECT_EQ(U32(bytes, 0xD8 + 8), bytes.size() - 16);
  EXPECT_EQ(std::memcmp(bytes.data() + 0xE8, "XXHQ", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 16, "XXEQ", 4), 0);

  TReadOnlyMemoryStream stream(bytes);
  TXQStream container;
  ASSERT_TRUE(container.Open(stream, rmRead));
  ASSERT_EQ(container.Groups().Count(), 1u);
  const TXRGroupObject& group = container.Groups()[0];
  EXPECT_EQ(group.NameText(), "Language");
  EXPECT_EQ(group.GroupId, 1u);
  EXPECT_EQ(group.DataCrc, 0u);
  EXPECT_EQ(group.DataSize, 0);
  ASSERT_EQ(group.Headers.size(), 1u);
  const TXRHeaderObject& header = *group.Headers[0];
  EXPECT_EQ(header.GroupId, 1u);
  EXPECT_EQ(header.Kind, 3u);
  ASSERT_EQ(header.ItemCount(), 3);
  EXPECT_EQ(header.Items[0].Id, -3);
  EXPECT_EQ(header.Items[1].Id, -6);
  EXPECT_EQ(header.Items[2].Id, -2);
  EXPECT_EQ(header.Items[1].Size, 144);  // the data index, compressed
  EXPECT_EQ(header.DataPosition(), 0x13C);
  EXPECT_EQ(0x13C + header.Items[0].Size + header.Items[1].Size + header.Items[2].Size,
            static_cast<int64_t>(bytes.size()) - 16);

  TMemoryStream index;
  ASSERT_TRUE(container.ReadItem("Language", 0, 1, false, nullptr, index));
  EXPECT_EQ(index.Size(), 219);
  EXPECT_NE(Text(index).find("<i name=\"Words\"><p name=\"Name\">Words</p><p name=\"Idx\">2</p>"),
            std::string::npos);
  TMemoryStream words;
  ASSERT_TRUE(container.ReadItem("Language", 0, 2, false, nullptr, words));
  const std::string list = Text(words);
  size_t lines = 0;
  for (size_t pos = 0; (pos = list.find("\r\n", pos)) != std::string::npos; pos += 2) ++lines;
  EXPECT_EQ(lines, 73u);
  EXPECT_TRUE(list.starts_with("00000001=1L\r\n"));
  EXPECT_TRUE(list.ends_with("\r\n"));
}

class BuiltinRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLanguageListenersForTesting();
    CurrentLg().Clear();
    for (const auto& language : BuiltinLanguages()) {
      streams_.push_back(std::make_unique<TReadOnlyMemoryStream>(language.Bytes));
    }
  }
  void TearDown() override {
    ResetLanguageListenersForTesting();
    CurrentLg().Clear();
  }
  std::vector<std::unique_ptr<TReadOnlyMemoryStream>> streams_;
};

TEST_F(BuiltinRegistryTest, StartUpSelectsEnglish) {
  TXAppWizard registry;
  registry.AppID = 111;
  registry.AppVer = 510;
  for (auto& stream : streams_) EXPECT_TRUE(registry.AddLanguageStream(*stream));
  ASSERT_EQ(registry.AvailableLanguages().size(), 3u);
  EXPECT_EQ(registry.AvailableLanguages()[0]->LgID, 9u);
  EXPECT_EQ(registry.AvailableLanguages()[1]->LgID, 7u);  // "Deutsch" before "Hrvatski"
  EXPECT_EQ(registry.AvailableLanguages()[2]->LgID, 1050u);

  registry.SelectLanguage(0);
  EXPECT_EQ(CurrentLg().GetLgID(), 9u);
  EXPECT_EQ(CurrentLg().GetLgCode(), "0009");
  EXPECT_EQ(CurrentLg().GetText(kTextLgIso), "en");
  EXPECT_EQ(CurrentLg().GetText(kTextOK), "OK");
  EXPECT_EQ(CurrentLg().FormatText(kTextAppRunning, {"Vantor Calendar", "Vantor Calendar"}),
            "Vantor Calendar is still running.\r\nPlease close Vantor Calendar and click OK, or "
            "click Cancel to stop the installation.");
}

TEST_F(BuiltinRegistryTest, EveryBuiltInLanguageHasEveryTextAndItsOwnId) {
  TXAppWizard registry;
  for (auto& stream : streams_) registry.AddLanguageStream(*stream);
  const struct {
    uint32_t id;
    const char* iso;
    const char* code;
  } expected[] = {{9, "en", "0009"}, {7, "de", "0007"}, {1050, "hr", "041a"}};
  for (int i = 0; i < 3; ++i) {
    registry.SelectLanguage(i);
    EXPECT_EQ(CurrentLg().GetLgID(), expected[i].id);
    EXPECT_EQ(CurrentLg().GetLgCode(), expected[i].code);
    EXPECT_EQ(CurrentLg().GetText(kTextLgIso), expected[i].iso);
    EXPECT_EQ(CurrentLg().Words().size(), 73u);
    for (const uint32_t key : kInterfaceKeys) {
      EXPECT_FALSE(CurrentLg().GetText(key).empty()) << expected[i].iso << " " << std::hex << key;
    }
    // Every message with arguments takes them in every language.
    const std::string path = "C:\\Program Files\\Vantor\\vantor.exe";
    EXPECT_NE(CurrentLg().FormatText(kTextConfirmRename, {path, "5.1.0.2", "1.2.2024"}).find(path),
              std::string::npos);
    EXPECT_NE(CurrentLg().FormatText(kTextFolderError, {path}).find(path), std::string::npos);
  }
  EXPECT_EQ(CurrentLg().GetText(kTextYes), "Da");
}

}  // namespace
}  // namespace vantor

#endif  // VANTOR_BUILTIN_LANGUAGES
