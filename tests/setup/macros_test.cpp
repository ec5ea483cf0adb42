#include "setup/macros.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "common/env_guard.h"
#include "platform/system_info.h"
#include "setup/install_variables.h"
#include "setup/macro_providers.h"

namespace vantor {
namespace {

// Windows-style values, so the expected texts are the same on every host.
SystemFolderMacros WindowsSystem() {
  SystemFolderMacros m;
  m.folders.windows = "C:\\Windows\\";
  m.folders.system = "C:\\Windows\\system32\\";
  m.folders.temp = "C:\\Temp\\";
  m.folders.program_files = "C:\\Program Files\\";
  m.folders.user_programs = "C:\\Users\\ann\\Programs\\";
  m.folders.home = "C:\\Users\\ann\\";
  m.folders.desktop = "C:\\Users\\ann\\Desktop\\";
  m.folders.app_data = "C:\\Users\\ann\\AppData\\Roaming\\";
  m.folders.documents = "C:\\Users\\ann\\Documents\\";
  m.folders.music = "C:\\Users\\ann\\Music\\";
  m.folders.pictures = "C:\\Users\\ann\\Pictures\\";
  m.computer_name = "DESK-7";
  m.user_name = "ann";
  return m;
}

ApplicationPathMacros Application() {
  return {"C:\\Downloads\\", "C:\\Downloads\\VantorSetup.exe", ""};
}

platform::LocalDateTime g_now;
platform::LocalDateTime FixedClock() {
  return g_now;
}

class MacrosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {
        InstallLgID,     InstallFolder,         GroupName,          OldFolder,   UpgradeFolder,
        UninstallFolder, CreateDesktopShortcut, SelectedComponents, InstallState};
    ResetInstallVariables();
  }
  void TearDown() override {
    for (auto it = added_.rbegin(); it != added_.rend(); ++it) {
      RemoveMacroProvider(it->first, it->second);
    }
    SetMacroClock(nullptr);
    InstallLgID = saved_.lg_id;
    InstallFolder = saved_.install_folder;
    GroupName = saved_.group_name;
    OldFolder = saved_.old_folder;
    UpgradeFolder = saved_.upgrade_folder;
    UninstallFolder = saved_.uninstall_folder;
    CreateDesktopShortcut = saved_.desktop_shortcut;
    SelectedComponents = saved_.components;
    InstallState = saved_.state;
  }

  void Add(MacroProcedure procedure, void* object) {
    AddMacroProvider(procedure, object);
    added_.emplace_back(procedure, object);
  }
  void Forget(MacroProcedure procedure, void* object) {
    RemoveMacroProvider(procedure, object);
    for (auto it = added_.begin(); it != added_.end(); ++it) {
      if (it->first == procedure && it->second == object) {
        added_.erase(it);
        break;
      }
    }
  }
  // The three standard providers over the Windows-style values above.
  void AddWindowsProviders() {
    Add(InstallPathsMacroProvider, nullptr);
    Add(SystemFoldersMacroProvider, &system_);
    Add(ApplicationPathsMacroProvider, &application_);
  }

  SystemFolderMacros system_ = WindowsSystem();
  ApplicationPathMacros application_ = Application();

 private:
  struct Saved {
    int32_t lg_id;
    std::string install_folder, group_name, old_folder, upgrade_folder, uninstall_folder;
    bool desktop_shortcut;
    TXComponentSet components;
    TXUIConditions state;
  } saved_{};
  std::vector<std::pair<MacroProcedure, void*>> added_;
};

TEST_F(MacrosTest, TokensModifiersAndUnknownTokens) {
  AddWindowsProviders();
  InstallFolder = "D:\\Vantor\\";
  GroupName = "Vantor Calendar";
  OldFolder = "D:\\Old\\";
  UninstallFolder = "C:\\Users\\ann\\Programs\\Uninstall Information\\Vantor\\";

  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"<pf>Vantor Calendar", "C:\\Program Files\\Vantor Calendar"},
      {"<install>bin\\app.exe", "D:\\Vantor\\bin\\app.exe"},
      {"<group>", "Vantor Calendar"},
      {"<old>app.exe|<ui>log.dat",
       "D:\\Old\\app.exe|C:\\Users\\ann\\Programs\\Uninstall "
       "Information\\Vantor\\log.dat"},
      {"<win>|<sys>|<tmp>|<wpf>|<home>|<desk>",
       "C:\\Windows\\|C:\\Windows\\system32\\|C:\\Temp\\|C:\\Users\\ann\\Programs\\|"
       "C:\\Users\\ann\\|C:\\Users\\ann\\Desktop\\"},
      {"<appdata>|<mydoc>|<mymusic>|<mypictures>|<com>|<user>",
       "C:\\Users\\ann\\AppData\\Roaming\\|C:\\Users\\ann\\Documents\\|C:\\Users\\ann\\Music\\|"
       "C:\\Users\\ann\\Pictures\\|DESK-7|ann"},
      {"<exe>|<exen>|<data>|", "C:\\Downloads\\|C:\\Downloads\\VantorSetup.exe||"},
      {"<pf>a;<pf>b", "C:\\Program Files\\a;C:\\Program Files\\b"},
      // Unknown, misspelt and wrongly cased tokens stay as they are.
      {"<PF>x", "<PF>x"},
      {"<nope>\\<pf", "<nope>\\<pf"},
      {"a<>b", "a<>b"},
      // Case modifiers work on the whole text; "<up>" comes after "<low>".
      {"<up>c:\\program files\\x", "C:\\PROGRAM FILES\\X"},
      {"<pf><up>app", "C:\\PROGRAM FILES\\APP"},
      {"<low><up>Mixed", "MIXED"},
      {"<up><low>Mixed", "MIXED"},
      {"<low>C:\\ABC\\\xC3\x9C"
       "BER",
       "c:\\abc\\\xC3\xBC"
       "ber"},  // Über
      // "<reg>": the part after the token, trimmed, made safe for a key name.
      {"<reg>My App/2.0", "My App_2.0"},
      {"Software\\<reg>  My App/2.0  ", "Software\\My App_2.0"},
      {"<reg>a!#*-.:_ 09Zz", "a!#*-.:_ 09Zz"},
      {"<reg>a\\b\"c<d>e%f", "a_b_c_d_e_f"},
      {"<reg>\xC3\x9C\xF0\x9F\x98\x80x", "___x"},  // Ü is one unit, the emoji two
      {"<reg>\xFFx", "_x"},                        // a stray byte
      {"<reg>a<reg>b", "a_reg_b"},                 // only the first token of a line
      {"line1\r\n<reg>A/B\nline3<reg>c d\r\n", "line1\r\nA_B\r\nline3c d"},
      // A case modifier does not swallow the later modifiers.
      {"<up><reg>my app/1", "MY APP_1"},
      // Without "<" nothing but the providers' tokens is touched.
      {"  plain\ttext  ", "  plain\ttext  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandMacros(c.text), c.expected) << c.text;
  }
}

TEST_F(MacrosTest, InstallationPathsAreReadAtEachExpansion) {
  AddWindowsProviders();
  EXPECT_EQ(ExpandMacros("<install>app.exe"), "app.exe");  // no script loaded yet
  InstallFolder = "D:\\First\\";
  EXPECT_EQ(ExpandMacros("<install>app.exe"), "D:\\First\\app.exe");
  InstallFolder = "E:\\Second\\";
  GroupName = "G";
  EXPECT_EQ(ExpandMacros("<install>app.exe <group>"), "E:\\Second\\app.exe G");
}

TEST_F(MacrosTest, NowIsDaysSince1899AndTenThousandthsOfTheDay) {
  SetMacroClock(FixedClock);
  struct Case {
    platform::LocalDateTime now;
    std::string expected;
  };
  const Case cases[] = {
      {{2024, 1, 1, 9, 0, 0, 0}, "45292.3750"},
      {{2024, 1, 1, 0, 6, 0, 0}, "45292.41"},  // truncated, not zero-padded
      {{2024, 1, 1, 0, 0, 0, 0}, "45292.0"},
      {{2024, 1, 1, 23, 59, 59, 999}, "45292.9999"},
      {{1899, 12, 30, 12, 0, 0, 0}, "0.5000"},
      {{2000, 2, 29, 18, 0, 0, 0}, "36585.7500"},
  };
  for (const Case& c : cases) {
    g_now = c.now;
    EXPECT_EQ(ExpandMacros("<now>"), c.expected);
  }
  g_now = {2024, 1, 1, 9, 0, 0, 0};
  EXPECT_EQ(ExpandMacros("v<now>-<now>"), "v45292.3750-45292.3750");
}

TEST_F(MacrosTest, ProvidersRunInOrderAndRemovalTakesTheFirstMatchingPair) {
  static const MacroProcedure tag = [](void* object, const std::string& in, std::string& out) {
    out = in + static_cast<const char*>(object);
  };
  static const MacroProcedure other = [](void*, const std::string&, std::string&) {};
  char a[] = "a", b[] = "b", c[] = "c";
  Add(tag, a);
  Add(tag, b);
  Add(tag, a);
  EXPECT_EQ(ExpandMacros(""), "aba");
  Forget(tag, a);
  EXPECT_EQ(ExpandMacros(""), "ba");
  RemoveMacroProvider(tag, c);    // no such pair
  RemoveMacroProvider(other, b);  // procedure differs
  EXPECT_EQ(ExpandMacros(""), "ba");
  Forget(tag, b);
  EXPECT_EQ(ExpandMacros(""), "a");
}

TEST_F(MacrosTest, EachProviderWorksOnThePreviousOutput) {
  static const MacroProcedure a_to_b = [](void*, const std::string& in, std::string& out) {
    out = ReplaceToken(in, "<a>", "<b>");
  };
  static const MacroProcedure b_to_x = [](void*, const std::string& in, std::string& out) {
    out = ReplaceToken(in, "<b>", "x");
  };
  Add(a_to_b, nullptr);
  Add(b_to_x, nullptr);
  EXPECT_EQ(ExpandMacros("<a><b>"), "xx");
  Forget(a_to_b, nullptr);
  Add(a_to_b, nullptr);  // now after b_to_x
  EXPECT_EQ(ExpandMacros("<a><b>"), "<b>x");
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

TEST_F(MacrosTest, ShortGivesTheShortFormOrEmptyLineByLine) {
  AddWindowsProviders();
  const std::string existing = TempPath("vantor macros short test.txt");
  std::ofstream(std::filesystem::path(existing)) << "x";
  const std::string missing = TempPath("vantor-no-such-file.txt");
  const std::string short_form = platform::ShortPathName(existing);
  ASSERT_FALSE(short_form.empty());

  EXPECT_EQ(ExpandMacros("<short>" + existing), short_form);
  EXPECT_EQ(ExpandMacros("<short>" + missing), "");
  EXPECT_EQ(ExpandMacros("a=<short>" + missing + "\nb=<short>" + existing + "\r\nplain"),
            "a=\r\nb=" + short_form + "\r\nplain");
  // The whole text is trimmed.
  EXPECT_EQ(ExpandMacros(" \t<short>" + missing + "\r\n"), "");
  // "<install>" is still empty: the short form of nothing.
  EXPECT_EQ(ExpandMacros("<short><install>"), "");
  std::filesystem::remove(std::filesystem::path(existing));
}

TEST_F(MacrosTest, ShortAsksTheFileSystemViewItIsGiven) {
  SetMacroShortPath([](const std::string& path) -> std::string {
    return path == "C:\\Program Files\\Vantor Calendar" ? "C:\\PROGRA~1\\VANTOR~1" : "";
  });
  EXPECT_EQ(ExpandMacros("a=<short>C:\\Program Files\\Vantor Calendar\nb=<short>C:\\none"),
            "a=C:\\PROGRA~1\\VANTOR~1\r\nb=");
  SetMacroShortPath(nullptr);
  EXPECT_EQ(ExpandMacros("<short>C:\\Program Files\\Vantor Calendar"),
            platform::ShortPathName("C:\\Program Files\\Vantor Calendar"));
}

TEST(InstallVariables, ResetKeepsTheLanguage) {
  const int32_t lg_id = InstallLgID;
  InstallLgID = 1050;
  InstallFolder = "a";
  GroupName = "b";
  OldFolder = "c";
  UpgradeFolder = "d";
  UninstallFolder = "e";
  CreateDesktopShortcut = true;
  SelectedComponents.set(7);
  SelectedComponents.reset(0);
  InstallState = {cdReinstall, cdOld};

  ResetInstallVariables();
  EXPECT_EQ(InstallLgID, 1050);
  EXPECT_EQ(InstallFolder + GroupName + OldFolder + UpgradeFolder + UninstallFolder, "");
  EXPECT_FALSE(CreateDesktopShortcut);
  EXPECT_EQ(SelectedComponents, TXComponentSet(1));  // exactly {0}
  EXPECT_TRUE(InstallState.Empty());
  InstallLgID = lg_id;
}

using test_support::EnvGuard;

TEST(StandardMacroProviders, ExpandTheRunningSystemAndAreAddedOnce) {
  EnvGuard env;
  std::filesystem::path home = std::filesystem::temp_directory_path() / "vantor_macros_home";
#ifndef _WIN32
  // The system folders are created when missing: keep them out of the real home.
  std::filesystem::create_directories(home);
  env.Set("HOME", home.string());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR",
                           "XDG_DOCUMENTS_DIR", "XDG_MUSIC_DIR", "XDG_PICTURES_DIR"}) {
    env.Unset(name);
  }
#endif
  AddStandardMacroProviders();
  AddStandardMacroProviders();  // a second start-up call adds nothing

  const std::string exe = platform::ExecutablePath();
  EXPECT_EQ(ExpandMacros("<exen>"), exe);
  const std::string exe_folder = ExpandMacros("<exe>");
  ASSERT_FALSE(exe_folder.empty());
  EXPECT_EQ(exe.rfind(exe_folder, 0), 0u);
  EXPECT_EQ(exe_folder.back(), platform::kPathDelimiter);
  EXPECT_EQ(ExpandMacros("<data>"), "");
  EXPECT_EQ(ExpandMacros("<com>|<user>"), platform::ComputerName() + "|" + platform::UserName());

  const SystemFolderMacros system = QuerySystemFolderMacros();
  EXPECT_EQ(ExpandMacros("<pf>Vantor"), system.folders.program_files + "Vantor");
  for (const char* token : {"<win>", "<sys>", "<tmp>", "<pf>", "<wpf>", "<home>", "<desk>",
                            "<appdata>", "<mydoc>", "<mymusic>", "<mypictures>"}) {
    const std::string folder = ExpandMacros(token);
    ASSERT_FALSE(folder.empty()) << token;
    EXPECT_EQ(folder.back(), platform::kPathDelimiter) << token;
  }

  RemoveStandardMacroProviders();
  EXPECT_EQ(ExpandMacros("<exen>"), "<exen>");  // it was in the list only once
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

#ifndef _WIN32
// The folders are asked for at the first expansion after the providers are
// added: providers added again answer for the system as it is then, not as a
// earlier run found it.
TEST(StandardMacroProviders, AddedAgainAskForTheFoldersAgain) {
  EnvGuard env;
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "vantor_macros_again";
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR",
                           "XDG_DOCUMENTS_DIR", "XDG_MUSIC_DIR", "XDG_PICTURES_DIR"}) {
    env.Unset(name);
  }
  for (const char* home : {"first", "second"}) {
    const std::filesystem::path folder = base / home;
    std::filesystem::create_directories(folder);
    env.Set("HOME", folder.string());
    AddStandardMacroProviders();
    EXPECT_EQ(ExpandMacros("<home>"), folder.string() + "/") << home;
    EXPECT_EQ(ExpandMacros("<home>"), QuerySystemFolderMacros().folders.home) << home;
    RemoveStandardMacroProviders();
  }
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
}
#endif

}  // namespace
}  // namespace vantor
