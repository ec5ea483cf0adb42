#include "setup/version_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system_folders.h"
#include "setup/action_fixture.h"
#include "setup/install_variables.h"
#include "setup/macro_providers.h"
#include "setup/macros.h"

namespace vantor {
namespace {

TEST(VersionMatchesTest, BuildIsComparedFirstAndOptcBuildAddsItsOwnRange) {
  struct Case {
    const char* v;
    const char* from;
    const char* to;
    TXUISearchCheckOptions options;
    bool matches;
  } cases[] = {
      {"1.5.0.150", "1.0.0.100", "2.0.0.200", optcBuild, true},
      {"1.5.0.250", "1.0.0.100", "2.0.0.200", optcBuild, false},
      {"1.5.0.250", "1.0.0.100", "2.0.0.200", optcVersion, false},
      {"1.5.0.150", "1.0.0.100", "2.0.0.200", optcVersion, true},
      // Build leads: 3.0.0.150 ranks below 2.0.0.200, so it is in range.
      {"3.0.0.150", "1.0.0.100", "2.0.0.200", optcVersion, true},
      {"0.0.0.0", "0.0.0.0", "9.9.9.9", optcVersion, true},
      {"0.0.0.0", "1.0.0.0", "9.9.9.9", optcVersion, false},
      {"2.0.0.200", "1.0.0.100", "2.0.0.200", optcBuild, true},
      {"1.0.0.100", "1.0.0.100", "2.0.0.200", optcBuild, true},
      // Build equal to From's, so Major decides: 0 is below 1.
      {"0.5.0.100", "1.0.0.100", "2.0.0.200", optcVersion, false},
      // Empty texts are 0.0.0.0: the range holds that version alone.
      {"", "", "", optcVersion, true},
      {"0.0.0.1", "", "", optcBuild, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.matches, VersionMatches(ParseVersionNumber(c.v), c.from, c.to, c.options))
        << c.v << " in " << c.from << ".." << c.to << " options " << c.options;
  }
}

TEST(PathFromRegistryValueTest, FirstRuleThatAppliesWins) {
  struct Case {
    const char* value;
    const char* path;
  } cases[] = {
      {"\"C:\\P\\uninst.exe\" -f\"C:\\R\\a.log\"", "C:\\R\\a.log"},
      {"\"C:\\P\\uninst.exe\" /file:\"C:\\R\\b.log\"", "C:\\R\\b.log"},
      {"-f\"first\" /file:\"second\"", "first"},
      {"C:\\P\\u.exe \"/UNINST=C:\\R\\c.log\"", "C:\\R\\c.log"},
      {"C:\\P\\u.exe \"C:\\R\\d.log\"", "C:\\R\\d.log"},
      {"\"C:\\P\\only.exe\"", "C:\\P\\only.exe"},
      {"C:\\P\\plain.exe", "C:\\P\\plain.exe"},
      {"\"unclosed", "unclosed"},
      {"", ""},
      // Markers are case-sensitive: /FILE: is not /file:, so the first
      // quotes decide.
      {"\"C:\\P\\u.exe\" /FILE:\"C:\\R\\e.log\"", "C:\\P\\u.exe"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.path, PathFromRegistryValue(c.value)) << c.value;
}

// A PE image with the given file version: the platform fixture with its fixed
// version block rewritten.
std::vector<char> VersionedImage(uint32_t major, uint32_t minor, uint32_t release, uint32_t build) {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/tests/platform/data/version32.exe",
                   std::ios::binary);
  std::vector<char> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const char signature[] = {'\xBD', '\x04', '\xEF', '\xFE'};
  auto at = std::search(image.begin(), image.end(), signature, signature + 4);
  EXPECT_NE(image.end(), at);
  if (at == image.end()) return image;
  const size_t offset = static_cast<size_t>(at - image.begin()) + 8;
  const uint32_t words[] = {(major << 16) | minor, (release << 16) | build};
  for (int w = 0; w < 2; ++w) {
    for (int b = 0; b < 4; ++b) {
      image[offset + 4 * w + b] = static_cast<char>(words[w] >> (8 * b));
    }
  }
  return image;
}

class VersionSearchTest : public test_support::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ResetInstallVariables();
    AddMacroProvider(InstallPathsMacroProvider, nullptr);
  }
  void TearDown() override {
    RemoveMacroProvider(InstallPathsMacroProvider, nullptr);
    ResetInstallVariables();
    ActionTest::TearDown();
  }
  std::string Installed(const std::string& relative, std::vector<char> bytes) {
    const std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
  }
  template <class T>
  T& AddSearch(TXInstall& script, TXUISearchOptions find, std::string file) {
    T& item = script.Items.AddNew<T>();
    item.Find = find;
    item.FileName = std::move(file);
    item.FromVersion = "1.0.0.0";
    item.ToVersion = "2.0.0.0";
    return item;
  }
};

TEST_F(VersionSearchTest, FirstMatchOfEachKindWinsAndLaterItemsAreNotEvaluated) {
  Installed("a/app.exe", VersionedImage(1, 5, 0, 0));
  Installed("b/app.exe", VersionedImage(1, 6, 0, 0));
  Installed("old/app.exe", VersionedImage(1, 1, 0, 0));
  InstallFolder = Path("b/");
  TXInstall script;
  AddSearch<TXUIFolderSearchVersionItem>(script, optfReinstall, Path("missing/app.exe"));
  AddSearch<TXUIFolderSearchVersionItem>(script, optfReinstall, Path("a/app.exe"));
  auto& second = AddSearch<TXUIFolderSearchVersionItem>(script, optfReinstall, "<install>app.exe");
  const std::string up_to_old =
      std::string("..") + platform::kPathDelimiter + "old" + platform::kPathDelimiter;
  auto& old =
      AddSearch<TXUIFolderSearchVersionItem>(script, optfOld, "<install>" + up_to_old + "app.exe");
  SearchInstalled(script);
  EXPECT_EQ(Path("a/"), UpgradeFolder);
  EXPECT_EQ("<install>app.exe", second.FileName) << "evaluated after a match";
  EXPECT_EQ(InstallFolder + up_to_old, OldFolder);
  EXPECT_EQ(InstallFolder + up_to_old + "app.exe", old.FileName);

  // A new search starts from nothing.
  InstallFolder = Path("none/");
  TXInstall nothing;
  AddSearch<TXUIFolderSearchVersionItem>(nothing, optfOld, "<install>app.exe");
  SearchInstalled(nothing);
  EXPECT_EQ("", OldFolder);
  EXPECT_EQ("", UpgradeFolder);
}

TEST_F(VersionSearchTest, RegistryItemsTakeTheFolderOfTheRecordPathFromTheUserBranch) {
  Installed("prog/app.exe", VersionedImage(1, 5, 0, 0));
  Installed("records/app.exe", VersionedImage(1, 5, 0, 0));
  const std::string key = "Software\\VantorSearch";
  ASSERT_TRUE(platform::RegistryCreateKey(platform::kRegCurrentUser, key));
  ASSERT_TRUE(platform::RegistryWrite(
      platform::kRegCurrentUser, key, "Uninst",
      platform::RegistryValue::String("\"" + Path("prog/uninst.exe") + "\" /file:\"" +
                                      Path("records/app.log") + "\"")));
  TXInstall script;
  auto& missing = AddSearch<TXUIRegSearchVersionItem>(script, optfReinstall, "app.exe");
  missing.RootID = kHkeyCurrentUser;
  missing.KeyName = key;
  missing.ValueName = "NoSuchValue";
  auto& found = AddSearch<TXUIRegSearchVersionItem>(script, optfReinstall, "app.exe");
  found.RootID = kHkeyLocalMachine;
  found.KeyName = key;
  found.ValueName = "Uninst";
  SearchInstalled(script);
  EXPECT_EQ(Path("records/"), UpgradeFolder);
  EXPECT_EQ(kHkeyLocalMachine, found.RootID) << "the item itself is not changed";
  platform::RegistryDeleteTree(platform::kRegCurrentUser, key);
}

TEST_F(VersionSearchTest, FindInstalledLooksOnlyInTheGivenFolder) {
  Installed("here/app.exe", VersionedImage(1, 5, 0, 0));
  Installed("here/plain.txt", {'x'});
  Installed("elsewhere/app.exe", VersionedImage(1, 5, 0, 0));
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    TXUISearchOptions find;
    const char* folder;
    bool found;
  } cases[] = {
      {"elsewhere/app.exe", "1.0.0.0", "2.0.0.0", optfReinstall, "here", true},
      {"elsewhere/app.exe", "1.0.0.0", "2.0.0.0", optfReinstall, "here/", true},
      {"here/app.exe", "1.0.0.0", "2.0.0.0", optfReinstall, "nowhere", false},
      {"here/app.exe", "1.6.0.0", "2.0.0.0", optfReinstall, "here", false},
      {"here/app.exe", "1.0.0.0", "2.0.0.0", optfOld, "here", false},
      // Without a version resource the version is 0.0.0.0.
      {"x/plain.txt", "0.0.0.0", "1.0.0.0", optfReinstall, "here", true},
      {"x/plain.txt", "0.0.0.1", "1.0.0.0", optfReinstall, "here", false},
  };
  for (const Case& c : cases) {
    TXInstall script;
    auto& item = AddSearch<TXUIFolderSearchVersionItem>(script, optfReinstall, Path(c.file));
    item.FromVersion = c.from;
    item.ToVersion = c.to;
    EXPECT_EQ(c.found, FindInstalled(script, Path(c.folder), c.find))
        << c.file << " in " << c.folder;
  }
  TXInstall empty;
  EXPECT_FALSE(FindInstalled(empty, Path("here"), optfReinstall));
  // No folder chosen yet: a bare name must not be looked for in the current
  // folder of the process.
  std::filesystem::current_path(Path("here"));
  TXInstall bare;
  AddSearch<TXUIFolderSearchVersionItem>(bare, optfReinstall, "app.exe");
  EXPECT_FALSE(FindInstalled(bare, "", optfReinstall));
  std::filesystem::current_path(std::filesystem::temp_directory_path());
}

}  // namespace
}  // namespace vantor
