#include "lang/app_wizard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/base64.h"
#include "lang/current_lg_test.h"
#include "lang/language_files.h"
#include "lang/language_listeners.h"
#include "lang/lg.h"
#include "lang/locale_combo_box.h"

namespace vantor {
namespace {

using testing::LanguageFixture;
using testing::MakeLanguageFile;

constexpr uint32_t kOK = 0x81004792;

class AppWizardTest : public testing::CurrentLgTest {
 protected:
  // A caller-owned stream, alive as long as the fixture.
  TStream& Stream(const LanguageFixture& fixture) {
    streams_.push_back(std::make_unique<TMemoryStream>(MakeLanguageFile(fixture)));
    return *streams_.back();
  }

  static std::vector<uint32_t> Ids(const TXAppWizard& registry) {
    std::vector<uint32_t> ids;
    for (const TXLgHeader* header : registry.AvailableLanguages()) ids.push_back(header->LgID);
    return ids;
  }

  std::vector<std::unique_ptr<TMemoryStream>> streams_;
};

LanguageFixture English() {
  return {9, "English", {{kOK, "OK"}}};
}
LanguageFixture German() {
  return {7, "Deutsch", {{kOK, "OK-de"}}};
}
LanguageFixture Croatian() {
  return {1050, "Hrvatski", {{kOK, "U redu"}}};
}

TEST_F(AppWizardTest, AddsReadableLanguagesWithNewIdsOnly) {
  TXAppWizard registry;
  EXPECT_TRUE(registry.AddLanguageStream(Stream(English())));
  EXPECT_FALSE(registry.AddLanguageStream(Stream(English())));  // same id again
  LanguageFixture other_app = German();
  other_app.AppID = 112;
  EXPECT_FALSE(registry.AddLanguageStream(Stream(other_app)));
  LanguageFixture other_version = German();
  other_version.AppVer = 511;
  EXPECT_FALSE(registry.AddLanguageStream(Stream(other_version)));
  TMemoryStream empty;
  EXPECT_FALSE(registry.AddLanguageStream(empty));
  TMemoryStream garbage(std::vector<uint8_t>(300, 0x58));
  EXPECT_FALSE(registry.AddLanguageStream(garbage));
  EXPECT_EQ(registry.KnownLanguages().size(), 1u);
  EXPECT_EQ(Ids(registry), std::vector<uint32_t>{9});
  // The header remembers the stream it came from, and reads only the header.
  EXPECT_EQ(registry.KnownLanguages()[0]->Name, "English");
  EXPECT_NE(registry.KnownLanguages()[0]->Stream, nullptr);
}

TEST_F(AppWizardTest, DefaultLanguageFirstThenByNameIgnoringCase) {
  TXAppWizard registry;
  registry.AddLanguageStream(Stream({1050, "b", {}}));
  registry.AddLanguageStream(Stream({7, "A", {}}));
  registry.AddLanguageStream(Stream({9, "C", {}}));
  registry.AddLanguageStream(Stream({12, "Ä", {}}));
  registry.AddLanguageStream(Stream({5, "a2", {}}));
  EXPECT_EQ(Ids(registry), (std::vector<uint32_t>{9, 7, 5, 1050, 12}));
}

TEST_F(AppWizardTest, AllowedIdsRestrictTheOfferUnlessNoneIsKnown) {
  TXAppWizard registry;
  registry.AddLanguageStream(Stream(English()));
  registry.AddLanguageStream(Stream(German()));
  registry.AddLanguageStream(Stream(Croatian()));
  registry.AllowedLgIDs = {"1050", "junk", "1050"};  // junk counts as 9
  registry.RebuildAvailableLanguages();
  EXPECT_EQ(Ids(registry), (std::vector<uint32_t>{9, 1050}));
  registry.AllowedLgIDs = {"$7"};
  registry.RebuildAvailableLanguages();
  EXPECT_EQ(Ids(registry), (std::vector<uint32_t>{7}));
  registry.AllowedLgIDs = {"3082"};  // nothing known: everything is offered
  registry.RebuildAvailableLanguages();
  EXPECT_EQ(Ids(registry), (std::vector<uint32_t>{9, 7, 1050}));
}

TEST_F(AppWizardTest, StartUpOrderSelectsEnglishAndAnnouncesOnce) {
  TXAppWizard registry;
  registry.AddLanguageStream(Stream(English()));
  registry.AddLanguageStream(Stream(German()));
  registry.AddLanguageStream(Stream(Croatian()));
  ASSERT_EQ(Ids(registry), (std::vector<uint32_t>{9, 7, 1050}));

  int announcements = 0;
  std::string seen;
  LanguageListener listener([&] {
    ++announcements;
    seen = CurrentLg().GetText(kOK);
  });
  int changed = 0;
  registry.OnLanguageChanged = [&](TXAppWizard&) { ++changed; };
  announcements = 0;

  registry.SelectLanguage(0);
  EXPECT_EQ(CurrentLg().GetLgID(), 9u);
  EXPECT_EQ(seen, "OK");
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(registry.SelectedIndex(), 0);

  registry.SelectLanguage(2);
  EXPECT_EQ(CurrentLg().GetLgID(), 1050u);
  EXPECT_EQ(seen, "U redu");
  EXPECT_EQ(CurrentLg().Words().size(), 2u);  // replaced, not merged
  EXPECT_EQ(announcements, 2);

  registry.SelectLanguage(3);  // out of range: ignored
  registry.SelectLanguage(-1);
  EXPECT_EQ(CurrentLg().GetLgID(), 1050u);
  EXPECT_EQ(announcements, 2);
}

TEST_F(AppWizardTest, ALanguageThatCannotBeLoadedFallsBackToTheFirstStreamLanguage) {
  TXAppWizard registry;
  registry.AddLanguageStream(Stream(English()));
  registry.AddLanguageStream(Stream(German()));
  TXLgHeader* german = registry.AvailableLanguages()[1];
  german->Stream = nullptr;
  german->FileName = "/nonexistent/de.xlg";
  registry.SelectLanguage(1);
  EXPECT_EQ(CurrentLg().GetLgID(), 9u);
  EXPECT_EQ(registry.SelectedIndex(), 0);
}

std::string Block(const std::vector<uint8_t>& file, const std::string& phrases = "") {
  return "<language><phrases>" + phrases + "</phrases><xlg>" + Base64Encode(file) +
         "</xlg></language>";
}

TEST_F(AppWizardTest, DownloadedListAddsEveryNewValidLanguage) {
  TXAppWizard registry;
  registry.AddLanguageStream(Stream(English()));

  LanguageFixture wrong_app{1031, "Wrong", {}};
  wrong_app.AppID = 5;
  std::string broken = Base64Encode(MakeLanguageFile({1036, "Broken", {}}));
  broken.insert(40, "\r\n");  // a line break shifts every later group
  const std::string list =
      "<?xml version=\"1.0\"?><languages>" +
      Block(MakeLanguageFile({1029, "Cestina", {{kOK, "Ano"}}}),
            "<phr key=\"MainTitle\">Vantor Kalendar</phr>") +
      Block(MakeLanguageFile({9, "English again", {}})) +               // built-in id: not added
      Block(MakeLanguageFile({1029, "Cestina 2", {}})) +                // duplicate id
      "<language><xlg>" + broken + "</xlg></language>" +                // bad base64
      Block(MakeLanguageFile(wrong_app)) +                              // another application
      "<language><xlg>bm90IGEgbGFuZ3VhZ2UgZmlsZQ==</xlg></language>" +  // not a container
      "<language><phrases></phrases></language>" +                      // no file
      Block(MakeLanguageFile({1045, "Polski", {}})) +                   // kept
      "<language></language>" +                                         // empty: skipped
      Block(MakeLanguageFile({1038, "Magyar", {}})) + "</languages>";   // kept

  EXPECT_EQ(registry.AddLanguagesFromText(list), 3);
  EXPECT_EQ(Ids(registry), (std::vector<uint32_t>{9, 1029, 1038, 1045}));
  EXPECT_EQ(registry.DownloadedStreamCount(), 3u);
  EXPECT_EQ(registry.FindLanguage(1029)->Name, "Cestina");

  // Selecting it loads from the downloaded stream and brings its phrases.
  registry.SelectLanguage(1);
  EXPECT_EQ(CurrentLg().GetLgID(), 1029u);
  EXPECT_EQ(CurrentLg().GetText(kOK), "Ano");
  std::string title;
  EXPECT_TRUE(CurrentLg().GetPhrase("MainTitle", title));
  EXPECT_EQ(title, "Vantor Kalendar");
  // Built-in languages have no phrases.
  registry.SelectLanguage(0);
  EXPECT_FALSE(CurrentLg().GetPhrase("MainTitle", title));

  // The same list again adds nothing.
  EXPECT_EQ(registry.AddLanguagesFromText(list), 0);
  EXPECT_EQ(registry.DownloadedStreamCount(), 3u);
}

// A list that opens with an empty block still brings the language after it.
TEST_F(AppWizardTest, AnEmptyFirstBlockDoesNotHideTheNextLanguage) {
  TXAppWizard registry;
  registry.AddLanguageStream(Stream(English()));
  const std::string list = "<languages><language></language>" +
                           Block(MakeLanguageFile({7, "Deutsch", {}})) + "</languages>";
  EXPECT_EQ(registry.AddLanguagesFromText(list), 1);
  EXPECT_EQ(Ids(registry), (std::vector<uint32_t>{9, 7}));
}

TEST_F(AppWizardTest, LocaleBoxFollowsTheRegistry) {
  TXAppWizard registry;
  registry.AddLanguageStream(Stream(German()));
  registry.AddLanguageStream(Stream(English()));
  registry.SelectLanguage(1);  // German (English sorts first)
  int updates = 0;
  {
    TXLocaleComboBox box;
    box.OnUpdate = [&] { ++updates; };
    int changes = 0;
    box.OnChange = [&](TXLocaleComboBox&) { ++changes; };
    registry.AttachLanguageControl(&box);
    ASSERT_EQ(box.Items().size(), 2u);
    EXPECT_EQ(box.Items()[0].LgID, 9u);
    EXPECT_EQ(box.Items()[0].Text, "English");
    EXPECT_EQ(box.Items()[1].Text, "Deutsch");
    EXPECT_EQ(box.SelectedLgID(), 7u);

    box.UserSelect(0);  // the user picks English
    EXPECT_EQ(CurrentLg().GetLgID(), 9u);
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(changes, 1);

    // A downloaded language appears in the box; the selection stays on English.
    registry.AddLanguagesFromText(Block(MakeLanguageFile(Croatian())));
    ASSERT_EQ(box.Items().size(), 3u);
    EXPECT_EQ(box.Items()[2].LgID, 1050u);
    EXPECT_EQ(box.SelectedLgID(), 9u);

    box.SelectLgID(1050);  // selection only
    EXPECT_EQ(CurrentLg().GetLgID(), 9u);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(updates, 0);
  }
  // The box detached itself: selecting must not touch it.
  registry.SelectLanguage(1);
  EXPECT_EQ(CurrentLg().GetLgID(), 7u);
}

TEST_F(AppWizardTest, RegistryDestroyedBeforeItsBox) {
  TXLocaleComboBox box;
  {
    TXAppWizard registry;
    registry.AddLanguageStream(Stream(English()));
    registry.AttachLanguageControl(&box);
  }
  box.UserSelect(0);  // no registry any more: only the box changes
  EXPECT_EQ(box.ItemIndex(), 0);
}

TEST(LocaleComboBox, ItemsAreUniqueIdsRenderedInTheFormat) {
  TXLocaleComboBox box;
  box.SetFormat(TNxLocaleFormat::lgfIso);
  box.AddLanguageId(1050);
  box.AddLanguageId(9);
  box.AddLanguageId(1050);
  ASSERT_EQ(box.Items().size(), 2u);
  EXPECT_EQ(box.Items()[0].Text, "hr");
  EXPECT_EQ(box.SelectedLgID(), 0u);
  box.SetFormat(TNxLocaleFormat::lgfEng);
  EXPECT_EQ(box.Items()[0].Text, "Croatian");
  EXPECT_EQ(box.Items()[1].Text, "English");
  box.SelectLgID(9);
  EXPECT_EQ(box.SelectedLgID(), 9u);
  box.SelectLgID(7);
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.SelectedLgID(), 0u);
}

}  // namespace
}  // namespace vantor
