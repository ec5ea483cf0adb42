#include "platform/shell.h"

#include <gtest/gtest.h>

#include "common/temp_machine_root.h"
#include "platform/files.h"
#include "platform/system_folders.h"
#include "platform/window_messages.h"

namespace vantor::platform {
namespace {

using test_support::TempMachineRoot;

TEST(ShellLinkTest, LinkFieldsReadBack) {
  TempMachineRoot root;
  const std::string target = root / "app folder/app.exe";
  TempMachineRoot::WriteFile(target, "MZ");
#ifdef _WIN32
  const std::string link_path = root / "App.lnk";
#else
  const std::string link_path = root / "App.desktop";
#endif
  ShellLink link;
  link.target = target;
  link.arguments = "-x \"quoted arg\"";
  link.working_folder = root / "app folder";
  link.description = "The application";
  link.icon_index = 3;
  ASSERT_TRUE(CreateShellLink(link_path, link));
  ShellLink back;
  ASSERT_TRUE(ReadShellLink(link_path, back));
  EXPECT_EQ(link.target, back.target);
  EXPECT_EQ(link.arguments, back.arguments);
  EXPECT_EQ(link.working_folder, back.working_folder);
  EXPECT_EQ(link.description, back.description);
  EXPECT_EQ(3, back.icon_index);
  EXPECT_FALSE(ReadShellLink(root / "missing.lnk", back));
}

TEST(ShellLinkTest, ALinkToAMissingTargetIsStillCreated) {
  TempMachineRoot root;
  const std::string link_path = root / "Missing.lnk";
  ASSERT_TRUE(CreateShellLink(link_path, {root / "nowhere.exe", "", "", "", "", 0}));
  EXPECT_TRUE(FileExists(link_path));
}

TEST(ShellFolderTest, SpecialFoldersLieBelowTheMachineRootAndAreCreated) {
  TempMachineRoot root;
  const std::string programs = ShellFolderPath(kShellFolderPrograms);
  ASSERT_FALSE(programs.empty());
  EXPECT_TRUE(FolderExists(programs));
#ifndef _WIN32
  EXPECT_EQ(root.Path() + "/home/.local/share/applications/", programs);
  EXPECT_EQ(root.Path() + "/home/Desktop/", ShellFolderPath(kShellFolderDesktop));
#endif
  EXPECT_EQ("", ShellFolderPath(12345));
}

#ifndef _WIN32
TEST(ShellOpenTest, VerbsOtherThanOpenFailClearly) {
  EXPECT_FALSE(ShellOpen("/tmp", "", "print"));
  EXPECT_FALSE(ShellOpen("", ""));
}

TEST(WindowMessagesTest, PosixFindsNoWindowsAndGivesStableIds) {
  EXPECT_TRUE(FindTopLevelWindows("", "").empty());
  const uint32_t id = RegisterMessageName("APMActivateApplication");
  EXPECT_GE(id, 0xC000u);
  EXPECT_LE(id, 0xFFFFu);
  EXPECT_EQ(id, RegisterMessageName("apmactivateapplication"));
  EXPECT_NE(id, RegisterMessageName("OtherMessage"));
  EXPECT_EQ(0u, RegisterMessageName(""));
  EXPECT_TRUE(BroadcastWindowMessage(MessageMode::kPost, id, 0, 0, 0));
}
#endif

}  // namespace
}  // namespace vantor::platform
