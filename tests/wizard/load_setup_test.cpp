#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "setup/items_file.h"
#include "setup/items_search.h"
#include "setup/items_text.h"
#include "wizard/engine_fixture.h"

namespace vantor {
namespace {

class LoadSetupTest : public test_support::EngineTest {
 protected:
  static TXUIComponentItem& AddComponent(TXInstall& script, uint8_t idx, uint32_t lg_id,
                                         const std::string& title) {
    auto& item = script.Items.AddNew<TXUIComponentItem>();
    item.Idx = idx;
    item.LgID = lg_id;
    item.Title = title;
    return item;
  }
  static TXUIFolderItem& AddFolder(TXInstall& script, const std::string& name) {
    auto& item = script.Items.AddNew<TXUIFolderItem>();
    item.FolderName = name;
    return item;
  }
  // The items' identities in order: a component's title or a folder's name.
  static std::vector<std::string> ItemNames(const TXInstall& script) {
    std::vector<std::string> names;
    for (int i = 0; i < script.Items.Count(); ++i) {
      const TXUICustomItem& item = script.Items.Item(i);
      if (const auto* c = dynamic_cast<const TXUIComponentItem*>(&item)) names.push_back(c->Title);
      if (const auto* f = dynamic_cast<const TXUIFolderItem*>(&item))
        names.push_back(f->FolderName);
    }
    return names;
  }
  static TXComponentSet Set(std::initializer_list<int> members) {
    TXComponentSet set;
    for (int m : members) set.set(static_cast<size_t>(m));
    return set;
  }
  static std::unique_ptr<TMemoryStream> Garbage() {
    const std::string text = "this is no container";
    return std::make_unique<TMemoryStream>(std::vector<uint8_t>(text.begin(), text.end()));
  }
};

TEST_F(LoadSetupTest, TheFolderComesFromAnUpgradeOrTheScriptsExpandedDefault) {
  OldFolder = Folder("old");
  struct Case {
    std::string default_folder;
    std::string upgrade_folder;
    std::string install_folder;
  } cases[] = {
      {"<old>Vantor", "", Folder("old/Vantor")},
      {"<old>Vantor", Folder("upgrade"), Folder("upgrade")},
      {std::string("<old>Vantor") + platform::kPathDelimiter, "", Folder("old/Vantor")},
      // A script without a default folder leaves the folder unset rather
      // than pointing "<install>" at the root of the drive.
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.default_folder);
    TXInstall script;
    script.DefaultFolderName = c.default_folder;
    UpgradeFolder = c.upgrade_folder;
    InstallFolder = "before";
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->LoadSetup(*Saved(script)));
    EXPECT_EQ(InstallFolder, c.install_folder);
  }
}

TEST_F(LoadSetupTest, TheGroupAndDesktopChoiceComeOnlyWithADefaultGroup) {
  TXInstall grouped;
  grouped.DefaultGroupName = "Vantor <old>";
  grouped.optShowCreateDesktopShortcut = true;
  GroupName = "before";
  CreateDesktopShortcut = false;
  auto engine = MakeEngine();
  ASSERT_TRUE(engine->LoadSetup(*Saved(grouped)));
  EXPECT_EQ(GroupName, "Vantor <old>") << "kept unexpanded";
  EXPECT_TRUE(CreateDesktopShortcut);

  TXInstall ungrouped;
  ungrouped.optShowCreateDesktopShortcut = false;
  ASSERT_TRUE(engine->LoadSetup(*Saved(ungrouped)));
  EXPECT_EQ(GroupName, "Vantor <old>");
  EXPECT_TRUE(CreateDesktopShortcut);
}

TEST_F(LoadSetupTest, DefaultComponentsAreThoseForEveryLanguageOrTheInstallationLanguage) {
  TXInstall script;
  AddComponent(script, 1, 0, "all");
  AddComponent(script, 2, 7, "de");
  AddComponent(script, 3, 1050, "hr");
  AddComponent(script, 4, 0xFFFFFFFF, "odd");
  struct Case {
    int32_t lg_id;
    TXComponentSet selected;
  } cases[] = {
      {9, Set({0, 1})},
      {7, Set({0, 1, 2})},
      {1050, Set({0, 1, 3})},
      // A negative language matches only the components for every language.
      {-1, Set({0, 1})},
  };
  for (const Case& c : cases) {
    InstallLgID = c.lg_id;
    SelectedComponents = Set({9, 10});
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->LoadSetup(*Saved(script)));
    EXPECT_EQ(SelectedComponents, c.selected) << c.lg_id;
    EXPECT_EQ(engine->Install->ComponentItems.size(), 4u) << "sorted after loading";
  }
}

TEST_F(LoadSetupTest, AContainerThatIsNoScriptFailsTheLoad) {
  auto engine = MakeEngine();
  EXPECT_FALSE(engine->LoadSetup(*Garbage()));
  EXPECT_NE(GetErrorCode(), 0);
  ASSERT_NE(engine->Install, nullptr);

  TXInstall script;
  AddComponent(script, 1, 0, "one");
  auto full = Saved(script);
  std::vector<uint8_t> cut = full->Bytes();
  cut.resize(cut.size() / 2);
  TMemoryStream truncated(cut);
  EXPECT_FALSE(engine->LoadSetup(truncated));
}

TEST_F(LoadSetupTest, MergedContainersAppendTheirItemsInOrder) {
  TXInstall base;
  base.DefaultFolderName = "<old>Vantor";
  AddComponent(base, 1, 0, "A");
  AddFolder(base, "<install>data");
  TXInstall second;
  second.DefaultFolderName = "ignored";
  AddComponent(second, 2, 0, "B");
  AddFolder(second, "<install>more");
  TXInstall third;
  AddComponent(third, 3, 7, "C");

  InstallLgID = 7;
  auto engine = MakeEngine();
  ASSERT_TRUE(engine->LoadSetup(*Saved(base)));
  ASSERT_TRUE(engine->MergeData(*Saved(second)));
  ASSERT_TRUE(engine->MergeData(*Saved(third)));
  EXPECT_EQ(ItemNames(*engine->Install),
            (std::vector<std::string>{"A", "<install>data", "B", "<install>more", "C"}));
  EXPECT_EQ(engine->Install->DefaultFolderName, "<old>Vantor") << "the first script's settings";
  EXPECT_EQ(engine->Install->ComponentItems.size(), 3u);
  EXPECT_EQ(SelectedComponents, Set({0, 1, 2, 3}));

  // A container that does not load changes nothing.
  EXPECT_FALSE(engine->MergeData(*Garbage()));
  EXPECT_EQ(ItemNames(*engine->Install).size(), 5u);
  EXPECT_EQ(engine->Install->ComponentItems.size(), 3u);
}

// The platform fixture with its fixed version block rewritten.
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
    for (int b = 0; b < 4; ++b) image[offset + 4 * w + b] = static_cast<char>(words[w] >> (8 * b));
  }
  return image;
}

class InstalledVersionTest : public LoadSetupTest {
 protected:
  void Install(const std::string& relative, std::vector<char> bytes) {
    std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
    std::ofstream(Path(relative), std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
  }
  // A search script whose default folder is apps/Vantor, finding a copy of
  // vantor.exe in 5.0..6.0 there, as a container.
  std::unique_ptr<TMemoryStream> SearchScript(const std::string& launch = "<install>vantor.exe") {
    TXInstall script;
    script.DefaultFolderName = Path("apps/Vantor");
    script.DefaultGroupName = "Vantor";
    script.AppItems.Add().Launch = launch;
    auto& search = script.Items.AddNew<TXUIFolderSearchVersionItem>();
    search.Find = optfReinstall;
    search.FileName = "<install>vantor.exe";
    search.FromVersion = "5.0.0.0";
    search.ToVersion = "6.0.0.99999";
    AddComponent(script, 4, 0, "not selected by the search");
    return Saved(script);
  }
};

TEST_F(InstalledVersionTest, TheCopyFoundIsCurrentOnlyWithExactlyTheOfferedVersion) {
  Install("apps/Vantor/vantor.exe", VersionedImage(5, 10, 300, 40000));
  struct Case {
    const char* version;
    bool current;
  } cases[] = {
      {"5.10.300.40000", true},
      {"5.10.300.40001", false},
      {"5.10.300", false},
      {"6.0.0.0", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    SelectedComponents.set(7);
    GroupName = "before";
    auto engine = MakeEngine();
    auto stream = SearchScript();
    stream->Seek(0, SeekOrigin::kEnd);  // read from the start whatever the position
    EXPECT_EQ(engine->IsInstalledVersionCurrent(stream.get(), c.version), c.current);
    EXPECT_EQ(InstallFolder, Folder("apps/Vantor"));
    EXPECT_EQ(UpgradeFolder, Folder("apps/Vantor"));
    EXPECT_EQ(GroupName, "Vantor");
    EXPECT_EQ(SelectedComponents, Set({0}));
    EXPECT_EQ(engine->Install->Items.Count(), 0) << "the search script is not the setup script";
  }
}

TEST_F(InstalledVersionTest, NoStreamNoScriptNoCopyOrNoProgramIsNotCurrent) {
  Install("apps/Vantor/vantor.exe", VersionedImage(5, 10, 300, 40000));
  auto engine = MakeEngine();
  EXPECT_FALSE(engine->IsInstalledVersionCurrent(nullptr, "5.10.300.40000"));
  EXPECT_FALSE(engine->IsInstalledVersionCurrent(Garbage().get(), "5.10.300.40000"));

  // The launched program names the file compared: one without a version
  // resource never matches.
  Install("apps/Vantor/other.exe", {'M', 'Z'});
  EXPECT_FALSE(engine->IsInstalledVersionCurrent(SearchScript("<install>other.exe").get(),
                                                 "5.10.300.40000"));
  EXPECT_FALSE(engine->IsInstalledVersionCurrent(SearchScript("").get(), "5.10.300.40000"));

  // An installed copy outside the searched range is not found at all.
  Install("apps/Vantor/vantor.exe", VersionedImage(4, 0, 0, 0));
  UpgradeFolder = "stale";
  EXPECT_FALSE(engine->IsInstalledVersionCurrent(SearchScript().get(), "4.0.0.0"));
  EXPECT_EQ(UpgradeFolder, "");
}

}  // namespace
}  // namespace vantor
