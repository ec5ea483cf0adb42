#include "setup/string_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/app_items.h"
#include "setup/undo.h"

namespace vantor {
namespace {

struct LookupCase {
  std::string label;
  std::vector<std::pair<uint32_t, std::string>> entries;  // LgID, text of "Publisher"
  uint32_t request;
  std::string expected;
};

class StringLookupTest : public ::testing::TestWithParam<LookupCase> {};

// The collection sits in an application entry of an uninstall record whose
// language (1031, German) is the owner's language.
TEST_P(StringLookupTest, TriesLanguagePrimaryOwnerNeutralEnglishInTurn) {
  const LookupCase& c = GetParam();
  TXUndo record;
  record.LgID = 1031;
  TXUIAppItem& app = record.AppItems.Add();
  app.UIInfo.AddText("Other", c.request, "wrong name");
  for (const auto& [lg_id, text] : c.entries) app.UIInfo.AddText("Publisher", lg_id, text);
  EXPECT_EQ(app.UIInfo.Text("Publisher", c.request), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringLookupTest,
    ::testing::Values(
        LookupCase{"the language itself", {{9, "en"}, {0, "neutral"}, {2057, "gb"}}, 2057, "gb"},
        LookupCase{"its primary language",
                   {{9, "en"}, {1031, "de"}, {26, "hr-primary"}},
                   1050,
                   "hr-primary"},
        LookupCase{"the owner's language", {{9, "en"}, {0, "neutral"}, {1031, "de"}}, 1050, "de"},
        LookupCase{"language-neutral", {{9, "en"}, {0, "neutral"}}, 1050, "neutral"},
        LookupCase{"English last", {{9, "en"}, {1036, "fr"}}, 1050, "en"},
        LookupCase{"nothing fits", {{1036, "fr"}}, 1050, ""},
        LookupCase{"order of entries does not matter", {{0, "neutral"}, {1050, "hr"}}, 1050, "hr"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(StringCollectionTest, NamesCompareWithoutCaseAndWithoutOwnerTheStepIsSkipped) {
  TXStringCollection strings;
  strings.AddText("URLInfoAbout", 0, "https://vantor.example/");
  EXPECT_EQ(strings.Text("urlinfoabout", 1050), "https://vantor.example/");
  uint32_t lg_id = 77;
  EXPECT_FALSE(strings.OwnerLanguage(lg_id));
  EXPECT_EQ(strings.Find("Missing", 9), nullptr);
}

TEST(StringCollectionTest, AScriptsApplicationEntryHasNoOwnerLanguage) {
  TXCustomUI script;
  TXUIAppItem& app = script.AppItems.Add();
  app.UIInfo.AddText("Contact", 1031, "de");
  app.UIInfo.AddText("Contact", 9, "en");
  uint32_t lg_id = 0;
  EXPECT_FALSE(app.UIInfo.OwnerLanguage(lg_id));
  EXPECT_EQ(app.UIInfo.Text("Contact", 1050), "en");
}

TEST(StringCollectionTest, CopiedEntriesStillFindTheirOwner) {
  TXUndo source;
  source.LgID = 1031;
  source.AppItems.Add().UIInfo.AddText("Comments", 1031, "Kommentar");
  TXUndo copy;
  copy.CopyFrom(source);
  ASSERT_EQ(copy.AppItems.Count(), 1);
  EXPECT_EQ(copy.AppItems[0].UIInfo.Text("Comments", 1050), "Kommentar");
}

}  // namespace
}  // namespace vantor
