#include "wizard/wizard_engine.h"

#include <gtest/gtest.h>

#include "core/notification.h"
#include "setup/items_file.h"
#include "setup/items_text.h"
#include "wizard/engine_fixture.h"
#include "wizard/install_aspects.h"

namespace vantor {
namespace {

class WizardEngineTest : public test_support::EngineTest {};

TEST_F(WizardEngineTest, AFreshEngineStartsATypicalAttempt) {
  auto engine = MakeEngine();
  EXPECT_TRUE(engine->TypicalMode);
  EXPECT_TRUE(engine->CancelAllowed);
  EXPECT_FALSE(engine->FinishReached);
  EXPECT_FALSE(engine->LaunchOnExit);
  EXPECT_EQ(engine->TitleFontColor, 0u);
  EXPECT_EQ(engine->TitleFontSize, 16);
  ASSERT_NE(engine->Install, nullptr);
  EXPECT_EQ(engine->Install->Items.Count(), 0);
  EXPECT_EQ(engine->Switches.Tokens().front(), Path("inst/Tessel.exe"));
}

TEST_F(WizardEngineTest, ARestartedProgramTakesOverModeAndLanguage) {
  struct Case {
    const char* arguments;
    bool restarted;
    bool typical;
    int32_t lg_id;
  } cases[] = {
      {"", false, true, 9},
      {"-mode:a -lg:1050", true, false, 1050},
      {"-mode:t", true, true, 9},
      {"-mode=a", true, false, 9},
      {"/MODE:a /LG=7", true, false, 7},
      // The mode value is compared exactly: only "t" is Typical.
      {"-mode:T -lg:7", true, false, 7},
      {"-mode: -lg:7", true, false, 7},
      {"-mode:a -lg:abc", true, false, 9},
      {"-mode:a -lg:12x", true, false, 9},
      {"-mode:a -lg:", true, false, 9},
      {"-mode:a -lg:99999999999", true, false, 9},
      {"-mode:a -lg:-1", true, false, -1},
      // Without "-mode:" nothing is taken over, not even the language.
      {"-lg:7", false, true, 9},
      {"-d:x -lg:1050", false, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    InstallLgID = 9;
    auto engine = MakeEngine(c.arguments);
    EXPECT_EQ(engine->IsRestarted(), c.restarted);
    engine->ParseCommandLine();
    EXPECT_EQ(engine->TypicalMode, c.typical);
    EXPECT_EQ(InstallLgID, c.lg_id);
  }
}

struct InitCounter {
  int count = 0;
  void OnInit(IXNotification&) { ++count; }
};

TEST_F(WizardEngineTest, ResetInstallStartsANewAttemptAndTellsTheObservers) {
  auto engine = MakeEngine();
  InitCounter counter;
  engine->Subscribe<TXInstallInitAspect>(&counter, &InitCounter::OnInit);

  engine->Install->DefaultFolderName = "x";
  engine->Install->Items.AddNew<TXUIFolderItem>();
  engine->ChosenNames = {"Vantor"};
  engine->CancelAllowed = false;
  engine->Subtitle = "s";
  engine->Title = "t";
  engine->Link = "https://127.0.0.1/";
  engine->LaunchOnExit = true;
  engine->FinishReached = true;
  engine->TypicalMode = false;
  InstallLgID = 1050;
  InstallFolder = GroupName = OldFolder = UpgradeFolder = UninstallFolder = "v";
  CreateDesktopShortcut = true;
  SelectedComponents.set(5);
  InstallState = {cdReinstall};

  engine->ResetInstall();
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(engine->Install->Items.Count(), 0);
  EXPECT_EQ(engine->Install->DefaultFolderName, "");
  EXPECT_TRUE(engine->ChosenNames.empty());
  EXPECT_TRUE(engine->CancelAllowed);
  EXPECT_EQ(engine->Subtitle + engine->Title + engine->Link, "");
  EXPECT_FALSE(engine->LaunchOnExit);
  EXPECT_FALSE(engine->FinishReached);
  EXPECT_FALSE(engine->TypicalMode) << "the mode is the user's choice, not the attempt's";
  EXPECT_EQ(InstallLgID, 1050);
  EXPECT_EQ(InstallFolder + GroupName + OldFolder + UpgradeFolder + UninstallFolder, "");
  EXPECT_FALSE(CreateDesktopShortcut);
  EXPECT_EQ(SelectedComponents, TXComponentSet().set(0));
  EXPECT_TRUE(InstallState.Empty());
  engine->RemoveObserver(&counter);
}

TEST_F(WizardEngineTest, ResponseValuesFollowTheInstallationLanguage) {
  const std::string document =
      "<title><en>Vantor Calendar</en><hr>Vantor Kalendar</hr></title>"
      "<subtitle><en>New#13#10version</en></subtitle>"
      "<link>https://127.0.0.1/x</link>"
      "<msg>Line one#13#10Line two</msg>"
      "<empty></empty><open>no end";
  struct Case {
    const char* key;
    int32_t lg_id;
    const char* value;
  } cases[] = {
      {"title", 9, "Vantor Calendar"},
      {"title", 7, "Vantor Calendar"},
      {"title", 1050, "Vantor Kalendar"},
      {"subtitle", 1050, "New\r\nversion"},
      {"link", 1050, "https://127.0.0.1/x"},
      {"msg", 9, "Line one\r\nLine two"},
      {"empty", 9, ""},
      {"open", 9, ""},
      {"missing", 9, ""},
      // Only the first occurrence counts.
      {"en", 9, "Vantor Calendar"},
  };
  auto engine = MakeEngine();
  for (const Case& c : cases) {
    InstallLgID = c.lg_id;
    EXPECT_EQ(engine->GetResponseValue(c.key, document), c.value) << c.key << " " << c.lg_id;
  }
  // The first "<title>" and the first "</title>" after it.
  InstallLgID = 9;
  EXPECT_EQ(engine->GetResponseValue("t", "</t><t>a</t><t>b</t>"), "a");
}

TEST_F(WizardEngineTest, PageFlowQuestionsReadTheScript) {
  struct Case {
    int apps;
    int components;
    const char* folder;
    const char* group;
    bool choice, has_folder, has_group;
  } cases[] = {
      {0, 0, "", "", false, false, false},
      {0, 2, "<pf>Vantor", "", false, true, false},
      {1, 0, "<pf>Vantor", "Vantor", false, true, true},
      {1, 1, "", "Vantor", true, false, true},
      {2, 0, "", "", true, false, false},
      {3, 4, "x", "y", true, true, true},
  };
  for (const Case& c : cases) {
    auto engine = MakeEngine();
    TXInstall& script = *engine->Install;
    for (int i = 0; i < c.apps; ++i) script.AppItems.Add();
    for (int i = 0; i < c.components; ++i) script.Items.AddNew<TXUIComponentItem>().Idx = i + 1;
    script.DefaultFolderName = c.folder;
    script.DefaultGroupName = c.group;
    script.SortItems();
    SCOPED_TRACE(testing::Message() << c.apps << " apps, " << c.components << " components");
    EXPECT_EQ(engine->HasComponentChoice(), c.choice);
    EXPECT_EQ(engine->HasDefaultFolder(), c.has_folder);
    EXPECT_EQ(engine->HasDefaultGroup(), c.has_group);
  }
}

TEST_F(WizardEngineTest, FinishActionsRunOnlyAfterTheFinishPage) {
  struct Case {
    bool finish_reached;
    bool launch;
    const char* link;
    const char* launch_path;
    std::vector<Started> started;
  } cases[] = {
      {false, true, "https://127.0.0.1/welcome", "<install>vantor.exe", {}},
      {true, false, "", "<install>vantor.exe", {}},
      {true,
       false,
       "https://127.0.0.1/welcome",
       "<install>vantor.exe",
       {{"https://127.0.0.1/welcome", "", "open"}}},
      {true, true, "", "\"<install>vantor.exe\"", {{"INSTALL/vantor.exe", "-first", "run"}}},
      {true,
       true,
       "https://127.0.0.1/w",
       "<install>vantor.exe",
       {{"https://127.0.0.1/w", "", "open"}, {"INSTALL/vantor.exe", "-first", "run"}}},
      {true, true, "", "", {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.finish_reached << c.launch << c.link << c.launch_path);
    started_.clear();
    InstallFolder = Folder("apps");
    for (Started& s : c.started) {
      if (s.file.rfind("INSTALL/", 0) == 0) s.file = InstallFolder + s.file.substr(8);
    }
    auto engine = MakeEngine();
    TXUIAppItem& app = engine->Install->AppItems.Add();
    app.Launch = c.launch_path;
    app.LaunchOperation = "run";
    app.LaunchParams = "-first";
    engine->FinishReached = c.finish_reached;
    engine->LaunchOnExit = c.launch;
    engine->Link = c.link;
    engine->RunFinishActions();
    EXPECT_EQ(started_, c.started);
  }
  // A script without applications has nothing to launch.
  started_.clear();
  auto engine = MakeEngine();
  engine->FinishReached = engine->LaunchOnExit = true;
  engine->RunFinishActions();
  EXPECT_TRUE(started_.empty());
}

}  // namespace
}  // namespace vantor
