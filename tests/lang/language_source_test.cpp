#include "lang/language_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "lang/lg_keys.h"

namespace vantor {
namespace {

TEST(LanguageSource, PropertiesTextsAndEscapes) {
  TXLanguageSource source;
  std::string error;
  ASSERT_TRUE(
      ParseLanguageSource("\xEF\xBB\xBF# comment\r\n"
                          "@Name = Deutsch\r\n"
                          "@LgID = 7\n"
                          "@Author =  Someone  \n"
                          "\n"
                          "00000001 = 7\n"
                          "86003E97 = %s läuft.\\nBitte %s schließen.\n"
                          "8100BEF5 =\\sAbbrechen\\s\n"
                          "8100bef6 = a\\\\b\\tc = d\n",
                          source, error))
      << error;
  EXPECT_EQ(source.Header.Name, "Deutsch");
  EXPECT_EQ(source.Header.LgID, 7u);
  EXPECT_EQ(source.Header.AppID, 111u);
  EXPECT_EQ(source.Header.AppVer, 510u);
  EXPECT_EQ(source.Header.Author, "Someone");
  ASSERT_EQ(source.Words.size(), 4u);
  EXPECT_EQ(source.Words[1].Key, 0x86003E97u);
  EXPECT_EQ(source.Words[1].Text, "%s läuft.\r\nBitte %s schließen.");
  EXPECT_EQ(source.Words[2].Text, " Abbrechen ");
  EXPECT_EQ(source.Words[3].Key, 0x8100BEF6u);
  EXPECT_EQ(source.Words[3].Text, "a\\b\tc = d");
}

TEST(LanguageSource, MistakesAreReportedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error_part;
  } cases[] = {
      {"@LgID = 9\n81004792 = OK\n81004792 = Again\n", "line 3"},
      {"@LgID = 9\n8100479 = short key\n", "line 2"},
      {"@LgID = 9\n00000000 = zero\n", "line 2"},
      {"@LgID = 9\nno separator\n", "line 2"},
      {"@LgID = 9\n81004792 = bad \\q escape\n", "line 2"},
      {"@LgID = nine\n", "line 1"},
      {"@Colour = red\n@LgID = 9\n", "line 1"},
      {"@LgID = 9\n@author = lower case\n", "line 2"},
      {"@LgID = 9\n@FileName = run-time only\n", "unknown property @FileName"},
      {"@LgID = 9\n@AppVer = -1\n", "line 2"},
      {"81004792 = OK\n", "@LgID"},
      {"@LgID = 9\n00000001 = 7\n", "differs"},
      {"@LgID = 9\n81004792 = \xC3\n", "UTF-8"},
      {"@LgID = 9\n@Name = Eng\x01"
       "lish\n",
       "line 2: control character"},
  };
  for (const auto& c : cases) {
    TXLanguageSource source;
    std::string error;
    EXPECT_FALSE(ParseLanguageSource(c.text, source, error)) << c.text;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << c.text << " -> " << error;
  }
}

// The three built-in sources: complete, and every language keeps the English
// placeholders in the same order, so FormatText fills them all.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Placeholders(const std::string& text) {
  std::string found;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%') {
      found += text.substr(i, 2);
      ++i;
    }
  }
  return found;
}

TEST(BuiltinTexts, EverySourceHasAllKeysAndTheSamePlaceholders) {
  const std::string dir = std::string(VANTOR_SOURCE_DIR) + "/src/lang/texts/";
  std::map<std::string, TXLanguageSource> sources;
  for (const char* code : {"en", "de", "hr"}) {
    std::string error;
    ASSERT_TRUE(ParseLanguageSource(ReadText(dir + code + ".txt"), sources[code], error))
        << code << ": " << error;
  }
  EXPECT_EQ(sources["en"].Header.LgID, 9u);
  EXPECT_EQ(sources["de"].Header.LgID, 7u);
  EXPECT_EQ(sources["hr"].Header.LgID, 1050u);

  std::map<uint32_t, std::string> english;
  for (const auto& word : sources["en"].Words) english[word.Key] = word.Text;
  for (auto& [code, source] : sources) {
    std::set<uint32_t> keys;
    for (const auto& word : source.Words) {
      keys.insert(word.Key);
      EXPECT_FALSE(word.Text.empty()) << code << " " << std::hex << word.Key;
      EXPECT_EQ(Placeholders(word.Text), Placeholders(english[word.Key]))
          << code << " " << std::hex << word.Key;
    }
    EXPECT_EQ(keys.size(), 73u) << code;
    for (const uint32_t key : kInterfaceKeys) EXPECT_TRUE(keys.count(key)) << code << key;
    for (const uint32_t key : {kTextLgID, kTextLgIso, kTextLgInfo}) {
      EXPECT_TRUE(keys.count(key)) << code << key;
    }
  }
  // Messages that take arguments keep their count: two names, one path,
  // path+version+date.
  EXPECT_EQ(Placeholders(english[kTextAppRunning]), "%s%s");
  EXPECT_EQ(Placeholders(english[kTextConfirmRename]), "%s%s%s");
  EXPECT_EQ(Placeholders(english[kTextConfirmReplace]), "%s%s%s");
  EXPECT_EQ(Placeholders(english[kTextNewFileVersion]), "%s%s");
  EXPECT_EQ(Placeholders(english[kTextFolderError]), "%s");
  EXPECT_EQ(Placeholders(english[kTextInstallFolderLabel]), "%s");
  EXPECT_EQ(Placeholders(english[kTextOK]), "");
  // The rename question is followed directly by the new file's line.
  EXPECT_TRUE(english[kTextConfirmRename].ends_with("\r\n"));
}

}  // namespace
}  // namespace vantor
