#include "release_manifest.h"

#include <gtest/gtest.h>

#include "manifest_lines.h"

namespace vantor::release {
namespace {

const std::string kDigest(64, 'a');

TEST(ManifestLines, CommentsBlankLinesCrLfAndHashesInValues) {
  std::vector<ManifestLine> lines;
  std::string error;
  ASSERT_TRUE(ParseManifestLines(
      "# comment\r\n\r\n  app =  vantor \r\nfiles = a.bin#sha256=00\n  # indented comment\nlink=x",
      lines, error))
      << error;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Key, "app");
  EXPECT_EQ(lines[0].Value, "vantor");
  EXPECT_EQ(lines[0].Line, 3);
  EXPECT_EQ(lines[1].Value, "a.bin#sha256=00");
  EXPECT_EQ(lines[2].Key, "link");
  EXPECT_EQ(lines[2].Line, 6);
}

TEST(ReleaseManifest, WrittenManifestReadsBackTheSame) {
  ReleaseManifest manifest;
  manifest.App = "vantor";
  manifest.Version = "5.10.0.0";
  manifest.Title = "<en>Vantor Calendar</en><hr>Vantor Kalendar</hr>";
  manifest.Subtitle = "sub";
  manifest.Link = "https://localhost/x#y";
  manifest.Search = ReleaseFile{"files/search.bin", kDigest};
  manifest.BaseFiles = {{"files/b1.bin", kDigest}, {"files/b2.bin", ""}};
  manifest.Files = {{"files/f.bin", kDigest}};
  manifest.LgVer = "ivantor510";
  manifest.Languages = {{"lang/fr.xlg", "<phr key=\"MainTitle\">Calendrier</phr>"},
                        {"lang/it.xlg", ""}};
  manifest.Installer = ReleaseFile{"setup/VantorSetup.exe", kDigest};
  manifest.InstallerVersion = "5.5";

  ReleaseManifest read;
  std::string error;
  ASSERT_TRUE(ReadReleaseManifest(WriteReleaseManifest(manifest), read, error)) << error;
  EXPECT_EQ(WriteReleaseManifest(read), WriteReleaseManifest(manifest));
  ASSERT_EQ(read.BaseFiles.size(), 2u);
  EXPECT_EQ(read.BaseFiles[0].Path, "files/b1.bin");
  EXPECT_EQ(read.BaseFiles[0].Sha256, kDigest);
  EXPECT_EQ(read.BaseFiles[1].Sha256, "");
  ASSERT_EQ(read.Languages.size(), 2u);
  EXPECT_EQ(read.Languages[0].Phrases, manifest.Languages[0].Phrases);
  EXPECT_EQ(read.Link, manifest.Link);
}

TEST(ReleaseManifest, RefusesWhatAServerCouldNotServeSafely) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"version = 1", "names no app"},
      {"app = a\napp = b", "line 2: app is given twice"},
      {"app = a\ncolour = red", "line 2: unknown key \"colour\""},
      {"app = a\nfiles = ../secret.bin", "not a path inside"},
      {"app = a\nfiles = /etc/passwd", "not a path inside"},
      {"app = a\nfiles = files/.hidden", "not a path inside"},
      {"app = a\nfiles = files//x.bin", "not a path inside"},
      {"app = a\nfiles = files/a b.bin", "not a path inside"},
      {"app = a\nlanguage = ../x.xlg", "not a path inside"},
      {"app = a\nfiles = x.bin#md5=00", "#sha256="},
      {"app = a\nfiles = x.bin#sha256=ABC", "#sha256="},
      {"app = a\nfiles = x.bin#sha256=", "#sha256="},
      {"app = a\nphrases = <phr key=\"a\">b</phr>", "phrases before any language"},
      {"app = a\ninstaller = setup/x.exe", "go together"},
      {"app = a\ninstaller_version = 5", "go together"},
      {"app = a\nno equals sign", "line 2: expected"},
      {"app = a\nBad-Key = 1", "is not a key"},
  };
  for (const auto& c : cases) {
    ReleaseManifest manifest;
    std::string error;
    EXPECT_FALSE(ReadReleaseManifest(c.text, manifest, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(ReleaseManifest, RefusesControlCharactersAndOversizedText) {
  ReleaseManifest manifest;
  std::string error;
  EXPECT_FALSE(ReadReleaseManifest(std::string("app = a\0b", 9), manifest, error));
  // A lone CR inside a value would read back as a different value.
  EXPECT_FALSE(ReadReleaseManifest("app = a\rb\r\n", manifest, error));
  EXPECT_NE(error.find("line 1: a control character"), std::string::npos) << error;
  EXPECT_FALSE(ReadReleaseManifest("app = a\ntitle = x\x1b[0m\n", manifest, error));
  EXPECT_TRUE(ReadReleaseManifest("app = a\t\r\n", manifest, error)) << error;
  EXPECT_EQ(manifest.App, "a");
  EXPECT_FALSE(
      ReadReleaseManifest("app = a\n" + std::string(kMaxManifestSize, '#'), manifest, error));
  EXPECT_NE(error.find("larger"), std::string::npos) << error;
}

TEST(ReleaseManifest, SafePaths) {
  for (const char* good : {"a", "files/base.bin", "setup/VantorSetup-5.5.exe", "a/b/c_d.e"}) {
    EXPECT_TRUE(IsSafeReleasePath(good)) << good;
  }
  for (const char* bad : {"", "/a", "a/", "a//b", "..", "a/../b", ".a", "a/.b", "a\\b", "a b",
                          "a?b", "a%2e", "a#b"}) {
    EXPECT_FALSE(IsSafeReleasePath(bad)) << bad;
  }
  EXPECT_FALSE(IsSafeReleasePath(std::string(241, 'a')));
}

}  // namespace
}  // namespace vantor::release
