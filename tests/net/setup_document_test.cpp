#include "net/setup_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

using Files = std::vector<std::string>;

TEST(ResponseValue, LanguageVariantsLineBreaksAndWholeValues) {
  const std::string doc =
      "<msg><en>Server busy#13#10Try later</en><hr>Poslužitelj zauzet</hr></msg>"
      "<title>Vantor Calendar</title>"
      "<subtitle><hr>Samo hrvatski</hr></subtitle>"
      "<link><hr></hr><en>https://e.test/en</en></link>"
      "<msg>second msg is never read</msg>";
  struct Case {
    const char* key;
    int32_t lg;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"msg", 1050, "Poslužitelj zauzet"},
      {"msg", 9, "Server busy\r\nTry later"},
      {"msg", 7, "Server busy\r\nTry later"},  // German gets the English variant
      {"title", 1050, "Vantor Calendar"},      // no sub-tags: used whole
      {"title", 9, "Vantor Calendar"},
      // Only a Croatian variant: English readers get the whole value, tags and all.
      {"subtitle", 9, "<hr>Samo hrvatski</hr>"},
      {"subtitle", 1050, "Samo hrvatski"},
      // An empty Croatian variant falls back to English.
      {"link", 1050, "https://e.test/en"},
      {"missing", 9, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetResponseValue(c.key, doc, c.lg), c.expected) << c.key << " " << c.lg;
  }
  // The line break is replaced before the variants are picked, so it also
  // works in a value without sub-tags; the six characters are matched exactly.
  EXPECT_EQ(GetResponseValue("m", "<m>a#13#10b#13#1c</m>", 9), "a\r\nb#13#1c");
}

TEST(SetupDocument, PlainValuesAreTakenUnchanged) {
  const TXSetupDocument d = ParseSetupDocument(
      "junk<version> 5.4.1 </version><base_search>https://s/a#13#10</base_search>"
      "<base_files>https://s/1;https://s/2</base_files><files></files><other>x</other>",
      1050);
  EXPECT_EQ(d.Version, " 5.4.1 ");
  EXPECT_EQ(d.BaseSearch, "https://s/a#13#10");  // plain values keep "#13#10"
  EXPECT_EQ(d.BaseFiles, "https://s/1;https://s/2");
  EXPECT_EQ(d.Files, "");
  EXPECT_EQ(d.SetupLink, "");
  EXPECT_EQ(d.Msg, "");
}

TEST(FileList, SplitKeepsEveryEntry) {
  const std::vector<std::pair<std::string, Files>> cases = {
      {"", {""}},          {"u1", {"u1"}},  {"u1;u2", {"u1", "u2"}},
      {"u1;", {"u1", ""}}, {";", {"", ""}}, {"u1;;u3", {"u1", "", "u3"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SplitFileList(text), expected) << text;
}

TEST(Version, EqualInAllFourNumbers) {
  const VersionNumber installed{5, 4, 0, 0};
  EXPECT_TRUE(VersionsEqual("5.4", installed));
  EXPECT_TRUE(VersionsEqual("5.4.0.0", installed));
  EXPECT_TRUE(VersionsEqual("5.4.x", installed));  // not a number: 0
  EXPECT_FALSE(VersionsEqual("5.4.1", installed));
  EXPECT_FALSE(VersionsEqual("5.4.0.1", installed));
  EXPECT_FALSE(VersionsEqual("4.4", installed));
  EXPECT_TRUE(VersionsEqual("", VersionNumber{}));
}

TEST(Decision, OutcomeAndFileList) {
  struct Case {
    std::string doc;
    bool typical;
    bool current;
    TXSetupOutcome outcome;
    bool search;
    Files files;  // only for FetchFiles
  };
  const std::string full =
      "<version>5.4</version><base_search>https://s/search</base_search>"
      "<base_files>https://s/u1;https://s/u2</base_files><files>https://s/u3</files>";
  const std::vector<Case> cases = {
      // A newer installer wins over everything, also over a message.
      {"<setup_link>https://s/new.exe</setup_link><msg>m</msg>" + full,
       true,
       false,
       TXSetupOutcome::NewerInstaller,
       false,
       {}},
      // A message without a newer installer: nothing is fetched.
      {"<msg><en>m</en></msg>" + full, true, false, TXSetupOutcome::ServerMessage, false, {}},
      // Typical, installed copy current: only the further files.
      {full, true, true, TXSetupOutcome::FetchFiles, true, {"https://s/u3"}},
      // Typical, not current: base first, then further.
      {full,
       true,
       false,
       TXSetupOutcome::FetchFiles,
       true,
       {"https://s/u1", "https://s/u2", "https://s/u3"}},
      // Advanced: always base then further, even when the copy is current.
      {full,
       false,
       true,
       TXSetupOutcome::FetchFiles,
       true,
       {"https://s/u1", "https://s/u2", "https://s/u3"}},
      // "files" empty: the list ends with an empty entry (whose fetch fails later).
      {"<version>5.4</version><base_search>b</base_search><base_files>u1;u2</base_files>",
       true,
       false,
       TXSetupOutcome::FetchFiles,
       true,
       {"u1", "u2", ""}},
      // Any of the three missing: no search, "files" alone.
      {"<base_search>b</base_search><base_files>u1</base_files><files>u3</files>",
       true,
       false,
       TXSetupOutcome::FetchFiles,
       false,
       {"u3"}},
      {"<version>5.4</version><base_files>u1</base_files><files>u3</files>",
       true,
       false,
       TXSetupOutcome::FetchFiles,
       false,
       {"u3"}},
      {"<version>5.4</version><base_search>b</base_search><files>u3</files>",
       false,
       false,
       TXSetupOutcome::FetchFiles,
       false,
       {"u3"}},
      // An empty document (status 2): one empty entry.
      {"", true, false, TXSetupOutcome::FetchFiles, false, {""}},
  };
  for (const auto& c : cases) {
    const TXSetupDocument d = ParseSetupDocument(c.doc, 9);
    const TXSetupDecision decision = DecideSetup(d);
    EXPECT_EQ(decision.Outcome, c.outcome) << c.doc;
    if (decision.Outcome != TXSetupOutcome::FetchFiles) continue;
    EXPECT_EQ(decision.NeedsSearch, c.search) << c.doc;
    EXPECT_EQ(SetupFileList(d, decision.NeedsSearch, c.typical, c.current), c.files) << c.doc;
  }
}

}  // namespace
}  // namespace vantor
