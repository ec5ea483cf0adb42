#include "lang/lg.h"

#include <gtest/gtest.h>

#include "lang/current_lg_test.h"
#include "lang/language_listeners.h"
#include "lang/word_list.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

std::string Words(std::vector<TXWordText> words) {
  return WriteWordList(words);
}

class LgTest : public testing::CurrentLgTest {};

TEST_F(LgTest, FirstOfTwoEqualKeysWinsAndMissingKeysGiveEmptyText) {
  TXLg lg;
  lg.LoadWordsText(Words({{0x81004792, "OK"}, {0x8100BEF5, "Cancel"}, {0x81004792, "Later"}}));
  EXPECT_EQ(lg.GetText(0x81004792), "OK");
  EXPECT_EQ(lg.GetText(0x8100BEF5), "Cancel");
  EXPECT_EQ(lg.GetText(0x81000000), "");
  EXPECT_EQ(lg.Words().size(), 3u);  // duplicates stay in the list
  // A second load appends: the earlier word still wins.
  lg.LoadWordsText(Words({{0x8100BEF5, "Abbrechen"}}));
  EXPECT_EQ(lg.GetText(0x8100BEF5), "Cancel");
}

TEST_F(LgTest, LoadWordsFromAStreamRewindsOnlyWhenAsked) {
  const std::string list = Words({{0x81004792, "OK"}, {0x8100BEF5, "Cancel"}});
  TMemoryStream buffer(std::vector<uint8_t>(list.begin(), list.end()));
  buffer.Seek(0, SeekOrigin::kEnd);
  TXLg lg;
  lg.LoadWords(buffer, false);
  EXPECT_TRUE(lg.Words().empty());
  lg.LoadWords(buffer, true);
  EXPECT_EQ(lg.GetText(0x8100BEF5), "Cancel");
  // From the second line's start only that line is read.
  TXLg from_middle;
  buffer.Seek(static_cast<int64_t>(list.find("\r\n") + 2), SeekOrigin::kBeginning);
  from_middle.LoadWords(buffer, false);
  EXPECT_EQ(from_middle.GetText(0x81004792), "");
  EXPECT_EQ(from_middle.GetText(0x8100BEF5), "Cancel");
}

TEST_F(LgTest, LanguageIdAndCodeComeFromKeyOne) {
  struct Case {
    std::string key1;
    uint32_t id;
    std::string code;
  } cases[] = {
      {"9", 9, "0009"},   {"7", 7, "0007"},           {"1050", 1050, "041a"},
      {"", 0, "0000"},    {"abc", 0, "0000"},         {"-5", 0, "0000"},
      {"12x", 0, "0000"}, {"99999999999", 0, "0000"}, {" 1050 ", 1050, "041a"},
  };
  for (const auto& c : cases) {
    TXLg lg;
    if (!c.key1.empty()) lg.LoadWordsText(Words({{1, c.key1}}));
    EXPECT_EQ(lg.GetLgID(), c.id) << c.key1;
    EXPECT_EQ(lg.GetLgCode(), c.code) << c.key1;
  }
}

TEST_F(LgTest, FormatTextFillsArgumentsOrKeepsTheTextWhenTheyDoNotFit) {
  TXLg lg;
  lg.LoadWordsText(Words({{0x86003E97, "%s is running. Close %s and click OK."},
                          {0x86007C39, "The file %s (version %s, %s) exists."},
                          {0x81000001, "100% sure: %d"}}));
  EXPECT_EQ(lg.FormatText(0x86003E97, {"Vantor", "Vantor"}),
            "Vantor is running. Close Vantor and click OK.");
  EXPECT_EQ(lg.FormatText(0x86007C39, {"C:\\a.txt", "1.0", "today"}),
            "The file C:\\a.txt (version 1.0, today) exists.");
  // One argument short: unformatted.
  EXPECT_EQ(lg.FormatText(0x86003E97, {"Vantor"}), "%s is running. Close %s and click OK.");
  // "% s" is no placeholder we know: unformatted.
  EXPECT_EQ(lg.FormatText(0x81000001, {5}), "100% sure: %d");
  EXPECT_EQ(lg.FormatText(0x81000002, {5}), "");
}

TEST_F(LgTest, PhrasesAreExactAndReplacedBySetPhrases) {
  TXLg lg;
  lg.SetPhrases(R"(<phr key="MainTitle">Vantor Kalendar</phr><phr key="Other">x</phr>)");
  std::string text;
  EXPECT_TRUE(lg.GetPhrase("MainTitle", text));
  EXPECT_EQ(text, "Vantor Kalendar");
  EXPECT_FALSE(lg.GetPhrase("maintitle", text));
  EXPECT_EQ(text, "");
  lg.SetPhrases(R"(<phr key="Other">y</phr>)");
  EXPECT_FALSE(lg.GetPhrase("MainTitle", text));
  EXPECT_TRUE(lg.GetPhrase("Other", text));
  EXPECT_EQ(text, "y");
}

TEST_F(LgTest, OnlyTheProcessWideObjectAnnouncesLoadsAndOnlyWhenNotSuspended) {
  int calls = 0;
  LanguageListener listener([&] { ++calls; });
  ASSERT_EQ(calls, 1);  // registering runs the handler at once

  TXLg other;
  other.LoadWordsText(Words({{1, "9"}}));
  EXPECT_EQ(calls, 1);

  CurrentLg().LoadWordsText(Words({{1, "9"}}));
  EXPECT_EQ(calls, 2);

  CurrentLg().NotifyOnLoad = false;
  CurrentLg().LoadWordsText(Words({{2, "en"}}));
  EXPECT_EQ(calls, 2);
  CurrentLg().NotifyOnLoad = true;

  BeginLanguageUpdate();
  CurrentLg().LoadWordsText(Words({{3, "x"}}));
  EXPECT_EQ(calls, 2);
  EndLanguageUpdate(true);
  EXPECT_EQ(calls, 3);
}

TEST_F(LgTest, AssignReplacesContentAndAnnouncesOnTheProcessWideObject) {
  TXLg source;
  source.LoadWordsText(Words({{1, "7"}, {0x81004792, "OK"}}));
  source.SetPhrases(R"(<phr key="MainTitle">T</phr>)");
  source.NotifyOnLoad = false;

  int calls = 0;
  LanguageListener listener([&] { ++calls; });
  CurrentLg().LoadWordsText(Words({{1, "9"}, {0x8100BEF5, "Cancel"}}));
  ASSERT_EQ(calls, 2);

  CurrentLg().Assign(source);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(CurrentLg().GetLgID(), 7u);
  EXPECT_EQ(CurrentLg().GetText(0x8100BEF5), "");
  EXPECT_EQ(CurrentLg().GetText(0x81004792), "OK");
  EXPECT_FALSE(CurrentLg().NotifyOnLoad);
  std::string text;
  EXPECT_TRUE(CurrentLg().GetPhrase("MainTitle", text));

  CurrentLg().Clear();
  EXPECT_TRUE(CurrentLg().Words().empty());
  EXPECT_FALSE(CurrentLg().GetPhrase("MainTitle", text));
  EXPECT_EQ(CurrentLg().GetLgID(), 0u);
  CurrentLg().NotifyOnLoad = true;
}

TEST_F(LgTest, BinaryItemsAreCopiedInAndClearedWithTheLanguage) {
  TXStreamObject data;
  const std::vector<uint8_t> bytes{1, 2, 3};
  ASSERT_TRUE(data.LoadData(".png", bytes));
  TXLg lg;
  EXPECT_TRUE(lg.AddLgItem("flag", data));
  data.Clear();  // the item holds its own copy
  ASSERT_EQ(lg.Items().Count(), 1);
  EXPECT_EQ(lg.Items()[0].Name, "flag");
  EXPECT_EQ(lg.Items()[0].DataObject().DataClass, ".png");
  EXPECT_EQ(std::vector<uint8_t>(lg.Items()[0].DataObject().Bytes().begin(),
                                 lg.Items()[0].DataObject().Bytes().end()),
            bytes);
  EXPECT_EQ(lg.Items().Find("FLAG"), &lg.Items()[0]);

  TXLg copy;
  copy.Assign(lg);
  EXPECT_EQ(copy.Items().Count(), 1);
  lg.Clear();
  EXPECT_EQ(lg.Items().Count(), 0);
  EXPECT_EQ(copy.Items().Count(), 1);
}

}  // namespace
}  // namespace vantor
