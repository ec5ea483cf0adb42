#include "platform/profile.h"

#include <gtest/gtest.h>

#include "common/temp_machine_root.h"
#include "platform/ini_text.h"

namespace vantor::platform {
namespace {

using test_support::TempMachineRoot;

TEST(IniTextTest, WritesFollowTheProfileRules) {
  const std::string base = "; comment\r\n[App]\r\nName=Old\r\nKeep=1\r\n\r\n[Other]\r\nX=2\r\n";
  struct Case {
    const char* what;
    const char* section;
    std::optional<std::string_view> key;
    std::optional<std::string_view> value;
    std::string expected;
  } cases[] = {
      {"replace, ignoring case", "app", "NAME", "New",
       "; comment\r\n[App]\r\nNAME=New\r\nKeep=1\r\n\r\n[Other]\r\nX=2\r\n"},
      {"append within the section", "App", "Added", "v",
       "; comment\r\n[App]\r\nName=Old\r\nKeep=1\r\nAdded=v\r\n\r\n[Other]\r\nX=2\r\n"},
      {"no value deletes the key", "App", "Name", std::nullopt,
       "; comment\r\n[App]\r\nKeep=1\r\n\r\n[Other]\r\nX=2\r\n"},
      {"no key deletes the section", "Other", std::nullopt, std::nullopt,
       "; comment\r\n[App]\r\nName=Old\r\nKeep=1\r\n\r\n"},
      {"a new section goes last", "New", "K", "", base + "[New]\r\nK=\r\n"},
      {"deleting what is missing changes nothing", "None", "K", std::nullopt, base},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, IniWriteString(base, c.section, c.key, c.value)) << c.what;
  }
  EXPECT_EQ(
      "[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\nz=0\r\n",
      IniWriteSection("[S]\r\nold=0\r\n\r\n[T]\r\nz=0\r\n", "s", std::string_view("a=1\0b=2", 7)));
  EXPECT_EQ("[T]\r\nz=0\r\n", IniWriteSection("[S]\r\nold=0\r\n[T]\r\nz=0\r\n", "S", std::nullopt));
  EXPECT_EQ(" spaced value",
            " " + IniReadString("[s]\nk = spaced value \n", "S", "K").value_or("?"));
  EXPECT_FALSE(IniReadString("[s]\nk=1\n", "t", "k"));
}

TEST(ProfileTest, WindowsAndPrivateFilesStayBelowTheMachineRoot) {
  TempMachineRoot root;
  ASSERT_TRUE(ProfileWriteString("", "Windows", std::string("load"), std::string("x.exe")));
  EXPECT_EQ("x.exe", ProfileReadString("", "windows", "LOAD"));
#ifndef _WIN32
  EXPECT_NE(std::string::npos,
            TempMachineRoot::ReadFile(root / "machine/win.ini").find("load=x.exe"));
#endif
  ASSERT_TRUE(ProfileWriteString("", "Windows", std::string("load"), std::nullopt));
  EXPECT_EQ("gone", ProfileReadString("", "Windows", "load", "gone"));

  const std::string file = root / "app.ini";
  ASSERT_TRUE(ProfileWriteSection(file, "Paths", std::string("a=1")));
  ASSERT_TRUE(ProfileWriteString(file, "Paths", std::string("b"), std::string("2")));
  EXPECT_EQ("1", ProfileReadString(file, "Paths", "a"));
  EXPECT_EQ("2", ProfileReadString(file, "Paths", "b"));
  ASSERT_TRUE(ProfileWriteString(file, "Paths", std::nullopt, std::nullopt));
  EXPECT_EQ("", ProfileReadString(file, "Paths", "a"));
}

}  // namespace
}  // namespace vantor::platform
