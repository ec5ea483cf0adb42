#include "form_answers.h"

#include <gtest/gtest.h>

#include "test_switches.h"

namespace vantor::server {
namespace {

using release::ReleaseFile;

const std::string kDigest(64, 'b');
constexpr std::string_view kBase = "https://127.0.0.1:4443";

release::ReleaseManifest FullRelease() {
  release::ReleaseManifest manifest;
  manifest.App = "vantor";
  manifest.Version = "5.10.0.0";
  manifest.Title = "<en>Vantor Calendar</en><hr>Vantor Kalendar</hr>";
  manifest.Subtitle = "<en>Version 5.10</en>";
  manifest.Link = "https://localhost/vantor";
  manifest.Search = ReleaseFile{"files/search.bin", kDigest};
  manifest.BaseFiles = {{"files/b1.bin", kDigest}, {"files/b2.bin", kDigest}};
  manifest.Files = {{"files/f.bin", kDigest}};
  manifest.Installer = ReleaseFile{"setup/VantorSetup.exe", kDigest};
  manifest.InstallerVersion = "5.5";
  return manifest;
}

std::string Value(const std::string& document, const std::string& key) {
  return ExtractBetween("<" + key + ">", "</" + key + ">", document);
}

TEST(SetupAnswer, CurrentInstallerGetsTheFilesWithDigests) {
  const FormAnswer answer = AnswerSetupRequest(FullRelease(), "vantor", "5.5", kBase, false);
  ASSERT_EQ(answer.Status, TXEnvelopeStatus::Payload);
  const std::string& doc = answer.Payload;
  const std::string fragment = "#sha256=" + kDigest;
  EXPECT_EQ(Value(doc, "base_search"), "https://127.0.0.1:4443/files/search.bin" + fragment);
  EXPECT_EQ(Value(doc, "base_files"), "https://127.0.0.1:4443/files/b1.bin" + fragment +
                                          ";https://127.0.0.1:4443/files/b2.bin" + fragment);
  EXPECT_EQ(Value(doc, "files"), "https://127.0.0.1:4443/files/f.bin" + fragment);
  EXPECT_EQ(Value(doc, "version"), "5.10.0.0");
  EXPECT_EQ(Value(doc, "title"), "<en>Vantor Calendar</en><hr>Vantor Kalendar</hr>");
  EXPECT_EQ(Value(doc, "link"), "https://localhost/vantor");
  EXPECT_EQ(Value(doc, "setup_link"), "");
  EXPECT_EQ(Value(doc, "msg"), "");
}

TEST(SetupAnswer, DecisionTable) {
  struct Case {
    const char* name;
    const char* app;
    const char* ver;
    bool with_message;
    TXEnvelopeStatus status;
    const char* present;  // a key the document must have
    const char* absent;   // one it must not
  };
  const Case cases[] = {
      {"other app", "calendar", "5.5", false, TXEnvelopeStatus::Refused, "", ""},
      {"empty app", "", "5.5", false, TXEnvelopeStatus::Refused, "", ""},
      {"older", "vantor", "5.4.9", false, TXEnvelopeStatus::Payload, "setup_link", "files"},
      {"no ver", "vantor", "", false, TXEnvelopeStatus::Payload, "setup_link", "title"},
      {"same", "vantor", "5.5.0.0", false, TXEnvelopeStatus::Payload, "files", "setup_link"},
      {"newer", "vantor", "5.10", false, TXEnvelopeStatus::Payload, "base_files", "setup_link"},
      {"message", "vantor", "5.5", true, TXEnvelopeStatus::Payload, "msg", "files"},
      {"message keeps title", "vantor", "5.5", true, TXEnvelopeStatus::Payload, "title",
       "base_search"},
      {"older wins over message", "vantor", "5.4", true, TXEnvelopeStatus::Payload, "setup_link",
       "msg"},
  };
  for (const Case& c : cases) {
    const FormAnswer answer =
        AnswerSetupRequest(FullRelease(), c.app, c.ver, kBase, c.with_message);
    EXPECT_EQ(answer.Status, c.status) << c.name;
    if (*c.present) {
      EXPECT_NE(Value(answer.Payload, c.present), "") << c.name;
    }
    if (*c.absent) {
      EXPECT_EQ(Value(answer.Payload, c.absent), "") << c.name;
    }
  }
}

TEST(SetupAnswer, ReleaseMessageIsLocalisedTextAsWritten) {
  auto manifest = FullRelease();
  manifest.Message = "<en>Closed#13#10today</en>";
  const FormAnswer answer = AnswerSetupRequest(manifest, "vantor", "6", kBase, false);
  EXPECT_EQ(Value(answer.Payload, "msg"), "<en>Closed#13#10today</en>");
  EXPECT_EQ(Value(answer.Payload, "files"), "");
}

// The installer joins base_files + ";" + files: with no further containers the
// list would end in an empty URL, so the base containers go out as files.
TEST(SetupAnswer, BaseOnlyReleaseNeverYieldsAnEmptyFileEntry) {
  auto manifest = FullRelease();
  manifest.Files.clear();
  const FormAnswer answer = AnswerSetupRequest(manifest, "vantor", "5.5", kBase, false);
  const std::string files = Value(answer.Payload, "files");
  EXPECT_EQ(Value(answer.Payload, "base_files"), "");
  EXPECT_EQ(Value(answer.Payload, "base_search"), "");
  EXPECT_NE(files.find("/files/b1.bin#sha256="), std::string::npos);
  EXPECT_NE(files.find(";https://127.0.0.1:4443/files/b2.bin#sha256="), std::string::npos);
  EXPECT_NE(files.back(), ';');

  manifest.BaseFiles.clear();
  const FormAnswer nothing = AnswerSetupRequest(manifest, "vantor", "5.5", kBase, false);
  EXPECT_EQ(Value(nothing.Payload, "files"), "");
  EXPECT_NE(Value(nothing.Payload, "msg"), "");
}

TEST(SetupAnswer, OlderVersionComparesPartsAsNumbersFromTheLeft) {
  const struct {
    const char* version;
    const char* than;
    bool older;
  } cases[] = {
      {"5.4", "5.5", true},      {"5.5", "5.5", false},   {"5.5.0.0", "5.5", false},
      {"5.4.1", "5.5", true},    {"5.10", "5.9", false},  {"5.9", "5.10", true},
      {"5.5.0.1", "5.5", false}, {"4.99.9.9", "5", true}, {"", "5.5", true},
      {"junk", "0.0.0.1", true}, {"6", "5.5.5.5", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsOlderVersion(c.version, c.than), c.older) << c.version << " vs " << c.than;
  }
}

TEST(LanguageAnswer, OnlyForTheReleasesProductCode) {
  ServedRelease release;
  release.Manifest.LgVer = "ivantor510";
  release.Manifest.Languages = {{"lang/fr.xlg", ""}};
  release.LanguageList = "<language><phrases></phrases><xlg>AAAA</xlg></language>";
  const FormAnswer offered = AnswerLanguageRequest(release, "ivantor510");
  EXPECT_EQ(offered.Status, TXEnvelopeStatus::Payload);
  EXPECT_EQ(offered.Payload, release.LanguageList);
  EXPECT_EQ(AnswerLanguageRequest(release, "ivantor511").Status, TXEnvelopeStatus::NoPayload);
  EXPECT_EQ(AnswerLanguageRequest(release, "").Status, TXEnvelopeStatus::NoPayload);
  release.Manifest.LgVer.clear();
  EXPECT_EQ(AnswerLanguageRequest(release, "").Status, TXEnvelopeStatus::NoPayload);
}

TEST(Envelope, WhatTheServerWritesTheInstallerReadsBack) {
  const FormAnswer answers[] = {
      {TXEnvelopeStatus::Payload, "<title>Kalendar čćžšđ</title>\r\n<files>u1;u2</files>", ""},
      {TXEnvelopeStatus::Payload, "", ""},
      {TXEnvelopeStatus::NoPayload, "", ""},
      {TXEnvelopeStatus::Refused, "", ""},
  };
  for (const FormAnswer& answer : answers) {
    for (const uint8_t asked : {kFormatRaw, kFormatDigitPairs}) {
      uint8_t format = asked;
      const TXEnvelope read = ParseEnvelopeText(EnvelopeFor(answer, format));
      EXPECT_EQ(format, asked);
      EXPECT_EQ(read.Status, answer.Status);
      EXPECT_EQ(read.Payload, answer.Payload);
    }
  }
}

TEST(Envelope, TextDigitPairsCannotCarryGoesOutRaw) {
  const FormAnswer answer{TXEnvelopeStatus::Payload, "<msg>5 €</msg>", ""};
  uint8_t format = kFormatDigitPairs;
  const TXEnvelope read = ParseEnvelopeText(EnvelopeFor(answer, format));
  EXPECT_EQ(format, kFormatRaw);
  EXPECT_EQ(read.Format, kFormatRaw);
  EXPECT_EQ(read.Payload, answer.Payload);
}

TEST(Envelope, BrokenEnvelopeIsInvalidForEveryStatus) {
  for (const auto status :
       {TXEnvelopeStatus::Payload, TXEnvelopeStatus::NoPayload, TXEnvelopeStatus::Refused}) {
    const std::string body = BrokenEnvelopeFor({status, "<files>x</files>", ""});
    const TXEnvelope read = ParseEnvelopeText(body);
    EXPECT_EQ(read.Status, TXEnvelopeStatus::Invalid) << body;
    EXPECT_EQ(read.ErrorCode(), 44);
  }
}

TEST(TestSwitches, PathsAndLists) {
  const struct {
    const char* path;
    bool ok;
    uint32_t switches;
    const char* rest;
  } cases[] = {
      {"/cgi/tessel/tessel.php", true, 0, "/cgi/tessel/tessel.php"},
      {"/test/slow/files/a.bin", true, kSwitchSlow, "/files/a.bin"},
      {"/test/cut,chunked/x", true, kSwitchCut | kSwitchChunked, "/x"},
      {"/test/404,,format1/x", true, kSwitchNotFound | kSwitchFormat1, "/x"},
      {"/test//x", true, 0, "/x"},
      {"/test/bogus/x", false, 0, ""},
      {"/test/Slow/x", false, 0, ""},
      {"/test/slow", false, 0, ""},
      {"/testing/slow/x", true, 0, "/testing/slow/x"},
  };
  for (const auto& c : cases) {
    uint32_t switches = 0;
    std::string rest;
    std::string error;
    EXPECT_EQ(SplitTestPath(c.path, switches, rest, error), c.ok) << c.path;
    if (!c.ok) continue;
    EXPECT_EQ(switches, c.switches) << c.path;
    EXPECT_EQ(rest, c.rest) << c.path;
  }
  uint32_t all = 0;
  std::string error;
  ASSERT_TRUE(ParseSwitchList(KnownSwitchNames(), all, error));
  EXPECT_EQ(SwitchNames(all), KnownSwitchNames());
  EXPECT_EQ(SwitchNames(kSwitchSlow | kSwitchMessage), "message,slow");
}

}  // namespace
}  // namespace vantor::server
