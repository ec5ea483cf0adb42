#include "setup/installation_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/error_store.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "setup/action_fixture.h"
#include "setup/install_filer.h"
#include "setup/install_variables.h"
#include "setup/items_file.h"
#include "setup/items_registry.h"
#include "setup/items_search.h"
#include "setup/macro_providers.h"
#include "setup/macros.h"

namespace vantor {
namespace {

const std::string kEntryKey = std::string(kUninstallKey) + "\\";

// An item that throws from Execute, or fails with an error code of its own.
class FaultyItem : public TXUICustomItem {
 public:
  explicit FaultyItem(std::string target) : target_(std::move(target)) {}
  bool Execute(std::unique_ptr<TXUICustomItem>&) override {
    ++executed;
    throw std::runtime_error("faulty item");
  }
  std::string GetTarget() const override { return target_; }
  int executed = 0;

 private:
  std::string target_;
};

TEST(ItemPercentTest, HalvesGoToEvenAndNothingIsBelowOne) {
  struct Case {
    int i, n, percent;
  } cases[] = {{0, 4, 1},  {1, 4, 25}, {2, 4, 50},       {3, 4, 75},  {1, 8, 12},
               {3, 8, 38}, {5, 8, 62}, {7, 8, 88},       {1, 200, 1}, {3, 200, 2},
               {1, 3, 33}, {2, 3, 67}, {999, 1000, 100}, {0, 0, 1},   {1, 1000, 1}};
  for (const Case& c : cases) EXPECT_EQ(c.percent, ItemPercent(c.i, c.n)) << c.i << "/" << c.n;
}

class InstallationRunTest : public test_support::ActionTest {
 protected:
  struct Shown {
    std::string text;
    std::string caption;
    uint32_t icon;
    TXCommandFrameClass frame;
  };

  void SetUp() override {
    ActionTest::SetUp();
    ResetInstallVariables();
    AddMacroProvider(InstallPathsMacroProvider, nullptr);
    RunningApplicationWaits = {50, 1, 200};
    MessageDialog = [this](const std::string& text, const std::string& caption, uint32_t icon,
                           TXCommandFrameClass frame, int) {
      shown_.push_back({text, caption, icon, frame});
      if (on_dialog_) on_dialog_();
      if (dialog_answers_.empty()) return kResultOK;
      const int answer = dialog_answers_.front();
      dialog_answers_.pop_front();
      return answer;
    };
    platform::RegistryDeleteTree(platform::kRegCurrentUser, kUninstallKey);
  }
  void TearDown() override {
    RemoveMacroProvider(InstallPathsMacroProvider, nullptr);
    ResetInstallVariables();
    RunningApplicationWaits = {};
    platform::RegistryDeleteTree(platform::kRegCurrentUser, kUninstallKey);
    ActionTest::TearDown();
  }

  TXUIFolderItem& AddFolder(TXInstall& script, const std::string& folder) {
    auto& item = script.Items.AddNew<TXUIFolderItem>();
    item.FolderName = folder;
    item.SaveUndo = true;
    item.Section = isFolder;
    return item;
  }
  TXUIAppItem& AddEntry(TXInstall& script, const std::string& log) {
    TXUIAppItem& entry = script.AppItems.Add();
    entry.optSaveLog = true;
    entry.LogTitle = "Tool";
    entry.Title = "Tool";
    entry.Folder = "<install>";
    entry.UIExe = "<install>uninstall";
    entry.UILog = log;
    return entry;
  }
  bool Run(TXInstall& script) {
    percents_.clear();
    return RunInstallation(script, [this](TXUISection, int32_t percent, const std::string&) {
      percents_.push_back(percent);
    });
  }
  std::string Value(const std::string& key, const std::string& name) {
    platform::RegistryValue value;
    platform::RegistryRead(platform::kRegCurrentUser, kEntryKey + key, name, value);
    return value.data;
  }

  std::vector<Shown> shown_;
  std::function<void()> on_dialog_;
  std::vector<int> percents_;
};

TEST_F(InstallationRunTest, WithoutLoggedEntriesItemsRunWithTheirPercentagesAndNoRecord) {
  TXInstall script;
  TXUIAppItem& entry = AddEntry(script, Path("app.log"));
  entry.optSaveLog = false;
  AddFolder(script, Path("a"));
  AddFolder(script, Path("b")).Condition = TXUIConditions{};  // never runs
  AddFolder(script, Path("c"));
  AddFolder(script, Path("d"));
  const unsigned notified = platform::AssociationNotificationCount();
  EXPECT_TRUE(Run(script));
  EXPECT_EQ((std::vector<int>{1, 50, 75}), percents_);
  EXPECT_TRUE(platform::FolderExists(Path("a")));
  EXPECT_FALSE(platform::FolderExists(Path("b")));
  EXPECT_TRUE(platform::FolderExists(Path("d")));
  EXPECT_FALSE(platform::PathExists(Path("app.log")));
  EXPECT_FALSE(platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey + "Tool"));
  EXPECT_GT(platform::AssociationNotificationCount(), notified);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(SelectedComponents.test(0));
}

TEST_F(InstallationRunTest, FailuresFollowTheItemsErrorOptions) {
  std::ofstream(Path("blocker")) << "a file where a folder should go";
  const std::string bad_folder = Path("blocker/sub");
  struct Case {
    const char* name;
    TXUIErrorOptions options;
    bool throws;
    bool result;
    size_t dialogs;
    bool later_ran;
    bool record_written;
  } cases[] = {
      {"abort", eoAbort, false, false, 1, false, false},
      {"show", eoShow, false, true, 1, true, true},
      {"ignore", eoIgnore, false, true, 0, true, true},
      {"exception ignored", eoIgnore, true, true, 0, true, true},
      {"exception shown", eoShow, true, true, 1, true, true},
      {"exception aborts", eoAbort, true, false, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    std::filesystem::remove_all(Path("later"));
    std::filesystem::remove(Path("app.log"));
    TXInstall script;
    AddEntry(script, Path("app.log"));
    TXUIFolderItem& temp = AddFolder(script, Path("temp"));
    temp.Section = isTemp;
    TXUICustomItem* failing = nullptr;
    if (c.throws) {
      failing = static_cast<TXUICustomItem*>(
          script.Items.Add(std::make_unique<FaultyItem>("the faulty target")));
    } else {
      failing = &AddFolder(script, bad_folder);
    }
    failing->ErrorOptions = c.options;
    AddFolder(script, Path("later"));
    EXPECT_EQ(c.result, Run(script));
    ASSERT_EQ(c.dialogs, shown_.size());
    if (c.dialogs) {
      const TXLg& lg = CurrentLg();
      const std::string expected =
          c.throws ? lg.FormatText(kTextItemError, {std::string("the faulty target")})
                   : lg.FormatText(kTextFolderError, {bad_folder});
      const std::string abort_line = "\r\n" + lg.GetText(kTextInstallAborted);
      EXPECT_EQ(c.options == eoAbort ? expected + abort_line : expected, shown_[0].text);
      EXPECT_EQ(kIconError, shown_[0].icon);
      EXPECT_EQ(TXCommandFrameClass::TXCmdOK, shown_[0].frame);
      EXPECT_EQ(lg.GetText(kTextErrorCaption), shown_[0].caption);
    }
    EXPECT_EQ(c.later_ran, platform::FolderExists(Path("later")));
    EXPECT_EQ(c.record_written, platform::FileExists(Path("app.log")));
    // The temporary folder is taken away again, after an abort too.
    EXPECT_FALSE(platform::FolderExists(Path("temp")));
    if (c.record_written) {
      TXUndo record;
      ASSERT_TRUE(LoadUndoFile(Path("app.log"), record));
      for (int i = 0; i < record.Items.Count(); ++i) {
        auto* removal = record.Items.As<TXUIDelFolderItem>(i);
        EXPECT_TRUE(!removal || removal->FolderName != bad_folder) << "undo of a failed item";
        EXPECT_NE("the faulty target", record.Items.Item(i).GetTarget());
      }
    }
  }
}

TEST_F(InstallationRunTest, RecordsCollectUndoItemsAndTheEntryIsReusedOrNumbered) {
  InstallFolder = Path("app/");
  TXInstall script;
  AddEntry(script, "<install>app.log");
  AddFolder(script, "<install>");
  auto& text = script.Items.AddNew<TXUITextFileItem>();
  text.FileName = "<install>readme.txt";
  text.FileText = "hello";
  text.SaveUndo = true;
  text.Section = isFile;
  auto& marked = script.Items.AddNew<TXUIDelFileItem>();
  marked.FileName = "<install>created-later.dat";
  marked.IsUndo = true;
  marked.Section = isFile;
  AddFolder(script, "<install>unrecorded").LogIdx = 1;  // beyond the one record

  TXInstall copy;
  copy.CopyFrom(script);
  ASSERT_TRUE(Run(script));
  ASSERT_TRUE(platform::FileExists(Path("app/readme.txt")));
  ASSERT_TRUE(platform::FolderExists(Path("app/unrecorded")));
  EXPECT_EQ("\"" + Path("app/uninstall") + "\" /file:\"" + Path("app/app.log") + "\"",
            Value("Tool", "UninstallString"));
  EXPECT_EQ("Tool", Value("Tool", "DisplayName"));
  TXUndo first;
  ASSERT_TRUE(LoadUndoFile(Path("app/app.log"), first));
  ASSERT_EQ(1, first.AppItems.Count());
  EXPECT_EQ(Path("app/app.log"), first.AppItems.Item(0).UILog);
  bool marked_copy = false;
  for (int i = 0; i < first.Items.Count(); ++i) {
    if (auto* del = first.Items.As<TXUIDelFileItem>(i)) {
      marked_copy |= del->FileName == Path("app/created-later.dat");
    }
    if (auto* folder = first.Items.As<TXUIDelFolderItem>(i)) {
      EXPECT_NE(Path("app/unrecorded"), folder->FolderName) << "LogIdx beyond the records";
    }
  }
  EXPECT_TRUE(marked_copy) << "IsUndo item copied with its paths expanded";
  EXPECT_FALSE(platform::PathExists(Path("app/created-later.dat")));

  // The same folder again: the entry and the record keep their size.
  TXInstall again;
  again.CopyFrom(copy);
  ASSERT_TRUE(Run(again));
  TXUndo second;
  ASSERT_TRUE(LoadUndoFile(Path("app/app.log"), second));
  EXPECT_EQ(first.Items.Count(), second.Items.Count());
  EXPECT_FALSE(platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey + "Tool_i1"));

  // Another folder: a second entry next to the first.
  InstallFolder = Path("other/");
  TXInstall elsewhere;
  elsewhere.CopyFrom(copy);
  ASSERT_TRUE(Run(elsewhere));
  EXPECT_EQ("\"" + Path("other/uninstall") + "\" /file:\"" + Path("other/app.log") + "\"",
            Value("Tool_i1", "UninstallString"));
  EXPECT_NE("", Value("Tool", "UninstallString"));

  // Reversing the first record removes what its installation made.
  TXUndo record;
  ASSERT_TRUE(LoadUndoFile(Path("app/app.log"), record));
  UndoItems(record, nullptr);
  EXPECT_FALSE(platform::PathExists(Path("app/readme.txt")));
  EXPECT_FALSE(platform::PathExists(Path("app/app.log")));
  EXPECT_FALSE(platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey + "Tool"));
  EXPECT_TRUE(platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey + "Tool_i1"));
  EXPECT_TRUE(platform::FileExists(Path("other/app.log")));
}

TEST_F(InstallationRunTest, ReinstallIsDetectedInTheInstallationFolder) {
  InstallFolder = Path("app/");
  std::filesystem::create_directories(Path("app"));
  std::ofstream(Path("app/marker.txt")) << "installed";
  TXInstall script;
  auto& search = script.Items.AddNew<TXUIFolderSearchVersionItem>();
  search.Find = optfReinstall;
  search.FileName = "anywhere/marker.txt";
  search.FromVersion = "0.0.0.0";
  search.ToVersion = "1.0.0.0";
  AddFolder(script, "<install>reinstalled").Condition = TXUIConditions{cdReinstall};
  AddFolder(script, "<install>fresh").Condition = TXUIConditions{cdNotReinstall};
  AddFolder(script, "<install>old").Condition = TXUIConditions{cdOld};
  OldFolder = Path("previous/");
  ASSERT_TRUE(Run(script));
  EXPECT_TRUE(InstallState.Contains(cdReinstall));
  EXPECT_TRUE(InstallState.Contains(cdOld));
  EXPECT_TRUE(platform::FolderExists(Path("app/reinstalled")));
  EXPECT_FALSE(platform::FolderExists(Path("app/fresh")));
  EXPECT_TRUE(platform::FolderExists(Path("app/old")));
}

TEST_F(InstallationRunTest, RunningApplicationCancelChangesNothingAndOkChecksAgain) {
  const std::string mutex =
      "VantorRunTest" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  auto held = std::make_unique<platform::NamedMutex>(mutex);
  ASSERT_TRUE(held->Held());
  ASSERT_TRUE(platform::NamedMutexExists(mutex));

  InstallFolder = Path("app/");
  TXInstall script;
  TXUIAppItem& entry = AddEntry(script, "<install>app.log");
  entry.Mutex = "\r\nNoSuchMutex\r\n" + mutex;
  entry.MutexTitle = "Tool";
  entry.WndTitle = "Tool window";
  AddFolder(script, "<install>");
  TXInstall copy;
  copy.CopyFrom(script);

  dialog_answers_ = {kResultOK, kResultCancel};
  EXPECT_FALSE(Run(script));
  ASSERT_EQ(2u, shown_.size());
  EXPECT_EQ(CurrentLg().FormatText(kTextAppRunning, {std::string("Tool"), std::string("Tool")}),
            shown_[0].text);
  EXPECT_EQ(kIconWarning, shown_[0].icon);
  EXPECT_EQ(TXCommandFrameClass::TXCmdOKCancel, shown_[0].frame);
  EXPECT_EQ(CurrentLg().GetText(kTextAppRunningCaption), shown_[0].caption);
  EXPECT_EQ((std::vector<int>{1}), percents_) << "the closing request";
  EXPECT_FALSE(platform::PathExists(Path("app")));
  EXPECT_FALSE(platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey + "Tool"));

  // The user closes the application and presses OK: the run goes on.
  shown_.clear();
  on_dialog_ = [&] { held.reset(); };
  TXInstall again;
  again.CopyFrom(copy);
  EXPECT_TRUE(Run(again));
  EXPECT_EQ(1u, shown_.size());
  EXPECT_TRUE(platform::FileExists(Path("app/app.log")));
  on_dialog_ = nullptr;
}

}  // namespace
}  // namespace vantor
