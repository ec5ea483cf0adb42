// The page frames as models: what they fill from the engine and the script,
// how their controls answer the user, and what they store back.

#include <filesystem>
#include <fstream>

#include "pages_fixture.h"
#include "platform/system_folders.h"
#include "wizard/components_frame.h"
#include "wizard/finish_frame.h"
#include "wizard/folder_frame.h"
#include "wizard/icons_frame.h"
#include "wizard/start_frame.h"
#include "wizard/welcome_frame.h"

namespace vantor::test_support {
namespace {

// What the folder page adds to a folder that lacks one.
const std::string kDelimiter(1, platform::kPathDelimiter);

class FramesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    engine_ = MakeEngine();
    engine_->Title = "Vantor Calendar";
  }

  template <class Frame>
  std::unique_ptr<Frame> Make() {
    return TXCustomFrame::Create<Frame>(engine_.get());
  }
  static void Init(TXCustomInstallFrame& frame) {
    frame.ProcessInitPageDataNotification(*MakeNotification<TXDialogInitPageDataAspect>());
  }
  static void Store(TXCustomInstallFrame& frame) {
    frame.ProcessUpdatePageDataNotification(*MakeNotification<TXDialogUpdatePageDataAspect>());
  }

  // Calendar (1) with Help (3, every language) and Hilfe (4, German); Sync
  // (2, required, "Pro"/"Profi" after its title) with Core (5, English,
  // required) and Jezgra (6, Croatian).
  void ComponentsScript() {
    TXInstall& script = *engine_->Install;
    TXUIAppItem& calendar = script.AppItems.Add();
    calendar.Title = "Calendar";
    calendar.AppIdx = 1;
    TXUIAppItem& sync = script.AppItems.Add();
    sync.Title = "Sync";
    sync.AppIdx = 2;
    sync.optRequired = true;
    sync.TitleExtension.AddText("Edition", 9, "Pro");
    sync.TitleExtension.AddText("Edition", 7, "Profi");
    auto component = [&](const char* title, uint8_t app, uint8_t idx, uint32_t lg, bool required) {
      auto& item = script.Items.AddNew<TXUIComponentItem>();
      item.Title = title;
      item.AppIdx = app;
      item.Idx = idx;
      item.LgID = lg;
      item.Required = required;
    };
    component("Help", 1, 3, 0, false);
    component("Hilfe", 1, 4, 7, false);
    component("Core", 2, 5, 9, true);
    component("Jezgra", 2, 6, 1050, false);
    script.SortItems();
  }

  static std::vector<std::string> Captions(const TXControlModel& control) {
    std::vector<std::string> captions;
    for (const TXControlItem& item : control.Items)
      captions.push_back((item.Level == 1 ? "  " : "") + item.Caption +
                         (item.Required ? " [R]" : ""));
    return captions;
  }

  static std::vector<int> Selected() {
    std::vector<int> numbers;
    for (size_t i = 0; i < SelectedComponents.size(); ++i)
      if (SelectedComponents.test(i)) numbers.push_back(static_cast<int>(i));
    return numbers;
  }
};

TEST_F(FramesTest, ComponentsListsEachApplicationWithTheComponentsOfTheInstallLanguage) {
  struct Case {
    int32_t lg;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {9, {"Calendar", "  Help", "Sync Pro (required) [R]", "  Core [R]"}},
      {7, {"Calendar", "  Help", "  Hilfe", "Sync Profi (required) [R]"}},
      {1050, {"Calendar", "  Help", "Sync (required) [R]", "  Jezgra"}},
      // No language: neutral entries only.
      {-1, {"Calendar", "  Help", "Sync (required) [R]"}},
  };
  ComponentsScript();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lg);
    InstallLgID = c.lg;
    auto frame = Make<TXInstallComponentsFrm>();
    Init(*frame);
    const TXControlModel& list = frame->Control("ComponentsList");
    EXPECT_EQ(Captions(list), c.entries);
    for (const TXControlItem& item : list.Items) EXPECT_TRUE(item.Checked);
    EXPECT_EQ(frame->Control("MainTitle").Caption, CurrentLg().GetText(kTextComponentsTitle));
  }
}

TEST_F(FramesTest, ComponentsStoreTheCheckedGroupsAndTheirCheckedItems) {
  struct Case {
    const char* name;
    std::vector<int32_t> clicks;  // entries of the list (lg 9): Calendar, Help, Sync, Core
    std::vector<int> selected;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"as filled", {}, {0, 1, 2, 3, 5}, {"Calendar", "Help", "Sync", "Core"}},
      {"Calendar cleared, Help still checked", {0}, {0, 2, 5}, {"Sync", "Core"}},
      {"Help cleared", {1}, {0, 1, 2, 5}, {"Calendar", "Sync", "Core"}},
      {"required entries stay checked",
       {2, 3},
       {0, 1, 2, 3, 5},
       {"Calendar", "Help", "Sync", "Core"}},
      {"cleared and checked again", {0, 0}, {0, 1, 2, 3, 5}, {"Calendar", "Help", "Sync", "Core"}},
      {"outside the list", {-1, 4, 99}, {0, 1, 2, 3, 5}, {"Calendar", "Help", "Sync", "Core"}},
  };
  ComponentsScript();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto frame = Make<TXInstallComponentsFrm>();
    Init(*frame);
    engine_->ChosenNames = {"stale"};
    SelectedComponents.reset();
    SelectedComponents.set(200);
    for (int32_t click : c.clicks) frame->UserClick("ComponentsList", click);
    Store(*frame);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(engine_->ChosenNames, c.names);
  }
}

TEST_F(FramesTest, ChoiceFramesFillOncePerAttemptSoBackAndNextKeepEdits) {
  ComponentsScript();
  engine_->Install->DefaultFolderName = "/opt/vantor";
  auto components = Make<TXInstallComponentsFrm>();
  auto folder = Make<TXInstallFolderFrm>();
  Init(*components);
  Init(*folder);
  components->UserClick("ComponentsList", 0);
  folder->UserEdit("DestFolderEdit", "/typed");
  Init(*components);
  Init(*folder);
  EXPECT_FALSE(components->Control("ComponentsList").Items[0].Checked);
  EXPECT_EQ(folder->Control("DestFolderEdit").Caption, "/typed");
  // A new attempt with a new script fills them again.
  engine_->ResetInstall();
  EXPECT_TRUE(components->Control("ComponentsList").Items.empty());
  ComponentsScript();
  engine_->Install->DefaultFolderName = "/srv/vantor";
  Init(*components);
  Init(*folder);
  EXPECT_TRUE(components->Control("ComponentsList").Items[0].Checked);
  EXPECT_EQ(folder->Control("DestFolderEdit").Caption, "/srv/vantor");
}

TEST_F(FramesTest, FolderStartsAtTheDefaultOrUpgradeFolderWithItsLabel) {
  struct Case {
    const char* name;
    bool update, add_on;
    const char* upgrade;
    std::string edit;
    std::string label;
  };
  const std::string pf = ExpandMacros("<pf>");
  ASSERT_FALSE(pf.empty());
  const Case cases[] = {
      {"full installation", false, false, "", pf + "Vantor",
       "Setup will install Vantor Calendar in the following folder."},
      {"full installation over an older copy", false, false, "/old/vantor/", "/old/vantor/",
       "Setup will install Vantor Calendar in the following folder."},
      {"update without a copy found", true, false, "", "c:\\",
       "Please select the folder where Vantor 5 is installed."},
      {"update of a found copy", true, false, "/old/vantor/", "/old/vantor/",
       "Setup will update Vantor 5 in the following folder."},
      {"add-on without a copy found", false, true, "", "c:\\",
       "Please select the folder where Vantor 5 is installed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_->ResetInstall();
    engine_->Title = "Vantor Calendar";
    TXInstall& script = *engine_->Install;
    script.DefaultFolderName = "<pf>Vantor";
    script.UpdateTitle = "Vantor 5";
    script.optAppUpdate = c.update;
    script.optAppAddOn = c.add_on;
    UpgradeFolder = c.upgrade;
    auto frame = Make<TXInstallFolderFrm>();
    Init(*frame);
    EXPECT_EQ(frame->Control("DestFolderEdit").Caption, c.edit);
    EXPECT_EQ(frame->Control("FolderAppLabel").Caption, c.label);
    EXPECT_EQ(frame->Control("MainTitle").Caption, CurrentLg().GetText(kTextFolderTitle));
  }
}

TEST_F(FramesTest, FolderWithoutADefaultFolderStaysEmpty) {
  auto frame = Make<TXInstallFolderFrm>();
  Init(*frame);
  EXPECT_EQ(frame->Control("DestFolderEdit").Caption, "");
  EXPECT_FALSE(frame->Filled());
}

TEST_F(FramesTest, NearestSelectableFolderGoesUpToAnExistingAncestor) {
  const std::vector<std::string> existing = {"/", "/a", "/a/b", "c:\\", "c:\\Apps"};
  auto exists = [&](const std::string& path) {
    return std::find(existing.begin(), existing.end(), path) != existing.end();
  };
  struct Case {
    std::string path, nearest;
  };
  const Case cases[] = {
      {"/a/b", "/a/b"},
      {"/a/b/c/d", "/a/b"},
      {"/a/x/", "/a"},
      {"/z", "/"},
      {"c:\\Apps\\New\\", "c:\\Apps"},
      {"c:\\Other", "c:\\"},
      {"d:\\Other\\x", ""},
      {"relative", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestSelectableFolder(c.path, exists), c.nearest) << c.path;
}

TEST_F(FramesTest, FolderTreeFollowsTheEditOnFirstShowThenTheEditFollowsTheTree) {
  struct Case {
    const char* name;
    bool update;
    std::string chosen, edit;
  };
  const Case cases[] = {
      {"full installation", false, "/opt/Program Files",
       "/opt/Program Files" + kDelimiter + "Vantor"},
      {"full installation, a root", false, "/", "/Vantor"},
      {"update", true, "/opt/Program Files", "/opt/Program Files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_->ResetInstall();
    engine_->Install->DefaultFolderName = "/srv/apps/vantor/new";
    engine_->Install->DefaultFolderExt = "Vantor";
    engine_->Install->optAppUpdate = c.update;
    UpgradeFolder = c.update ? "/srv/apps/vantor/new" : "";
    auto frame = Make<TXInstallFolderFrm>();
    frame->CanSelectFolder = [](const std::string& path) { return path == "/srv/apps"; };
    Init(*frame);
    // A choice before the page shows is not the user's: the edit stays.
    frame->UserChooseFolder("DestFolderTree", "/elsewhere");
    EXPECT_EQ(frame->Control("DestFolderEdit").Caption, "/srv/apps/vantor/new");
    frame->Show();
    EXPECT_TRUE(frame->TreeConnected());
    EXPECT_EQ(frame->Control("DestFolderTree").Caption, "/srv/apps");
    EXPECT_EQ(frame->Control("DestFolderEdit").Caption, "/srv/apps/vantor/new");
    frame->UserChooseFolder("DestFolderTree", c.chosen);
    EXPECT_EQ(frame->Control("DestFolderEdit").Caption, c.edit);
    Store(*frame);
    EXPECT_EQ(InstallFolder, c.edit + kDelimiter);
  }
}

TEST_F(FramesTest, FolderStoresTheEditWithOneTrailingDelimiter) {
  const std::pair<std::string, std::string> cases[] = {
      {"/x/y", "/x/y" + kDelimiter}, {"/x/y/", "/x/y/"}, {"C:\\Apps\\", "C:\\Apps\\"}, {"", ""}};
  engine_->Install->DefaultFolderName = "/opt/vantor";
  auto frame = Make<TXInstallFolderFrm>();
  Init(*frame);
  for (const auto& [edit, stored] : cases) {
    frame->UserEdit("DestFolderEdit", edit);
    Store(*frame);
    EXPECT_EQ(InstallFolder, stored) << edit;
  }
}

TEST_F(FramesTest, IconsListTheStartMenuFoldersAndStoreTheGroupAndShortcut) {
  const std::string programs =
      platform::NativeSystemFolderSource().ShellFolder(platform::kShellFolderPrograms);
  ASSERT_FALSE(programs.empty());
  std::filesystem::create_directories(std::filesystem::path(programs) / "Zeta");
  std::filesystem::create_directories(std::filesystem::path(programs) / "Alpha");
  std::ofstream(std::filesystem::path(programs) / "notes.txt") << "not a folder";
  struct Case {
    bool offered;
    bool clear_box;
    bool shortcut;
  };
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered * 2 + c.clear_box);
    engine_->ResetInstall();
    engine_->Install->DefaultGroupName = "<pf>Vantor";
    engine_->Install->optShowCreateDesktopShortcut = c.offered;
    auto frame = Make<TXInstallIconsFrm>();
    Init(*frame);
    std::vector<std::string> names;
    for (const TXControlItem& item : frame->Control("ExistingFoldersList").Items)
      names.push_back(item.Caption);
    EXPECT_TRUE(std::find(names.begin(), names.end(), "notes.txt") == names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    auto alpha = std::find(names.begin(), names.end(), "Alpha");
    ASSERT_NE(alpha, names.end());
    ASSERT_NE(std::find(names.begin(), names.end(), "Zeta"), names.end());
    EXPECT_EQ(frame->Control("StartMenuFolderEdit").Caption, ExpandMacros("<pf>Vantor"));
    EXPECT_EQ(frame->Control("CreateShortcutChk").Visible, c.offered);
    EXPECT_EQ(frame->Control("CreateShortcutChk").Caption,
              CurrentLg().GetText(kTextCreateDesktopShortcut));
    frame->UserClick("ExistingFoldersList", static_cast<int32_t>(alpha - names.begin()));
    EXPECT_EQ(frame->Control("StartMenuFolderEdit").Caption, "Alpha");
    frame->UserEdit("StartMenuFolderEdit", "Alpha\\Tools");
    if (c.clear_box) frame->UserClick("CreateShortcutChk");
    Store(*frame);
    EXPECT_EQ(GroupName, "Alpha\\Tools");
    EXPECT_EQ(CreateDesktopShortcut, c.shortcut);
  }
}

TEST_F(FramesTest, StartSummarisesTheChoicesOnEveryEntry) {
  struct Case {
    const char* name;
    std::string folder, group;
    std::vector<std::string> chosen;
    bool offered, shortcut;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"everything",
       "/opt/vantor/",
       "Vantor",
       {"Calendar", "Help"},
       true,
       true,
       {"Destination folder:", "/opt/vantor/", " ", "Start Menu folder:", "Vantor", " ",
        "Applications and components:", "* Calendar", "* Help", " ", "Create a desktop shortcut"}},
      {"nothing chosen: the server's title",
       "",
       "",
       {},
       true,
       false,
       {"Applications and components:", "* Vantor Calendar", " "}},
      {"a shortcut the script does not offer",
       "/opt/vantor/",
       "",
       {"Calendar"},
       false,
       true,
       {"Destination folder:", "/opt/vantor/", " ", "Applications and components:", "* Calendar",
        " "}},
  };
  auto frame = Make<TXInstallStartFrm>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallFolder = c.folder;
    GroupName = c.group;
    engine_->ChosenNames = c.chosen;
    engine_->Install->optShowCreateDesktopShortcut = c.offered;
    CreateDesktopShortcut = c.shortcut;
    Init(*frame);
    std::vector<std::string> lines;
    for (const TXControlItem& item : frame->Control("SettingsRE").Items)
      lines.push_back((item.Level == 1 ? "* " : "") + item.Caption);
    EXPECT_EQ(lines, c.lines);
  }
  EXPECT_EQ(frame->Control("Label10").Caption, CurrentLg().GetText(kTextCurrentSettings) + ":");
}

TEST_F(FramesTest, LanguageChangeRecaptionsTheWindowAndKeepsTheMode) {
  window_ = std::make_unique<TXInstallMainFrm>();
  window_->AttachEngine(*engine_);
  window_->ModeBoxSelect(1);
  TXLocaleComboBox& box = window_->LocaleBox();
  int german = -1;
  for (size_t i = 0; i < box.Items().size(); ++i)
    if (box.Items()[i].LgID == 7) german = static_cast<int>(i);
  ASSERT_GE(german, 0);
  box.UserSelect(german);
  EXPECT_EQ(InstallLgID, 7);
  const TXControlModel& mode = window_->CommandPanel()["ModeBox"];
  EXPECT_EQ(mode.ItemIndex, 1);
  ASSERT_EQ(mode.Items.size(), 2u);
  EXPECT_EQ(mode.Items[0].Caption, "Standard");
  EXPECT_EQ(mode.Items[1].Caption, "Benutzerdefiniert");
  EXPECT_EQ(Button("NextBtn").Caption, CurrentLg().GetText(kTextWelcomeNext));
  EXPECT_EQ(Button("CancelBtn").Caption, "Beenden");
  EXPECT_EQ(window_->Caption(), "Install");
  EXPECT_FALSE(engine_->TypicalMode);
}

TEST_F(FramesTest, LanguageSwitchOnTheCommandLineSelectsWithoutChangingTheTexts) {
  engine_ = MakeEngine("-mode:t -lg:7");
  window_ = std::make_unique<TXInstallMainFrm>();
  window_->AttachEngine(*engine_);
  EXPECT_EQ(window_->LocaleBox().SelectedLgID(), 7u);
  EXPECT_EQ(InstallLgID, 7);
  EXPECT_EQ(window_->CommandPanel()["ModeBox"].Items[0].Caption, "Typical");
  EXPECT_EQ(CurrentLg().GetLgID(), 9u);
}

TEST_F(FramesTest, LanguagesAreFetchedOnTheFirstDropDownOnly) {
  window_ = std::make_unique<TXInstallMainFrm>();
  window_->AttachEngine(*engine_);
  int fetches = 0;
  window_->FetchLanguages = [&](TXInstallWizardEngine&) {
    ++fetches;
    throw std::runtime_error("no network");
  };
  window_->LocaleBox().DropDown();
  window_->LocaleBox().DropDown();
  EXPECT_EQ(fetches, 1);
}

TEST_F(FramesTest, ProductTitleFollowsTheLanguageOnTheTitledPages) {
  engine_->MainTitle = "Vantor Calendar";
  engine_->TitleFontSize = 16;
  auto welcome = Make<TXInstallWelcomeFrm>();
  auto installing = Make<TXInstallInstallingFrm>();
  auto finish = Make<TXInstallFinishFrm>();
  for (TXCustomFrame* frame :
       std::initializer_list<TXCustomFrame*>{welcome.get(), installing.get(), finish.get()}) {
    EXPECT_EQ(frame->Control("MainTitle").Caption, "Vantor Calendar");
    EXPECT_EQ(frame->Control("MainTitle").FontSize, 16);
  }
  engine_->MainTitle = "Vantor Kalender";
  NotifyLanguageListeners();
  for (TXCustomFrame* frame :
       std::initializer_list<TXCustomFrame*>{welcome.get(), installing.get(), finish.get()})
    EXPECT_EQ(frame->Control("MainTitle").Caption, "Vantor Kalender");
  EXPECT_EQ(finish->Control("FinishTitle").Caption, CurrentLg().GetText(kTextFinishTitle));
}

TEST_F(FramesTest, ControlsSitWhereTheLayoutPutsThem) {
  struct Case {
    const char* control;
    int32_t left, top, width, height;
  };
  auto check = [](const TXFrameModel& model, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.control);
      const TXControlModel& control = model[c.control];
      EXPECT_EQ(control.Left, c.left);
      EXPECT_EQ(control.Top, c.top);
      EXPECT_EQ(control.Width, c.width);
      EXPECT_EQ(control.Height, c.height);
    }
  };
  TXInstallMainFrm window;
  check(window.CommandPanel(), {{"ModeBox", 8, 6, 144, 21},
                                {"LocaleBox", 158, 6, 100, 21},
                                {"BackBtn", 369, 5, 78, 23},
                                {"NextBtn", 453, 5, 78, 23},
                                {"CancelBtn", 539, 5, 78, 23}});
  check(Make<TXInstallInstallingFrm>()->Model(), {{"LogoImage", 24, 165, 48, 48},
                                                  {"MainTitle", 86, 165, 220, 48},
                                                  {"MainSubTitle", 86, 220, 208, 113},
                                                  {"MainProgressBar", 340, 178, 240, 21},
                                                  {"WorkingTitle", 340, 220, 246, 80}});
  check(Make<TXInstallFolderFrm>()->Model(),
        {{"LogoImage", 12, 4, 48, 48}, {"MainTitle", 74, 4, 511, 48}});
  EXPECT_EQ(Make<TXInstallIconsFrm>()->Control("LogoImage").Caption, "logo");
  EXPECT_EQ(LogoImageName(144), std::string("logo_x2"));
}

}  // namespace
}  // namespace vantor::test_support
