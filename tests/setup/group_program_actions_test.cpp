#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/shell.h"
#include "platform/system_folders.h"
#include "platform/window_messages.h"
#include "setup/action_fixture.h"
#include "setup/install_variables.h"
#include "setup/items_file.h"
#include "setup/items_group.h"
#include "setup/items_program.h"

namespace vantor {
namespace {

using test_support::TempMachineRoot;

class GroupActionTest : public test_support::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ResetInstallVariables();
    // A group of its own per test: under Wine the shell folders are the prefix's.
    group_ = "Vantor Test " +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(platform::ShellFolderPath(platform::kShellFolderPrograms) + group_,
                                ignored);
    ResetInstallVariables();
    ActionTest::TearDown();
  }
  std::string group_;
  std::unique_ptr<TXUICustomItem> undo_;
};

#ifdef _WIN32
constexpr const char* kLinkExtension = ".lnk";
#else
constexpr const char* kLinkExtension = ".desktop";
#endif

TEST_F(GroupActionTest, GroupAndShortcutWithTheirUndoItems) {
  const std::string programs = platform::ShellFolderPath(platform::kShellFolderPrograms);
  TXUIGroupItem group;
  group.GroupName = group_;
  group.SaveUndo = true;
  ASSERT_TRUE(group.Execute(undo_));
  EXPECT_TRUE(platform::FolderExists(programs + group_));
  EXPECT_EQ(programs + group_, dynamic_cast<TXUIDelFolderItem&>(*undo_).FolderName);
  ASSERT_TRUE(group.Execute(undo_)) << "an existing group is success";
  EXPECT_NE(nullptr, undo_) << "and still records its removal";

  TXUIIconItem icon;
  icon.LinkName = group_ + platform::kPathDelimiter + "App" + kLinkExtension;
  icon.FileName = Path("app dir/app.exe");  // need not exist
  icon.Parameters = "-start";
  icon.WorkingFolder = Path("app dir");
  icon.Description = "Starts the app";
  icon.IconIndex = 3;
  icon.SaveUndo = true;
  ASSERT_TRUE(icon.Execute(undo_));
  const std::string link_path = programs + icon.LinkName;
  platform::ShellLink link;
  ASSERT_TRUE(platform::ReadShellLink(link_path, link));
  EXPECT_EQ(icon.FileName, link.target);
  EXPECT_EQ("-start", link.arguments);
  EXPECT_EQ(icon.WorkingFolder, link.working_folder);
  EXPECT_EQ(3, link.icon_index);
  EXPECT_EQ(link_path, dynamic_cast<TXUIDelFileItem&>(*undo_).FileName);

  TXUIDelGroupItem del_group;
  del_group.GroupName = group_;
  std::unique_ptr<TXUICustomItem> none;
  EXPECT_FALSE(del_group.Execute(none)) << "the group still holds the shortcut";
  TXUIDelIconItem del_icon;
  del_icon.LinkName = icon.LinkName;
  EXPECT_TRUE(del_icon.Execute(none));
  EXPECT_FALSE(platform::FileExists(link_path));
  EXPECT_TRUE(del_icon.Execute(none)) << "a missing shortcut is success";
  EXPECT_TRUE(del_group.Execute(none));
  EXPECT_FALSE(platform::FolderExists(programs + group_));
  EXPECT_TRUE(del_group.Execute(none));
}

TEST_F(GroupActionTest, DesktopShortcutsFollowTheUsersChoice) {
  TXUIIconItem icon;
  icon.FolderID = platform::kShellFolderDesktop;
  icon.LinkName = group_ + kLinkExtension;
  icon.FileName = Path("app.exe");
  icon.IsDesktop = true;
  icon.SaveUndo = true;
  const std::string link_path =
      platform::ShellFolderPath(platform::kShellFolderDesktop) + icon.LinkName;
  CreateDesktopShortcut = false;
  ASSERT_TRUE(icon.Execute(undo_));
  EXPECT_FALSE(platform::FileExists(link_path));
  EXPECT_EQ(nullptr, undo_);
  CreateDesktopShortcut = true;
  ASSERT_TRUE(icon.Execute(undo_));
  EXPECT_TRUE(platform::FileExists(link_path));
  EXPECT_NE(nullptr, undo_);
  std::filesystem::remove(link_path);
}

TEST_F(GroupActionTest, AGroupThatCannotBeMadeRecords20) {
  TempMachineRoot::WriteFile(platform::ShellFolderPath(platform::kShellFolderPrograms) + group_,
                             "a file");
  TXUIGroupItem group;
  group.GroupName = group_ + platform::kPathDelimiter + "Sub";
  EXPECT_FALSE(group.Execute(undo_));
  EXPECT_EQ(kErrCreateFolder, GetErrorCode());
  EXPECT_EQ(platform::ShellFolderPath(platform::kShellFolderPrograms) + group.GroupName,
            GetErrorText());
}

TEST_F(GroupActionTest, AShortcutThatCannotBeStoredRecords30) {
  TXUIIconItem icon;
  icon.LinkName = group_ + platform::kPathDelimiter + "missing folder" + platform::kPathDelimiter +
                  "App" + kLinkExtension;
  icon.FileName = Path("app.exe");
  icon.SaveUndo = true;
  EXPECT_FALSE(icon.Execute(undo_));
  EXPECT_EQ(kErrFileOperation, GetErrorCode());
  EXPECT_EQ(platform::ShellFolderPath(platform::kShellFolderPrograms) + icon.LinkName,
            GetErrorText());
  EXPECT_EQ(nullptr, undo_);
}

class ProgramActionTest : public test_support::ActionTest {};

#ifndef _WIN32
TEST_F(ProgramActionTest, ExecuteStartsAQuotedProgramInItsFolderAndWaits) {
  const std::string program = Path("my tools/report.sh");
  TempMachineRoot::WriteFile(program, "#!/bin/sh\npwd > \"$1\"\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  TXUIExecuteItem item;
  item.FileName = program;
  item.Parameters = "\"" + Path("out.txt") + "\"";
  std::unique_ptr<TXUICustomItem> undo;
  ASSERT_TRUE(item.Execute(undo));
  EXPECT_EQ(std::filesystem::canonical(Path("my tools")).string() + "\n",
            TempMachineRoot::ReadFile(Path("out.txt")));
  EXPECT_EQ(nullptr, undo);
  item.FileName = Path("missing.sh");
  EXPECT_FALSE(item.Execute(undo));
  EXPECT_EQ(0, GetErrorCode());
}
#endif

TEST_F(ProgramActionTest, MessageItemsNeedAnIdButNoTarget) {
  struct Case {
    const char* name;
    uint32_t id;
    bool broadcast;
    TXUIMessageOptions options;
    bool ok;
  } cases[] = {
      {"", 0, false, optmPost, false},
      {"", 0, true, optmSend, false},
      {"", 0x8123, false, optmSend, true},
      {"VantorTestNoSuchWindowMessage", 0, false, optmSendTimeout, true},
      {"VantorTestNoSuchWindowMessage", 0, true, optmPost, true},
  };
  for (const Case& c : cases) {
    TXUIMessageItem item;
    item.MsgName = c.name;
    item.WndMsg = c.id;
    item.Broadcast = c.broadcast;
    item.Options = c.options;
    item.Timeout = 50;
    // A class nobody registers: the item finds no window and still succeeds.
    item.WndClass = "VantorNoSuchWindowClass";
    std::unique_ptr<TXUICustomItem> undo;
    EXPECT_EQ(c.ok, item.Execute(undo)) << c.name << " " << c.id;
  }
}

}  // namespace
}  // namespace vantor
