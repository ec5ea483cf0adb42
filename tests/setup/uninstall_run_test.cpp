#include "setup/uninstall_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <utility>

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/system_folders.h"
#include "setup/action_fixture.h"
#include "setup/install_filer.h"
#include "setup/install_variables.h"
#include "setup/installation_run.h"
#include "setup/items_file.h"
#include "setup/items_registry.h"
#include "setup/macro_providers.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
const std::string kEntryKey = std::string(kUninstallKey) + "\\Tool";
const std::string kValueKey = "Software\\VantorUninstallTest";

class UninstallRunTest : public test_support::ActionTest {
 protected:
  struct Shown {
    std::string text;
    uint32_t icon;
    TXCommandFrameClass frame;
  };

  void SetUp() override {
    ActionTest::SetUp();
    ResetInstallVariables();
    AddMacroProvider(InstallPathsMacroProvider, nullptr);
    RunningApplicationWaits = {50, 1, 200};
    MessageDialog = [this](const std::string& text, const std::string&, uint32_t icon,
                           TXCommandFrameClass frame, int) {
      shown_.push_back({text, icon, frame});
      if (dialog_answers_.empty()) {
        ADD_FAILURE() << "an unexpected dialog: " << text;
        return kResultCancel;
      }
      const int answer = dialog_answers_.front();
      dialog_answers_.pop_front();
      return answer;
    };
    platform::RegistryDeleteTree(platform::kRegCurrentUser, kUninstallKey);
    platform::RegistryDeleteTree(platform::kRegCurrentUser, kValueKey);
    // What every machine has: the list of installed programs and the
    // standard folders.
    platform::RegistryCreateKey(platform::kRegCurrentUser, kUninstallKey);
    // The machine's standard folders exist before anything is installed.
    platform::ComputeSystemFolders(platform::NativeSystemFolderSource());
    InstallFolder = Path("app") + platform::kPathDelimiter;
    log_ = Path("app/tool.log");
  }
  void TearDown() override {
    RemoveMacroProvider(InstallPathsMacroProvider, nullptr);
    ResetInstallVariables();
    RunningApplicationWaits = {};
    platform::RegistryDeleteTree(platform::kRegCurrentUser, kUninstallKey);
    platform::RegistryDeleteTree(platform::kRegCurrentUser, kValueKey);
    ActionTest::TearDown();
  }

  // Installs a folder, a text file and a registry value with a record and an
  // uninstall entry, the way the installation run does for a product.
  void Install(const std::string& mutex = {}, bool restart = false,
               const std::string& text_file = "readme.txt") {
    TXInstall script;
    script.optRestart = restart;
    TXUIAppItem& entry = script.AppItems.Add();
    entry.optSaveLog = true;
    entry.optCleanFolders = true;
    entry.LogTitle = "Tool";
    entry.Title = "Tool";
    entry.Folder = "<install>";
    entry.Mutex = mutex;
    entry.MutexTitle = "Tool";
    entry.UIExe = "<install>uninstall.exe";
    entry.UILog = "<install>tool.log";
    entry.CleanFolders.SetText("<install>settings\n");
    auto& folder = script.Items.AddNew<TXUIFolderItem>();
    folder.FolderName = "<install>";
    folder.SaveUndo = true;
    folder.Section = isFolder;
    auto& text = script.Items.AddNew<TXUITextFileItem>();
    text.FileName = "<install>" + text_file;
    text.FileText = "hello";
    text.SaveUndo = true;
    text.Section = isFile;
    auto& key = script.Items.AddNew<TXUIRegKeyItem>();
    key.RootID = kHkeyCurrentUser;
    key.KeyName = kValueKey;
    key.SaveUndo = true;
    key.Section = isReg;
    auto& value = script.Items.AddNew<TXUIRegValItem>();
    value.RootID = kHkeyCurrentUser;
    value.KeyName = kValueKey;
    value.ValueName = "Path";
    value.Value = "<install>";
    value.ValueType = optrString;
    value.SaveUndo = true;
    value.Section = isReg;
    ASSERT_EQ(RunOutcome::kInstalled, RunInstallationOutcome(script, nullptr));
    ASSERT_TRUE(platform::FileExists(log_));
    ASSERT_TRUE(platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey));
    // What the program wrote while it ran: only the named clean folder may take it along.
    test_support::TempMachineRoot::WriteFile(Path("app/settings/user.cfg"), "window=1");
  }

  // Every file below the machine root with its content, and the registry
  // keys the installation touches.
  std::map<std::string, std::string> State() const {
    std::map<std::string, std::string> state;
    for (const auto& e : fs::recursive_directory_iterator(root_.Path())) {
      const std::string name = e.path().string();
      // Where the posix backend keeps its named mutexes: not the machine's state.
      if (name.find("mutexes") != std::string::npos) continue;
      state[name] = e.is_regular_file() ? std::to_string(std::hash<std::string>{}(
                                              test_support::TempMachineRoot::ReadFile(name)))
                                        : "<dir>";
    }
    state["entry"] = platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey) ? "1" : "0";
    state["value"] = platform::RegistryKeyExists(platform::kRegCurrentUser, kValueKey) ? "1" : "0";
    return state;
  }

  UninstallReport Uninstall(bool silent, std::function<bool()> restart = nullptr) {
    UninstallSteps steps;
    steps.before_changes = [this](const TXUndo& record) {
      ++before_changes_;
      readme_at_hook_ = platform::FileExists(Path("app/readme.txt"));
      EXPECT_GT(record.Items.Count(), 0);
    };
    steps.silent = silent;
    steps.select_language = [this](uint32_t lg_id) { selected_lg_ = lg_id; };
    steps.restart = std::move(restart);
    return UninstallRecord(log_, steps);
  }

  std::string log_;
  std::vector<Shown> shown_;
  int64_t selected_lg_ = -1;
  int before_changes_ = 0;
  bool readme_at_hook_ = false;
};

TEST_F(UninstallRunTest, ConfirmedOrSilentUninstallLeavesTheMachineAsBeforeTheInstall) {
  struct Case {
    bool silent;
    std::deque<int> answers;
    size_t dialogs;
  } cases[] = {{false, {kResultYes, kResultOK}, 2}, {true, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silent ? "silent" : "confirmed");
    const auto before = State();
    InstallLgID = 7;
    Install();
    shown_.clear();
    dialog_answers_ = c.answers;
    const UninstallReport report = Uninstall(c.silent);
    EXPECT_EQ(UninstallOutcome::kUninstalled, report.outcome);
    EXPECT_EQ("Tool", report.title);
    EXPECT_GT(report.items, 0);
    EXPECT_EQ(report.items, report.undone);
    EXPECT_FALSE(report.restart_needed);
    EXPECT_EQ(7, selected_lg_) << "the record's language";
    EXPECT_EQ(1, std::exchange(before_changes_, 0));
    EXPECT_TRUE(readme_at_hook_) << "called before the first change";
    EXPECT_EQ(before, State());
    ASSERT_EQ(c.dialogs, shown_.size());
    if (!c.silent) {
      EXPECT_EQ(CurrentLg().FormatText(kTextConfirmUninstall, {std::string("Tool")}),
                shown_[0].text);
      EXPECT_EQ(TXCommandFrameClass::TXCmdYesNo, shown_[0].frame);
      EXPECT_EQ(CurrentLg().FormatText(kTextUninstallDone, {std::string("Tool")}), shown_[1].text);
    }
  }
}

TEST_F(UninstallRunTest, AnUpgradedRecordRemovesTheFilesOfBothVersionsAndTheirFolder) {
  const auto before = State();
  Install({}, false, "old.txt");
  Install({}, false, "new.txt");
  ASSERT_TRUE(platform::FileExists(Path("app/old.txt")));
  TXUndo merged;
  ASSERT_TRUE(LoadUndoFile(log_, merged));
  // The older version's deletion comes first, so a single reversal would
  // reach it only after the folder holding it.
  const auto* first = merged.Items.As<TXUIDelFileItem>(0);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(Path("app/old.txt"), first->FileName);
  const UninstallReport report = Uninstall(true);
  EXPECT_EQ(UninstallOutcome::kUninstalled, report.outcome);
  EXPECT_EQ(report.items, report.undone);
  EXPECT_EQ(before, State());
}

TEST_F(UninstallRunTest, DecliningOrARunningApplicationChangesNothing) {
  const std::string mutex =
      "VantorUninstallTest" +
      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  Install(mutex);
  const auto installed = State();
  struct Case {
    const char* name;
    bool silent;
    bool running;
    std::deque<int> answers;
    UninstallOutcome outcome;
  } cases[] = {
      {"declined", false, false, {kResultNo}, UninstallOutcome::kDeclined},
      {"running, cancelled",
       false,
       true,
       {kResultYes, kResultCancel},
       UninstallOutcome::kCancelled},
      {"running, silent", true, true, {}, UninstallOutcome::kCancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<platform::NamedMutex> held;
    if (c.running) held = std::make_unique<platform::NamedMutex>(mutex);
    dialog_answers_ = c.answers;
    EXPECT_EQ(c.outcome, Uninstall(c.silent).outcome);
    EXPECT_EQ(installed, State());
    EXPECT_EQ(0, before_changes_);
  }
  // Closed at last: the same record uninstalls.
  EXPECT_EQ(UninstallOutcome::kUninstalled, Uninstall(true).outcome);
  EXPECT_FALSE(platform::PathExists(Path("app")));
}

TEST_F(UninstallRunTest, MissingOrDamagedRecordsChangeNothingAndSaySo) {
  Install();
  const std::string good = test_support::TempMachineRoot::ReadFile(log_);
  TXUndo empty_record;
  const std::string no_entry_file = Path("no-entry.log");
  ASSERT_TRUE(SaveUndoFile(no_entry_file, empty_record));
  const std::string no_entry = test_support::TempMachineRoot::ReadFile(no_entry_file);
  fs::remove(no_entry_file);
  struct Case {
    const char* name;
    std::optional<std::string> content;  // nullopt: no file at all
    UninstallOutcome outcome;
    uint32_t key;
  } cases[] = {
      {"missing", std::nullopt, UninstallOutcome::kNoRecord, kTextRecordMissing},
      {"truncated", good.substr(0, good.size() * 2 / 3), UninstallOutcome::kDamagedRecord,
       kTextRecordDamaged},
      {"cut at the header", good.substr(0, 20), UninstallOutcome::kDamagedRecord,
       kTextRecordDamaged},
      {"not a container", std::string("plain text, no record"), UninstallOutcome::kDamagedRecord,
       kTextRecordDamaged},
      {"no application entry", no_entry, UninstallOutcome::kDamagedRecord, kTextRecordDamaged},
  };
  for (const Case& c : cases) {
    for (const bool silent : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (silent ? ", silent" : ""));
      if (c.content) {
        std::ofstream(log_, std::ios::binary | std::ios::trunc) << *c.content;
      } else {
        fs::remove(log_);
      }
      const auto before = State();
      shown_.clear();
      if (!silent) dialog_answers_ = {kResultOK};
      EXPECT_EQ(c.outcome, Uninstall(silent).outcome);
      EXPECT_EQ(before, State());
      if (silent) {
        EXPECT_TRUE(shown_.empty());
      } else {
        ASSERT_EQ(1u, shown_.size());
        EXPECT_EQ(CurrentLg().FormatText(c.key, {log_}), shown_[0].text);
        EXPECT_EQ(kIconError, shown_[0].icon);
      }
    }
  }
  std::ofstream(log_, std::ios::binary | std::ios::trunc) << good;
  EXPECT_EQ(UninstallOutcome::kUninstalled, Uninstall(true).outcome);
}

TEST_F(UninstallRunTest, AFileTheRecordDoesNotNameStaysAndSoDoEntryAndRecord) {
  Install();
  test_support::TempMachineRoot::WriteFile(Path("app/mine.txt"), "the user's own");
  dialog_answers_ = {kResultYes, kResultOK};
  const UninstallReport report = Uninstall(false);
  EXPECT_EQ(UninstallOutcome::kItemsLeft, report.outcome);
  EXPECT_LT(report.undone, report.items);
  ASSERT_EQ(2u, shown_.size());
  EXPECT_EQ(CurrentLg().FormatText(kTextUninstallIncomplete, {std::string("Tool")}),
            shown_[1].text);
  EXPECT_EQ("the user's own", test_support::TempMachineRoot::ReadFile(Path("app/mine.txt")));
  EXPECT_FALSE(platform::PathExists(Path("app/readme.txt")));
  EXPECT_FALSE(platform::PathExists(Path("app/settings"))) << "the clean folder still goes";
  EXPECT_TRUE(platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey));
  TXUndo left;
  ASSERT_TRUE(LoadUndoFile(log_, left));
  EXPECT_EQ(report.items - report.undone + 1, left.Items.Count())
      << "what failed, then the deletion of the record file itself";

  // Once the file is gone, the rest of the record goes too.
  fs::remove(Path("app/mine.txt"));
  EXPECT_EQ(UninstallOutcome::kUninstalled, Uninstall(true).outcome);
  EXPECT_FALSE(platform::PathExists(Path("app")));
  EXPECT_FALSE(platform::RegistryKeyExists(platform::kRegCurrentUser, kEntryKey));
}

TEST_F(UninstallRunTest, RestartIsAskedForWhenTheRecordWantsIt) {
  struct Case {
    const char* name;
    bool silent;
    std::deque<int> answers;
    bool restart_works;
    int restarts;
    bool restart_needed;
  } cases[] = {
      {"agreed", false, {kResultYes, kResultOK, kResultYes}, true, 1, false},
      {"agreed, restart fails", false, {kResultYes, kResultOK, kResultYes}, false, 1, true},
      {"declined", false, {kResultYes, kResultOK, kResultNo}, true, 0, true},
      {"silent", true, {}, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install({}, true);
    shown_.clear();
    dialog_answers_ = c.answers;
    int restarts = 0;
    const UninstallReport report = Uninstall(c.silent, [&] {
      ++restarts;
      return c.restart_works;
    });
    EXPECT_EQ(UninstallOutcome::kUninstalled, report.outcome);
    EXPECT_EQ(c.restarts, restarts);
    EXPECT_EQ(c.restart_needed, report.restart_needed);
    if (!c.silent) {
      EXPECT_EQ(CurrentLg().FormatText(kTextRestartNow, {std::string("Tool")}), shown_.back().text);
    }
  }
}

TEST_F(UninstallRunTest, OnlyFoldersBelowTheWellKnownOnesAreCleaned) {
  const platform::SystemFolders f =
      platform::ComputeSystemFolders(platform::NativeSystemFolderSource());
  ASSERT_FALSE(f.program_files.empty());
  const char d = platform::kPathDelimiter;
  const std::string pf_parent =
      platform::ExtractFilePath(f.program_files.substr(0, f.program_files.size() - 1));
  struct Case {
    std::string folder;
    bool cleanable;
  } cases[] = {
      {"", false},
      {"relative" + std::string(1, d) + "folder", false},
      {platform::DriveRoot(f.program_files).empty() ? std::string(1, d)
                                                    : platform::DriveRoot(f.program_files),
       false},
      {f.program_files, false},
      {f.program_files.substr(0, f.program_files.size() - 1), false},
      {pf_parent, false},
      {f.desktop, false},
      {f.app_data, false},
      {f.windows, false},
      {f.program_files + "Vantor" + d + ".." + d + ".." + d + "x", false},
      {f.program_files + "Vantor" + d + "." + d + "x", false},
      {f.program_files + "Vantor", true},
      {f.app_data + "Vantor" + d + "Calendar" + d, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cleanable, IsCleanableFolder(c.folder)) << c.folder;
}

#ifndef _WIN32
TEST_F(UninstallRunTest, DeletingATreeRemovesLinksButNotWhatTheyPointAt) {
  test_support::TempMachineRoot::WriteFile(Path("outside/keep.txt"), "keep");
  test_support::TempMachineRoot::WriteFile(Path("tree/a/b/c.txt"), "c");
  test_support::TempMachineRoot::WriteFile(Path("tree/top.txt"), "t");
  fs::create_directory_symlink(Path("outside"), Path("tree/a/link"));
  fs::create_symlink(Path("outside/keep.txt"), Path("tree/file-link"));
  fs::permissions(Path("tree/top.txt"), fs::perms::owner_read);
  EXPECT_TRUE(DeleteFolderTree(Path("tree")));
  EXPECT_FALSE(platform::PathExists(Path("tree")));
  EXPECT_EQ("keep", test_support::TempMachineRoot::ReadFile(Path("outside/keep.txt")));
  EXPECT_TRUE(DeleteFolderTree(Path("never-there")));
}
#endif

}  // namespace
}  // namespace vantor
