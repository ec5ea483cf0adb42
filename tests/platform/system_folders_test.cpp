#include "platform/system_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/env_guard.h"
#include "platform/system_info.h"
#include "platform/text_case.h"

namespace vantor::platform {
namespace {

// A scripted system: Windows-style answers on every host, so the fallback order
// is checked the same way natively and under Wine.
class FakeSource final : public SystemFolderSource {
 public:
  std::map<int, std::string> shell;
  std::map<std::string, std::string> env;
  bool expansion_fails = false;
  std::string windows = "C:\\Windows";
  std::string system = "C:\\Windows\\system32";
  std::string temp = "C:\\Users\\ann\\AppData\\Local\\Temp\\";

  char Delimiter() const override { return '\\'; }
  std::string ShellFolder(int id) const override {
    auto it = shell.find(id);
    return it == shell.end() ? "" : it->second;
  }
  std::optional<std::string> ExpandEnvironment(const std::string& text) const override {
    if (expansion_fails) return std::nullopt;
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
      const size_t open = text.find('%', i);
      const size_t close = open == std::string::npos ? open : text.find('%', open + 1);
      if (close == std::string::npos) {
        result += text.substr(i);
        break;
      }
      result += text.substr(i, open - i);
      auto it = env.find(text.substr(open + 1, close - open - 1));
      result += it == env.end() ? text.substr(open, close - open + 1) : it->second;
      i = close + 1;
    }
    return result;
  }
  std::string EnvironmentVariable(const std::string& name) const override {
    auto it = env.find(name);
    return it == env.end() ? "" : it->second;
  }
  std::string WindowsFolder() const override { return windows; }
  std::string SystemFolder() const override { return system; }
  std::string TempFolder() const override { return temp; }
};

std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

FakeSource FullSystem() {
  FakeSource s;
  s.shell = {{kShellFolderDesktop, "C:\\Users\\ann\\Desktop"},
             {kShellFolderDocuments, "C:\\Users\\ann\\Documents"},
             {kShellFolderMusic, "C:\\Users\\ann\\Music"},
             {kShellFolderPictures, "C:\\Users\\ann\\Pictures"},
             {kShellFolderProgramFiles, "C:\\Program Files (x86)"}};
  s.env = {{"HOMEDRIVE", "C:"},
           {"HOMEPATH", "\\Users\\ann"},
           {"APPDATA", "C:\\Users\\ann\\AppData\\Roaming"},
           {"ProgramFiles", "D:\\Programs"},
           {"TMP", "C:\\tmp"},
           {"TEMP", "C:\\temp"}};
  return s;
}

TEST(SystemFolders, FullSystemGivesEveryFolderWithADelimiter) {
  const SystemFolders f = ComputeSystemFolders(FullSystem());
  EXPECT_EQ(f.windows, "C:\\Windows\\");
  EXPECT_EQ(f.system, "C:\\Windows\\system32\\");
  EXPECT_EQ(f.temp, "C:\\Users\\ann\\AppData\\Local\\Temp\\");
  EXPECT_EQ(f.program_files, "C:\\Program Files (x86)\\");
  EXPECT_EQ(f.home, "C:\\Users\\ann\\");
  EXPECT_EQ(f.user_programs, "C:\\Users\\ann\\Programs\\");
  EXPECT_EQ(f.desktop, "C:\\Users\\ann\\Desktop\\");
  EXPECT_EQ(f.app_data, "C:\\Users\\ann\\AppData\\Roaming\\");
  EXPECT_EQ(f.documents, "C:\\Users\\ann\\Documents\\");
  EXPECT_EQ(f.music, "C:\\Users\\ann\\Music\\");
  EXPECT_EQ(f.pictures, "C:\\Users\\ann\\Pictures\\");
}

// Each case takes something away from the full system and names the folder
// whose fallback then decides.
TEST(SystemFolders, FallbackOrder) {
  struct Case {
    const char* name;
    void (*damage)(FakeSource&);
    std::string SystemFolders::*field;
    std::string expected;
  };
  const Case cases[] = {
      {"pf from %ProgramFiles%", [](FakeSource& s) { s.shell.erase(kShellFolderProgramFiles); },
       &SystemFolders::program_files, "D:\\Programs\\"},
      {"pf from the Windows drive when %ProgramFiles% is unknown",
       [](FakeSource& s) {
         s.shell.erase(kShellFolderProgramFiles);
         s.env.erase("ProgramFiles");
       },
       &SystemFolders::program_files, "C:\\Program Files\\"},
      {"pf from the Windows drive when expansion fails",
       [](FakeSource& s) {
         s.shell.erase(kShellFolderProgramFiles);
         s.expansion_fails = true;
       },
       &SystemFolders::program_files, "C:\\Program Files\\"},
      {"pf from the share of a UNC Windows folder",
       [](FakeSource& s) {
         s.shell.erase(kShellFolderProgramFiles);
         s.env.erase("ProgramFiles");
         s.windows = "\\\\srv\\os\\Windows";
       },
       &SystemFolders::program_files, "\\\\srv\\os\\Program Files\\"},
      {"pf empty without any source",
       [](FakeSource& s) {
         s.shell.erase(kShellFolderProgramFiles);
         s.env.erase("ProgramFiles");
         s.windows.clear();
       },
       &SystemFolders::program_files, ""},
      {"home from documents when HOMEPATH is unknown",
       [](FakeSource& s) { s.env.erase("HOMEPATH"); }, &SystemFolders::home,
       "C:\\Users\\ann\\Documents\\"},
      {"home from documents when expansion fails", [](FakeSource& s) { s.expansion_fails = true; },
       &SystemFolders::home, "C:\\Users\\ann\\Documents\\"},
      {"wpf follows home", [](FakeSource& s) { s.env.erase("HOMEDRIVE"); },
       &SystemFolders::user_programs, "C:\\Users\\ann\\Documents\\Programs\\"},
      {"wpf empty when home is",
       [](FakeSource& s) {
         s.env.erase("HOMEDRIVE");
         s.shell.erase(kShellFolderDocuments);
       },
       &SystemFolders::user_programs, ""},
      {"appdata from documents", [](FakeSource& s) { s.env.erase("APPDATA"); },
       &SystemFolders::app_data, "C:\\Users\\ann\\Documents\\"},
      {"tmp from TMP", [](FakeSource& s) { s.temp.clear(); }, &SystemFolders::temp, "C:\\tmp\\"},
      {"tmp from TEMP",
       [](FakeSource& s) {
         s.temp.clear();
         s.env.erase("TMP");
       },
       &SystemFolders::temp, "C:\\temp\\"},
      {"tmp from HOMEPATH",
       [](FakeSource& s) {
         s.temp.clear();
         s.env.erase("TMP");
         s.env.erase("TEMP");
       },
       &SystemFolders::temp, "\\Users\\ann\\"},
      {"music below documents", [](FakeSource& s) { s.shell.erase(kShellFolderMusic); },
       &SystemFolders::music, "C:\\Users\\ann\\Documents\\My Music\\"},
      {"pictures below documents", [](FakeSource& s) { s.shell.erase(kShellFolderPictures); },
       &SystemFolders::pictures, "C:\\Users\\ann\\Documents\\My Pictures\\"},
      {"music empty without documents",
       [](FakeSource& s) {
         s.shell.erase(kShellFolderMusic);
         s.shell.erase(kShellFolderDocuments);
       },
       &SystemFolders::music, ""},
      {"a missing shell folder is empty, not the root",
       [](FakeSource& s) { s.shell.erase(kShellFolderDesktop); }, &SystemFolders::desktop, ""},
      {"a delimiter is not doubled", [](FakeSource& s) { s.windows = "C:\\Windows\\"; },
       &SystemFolders::windows, "C:\\Windows\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSource source = FullSystem();
    c.damage(source);
    EXPECT_EQ(ComputeSystemFolders(source).*c.field, c.expected);
  }
}

TEST(SystemFolders, DelimiterAndDriveHelpers) {
  EXPECT_EQ(WithTrailingDelimiter("", '\\'), "");
  EXPECT_EQ(WithTrailingDelimiter("C:\\a", '\\'), "C:\\a\\");
  EXPECT_EQ(WithTrailingDelimiter("C:\\a/", '\\'), "C:\\a/");
  EXPECT_EQ(WithTrailingDelimiter("/usr", '/'), "/usr/");
  EXPECT_EQ(WithTrailingDelimiter("/usr/", '/'), "/usr/");
  EXPECT_EQ(DriveRoot("C:\\Windows", '\\'), "C:\\");
  EXPECT_EQ(DriveRoot("d:", '\\'), "d:\\");
  EXPECT_EQ(DriveRoot("\\\\srv\\share\\x", '\\'), "\\\\srv\\share\\");
  EXPECT_EQ(DriveRoot("\\\\srv", '\\'), "");
  EXPECT_EQ(DriveRoot("\\Windows", '\\'), "");
  EXPECT_EQ(DriveRoot("/usr", '/'), "");
}

using test_support::EnvGuard;

class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("vantor_folders_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

#ifndef _WIN32
TEST(SystemFolders, PosixMapsTheTokensBelowHome) {
  ScratchFolder home;
  EnvGuard env;
  env.Set("HOME", home.str());
  env.Set("TMPDIR", home.str() + "/tmp");
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR", "XDG_MUSIC_DIR",
        "XDG_PICTURES_DIR", "HOMEDRIVE", "HOMEPATH", "APPDATA", "ProgramFiles", "TMP", "TEMP"}) {
    env.Unset(name);
  }
  // xdg-user-dirs' file renames the music folder.
  std::filesystem::create_directories(home.path() / ".config");
  std::ofstream(home.path() / ".config/user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n"
         "XDG_PICTURES_DIR=\"relative/is/ignored\"\n";

  const SystemFolderSource& source = NativeSystemFolderSource();
  EXPECT_EQ(source.ExpandEnvironment("%HOMEDRIVE%%HOMEPATH%"), home.str());
  EXPECT_EQ(source.ExpandEnvironment("a%VANTOR_NOT_SET_ANYWHERE%b%HOME%"),
            "a%VANTOR_NOT_SET_ANYWHERE%b" + home.str());
  EXPECT_EQ(source.ExpandEnvironment("50% off"), "50% off");

  const std::string h = home.str() + "/";
  const SystemFolders f = ComputeSystemFolders(source);
  EXPECT_EQ(f.windows, "/usr/");
  EXPECT_EQ(f.system, "/usr/bin/");
  EXPECT_EQ(f.temp, h + "tmp/");
  EXPECT_EQ(f.program_files, h + ".local/opt/");
  EXPECT_EQ(f.home, h);
  EXPECT_EQ(f.user_programs, h + "Programs/");
  EXPECT_EQ(f.app_data, h + ".config/");
  EXPECT_EQ(f.desktop, h + "Desktop/");
  EXPECT_EQ(f.documents, h + "Documents/");
  EXPECT_EQ(f.music, h + "Musik/");
  EXPECT_EQ(f.pictures, h + "Pictures/");
  // Shell folders are created when missing.
  for (const char* name : {"Desktop", "Documents", "Musik", "Pictures", ".local/opt"}) {
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / name)) << name;
  }
  EXPECT_EQ(ShellFolderPath(kShellFolderPrograms), h + ".local/share/applications/");
  EXPECT_EQ(ShellFolderPath(12345), "");
}
#else
TEST(SystemFolders, Win32AnswersFromTheSystem) {
  const SystemFolderSource& source = NativeSystemFolderSource();
  EXPECT_EQ(source.ExpandEnvironment("%VANTOR_NOT_SET_ANYWHERE%"), "%VANTOR_NOT_SET_ANYWHERE%");
  const SystemFolders f = ComputeSystemFolders(source);
  for (const std::string* folder :
       {&f.windows, &f.system, &f.temp, &f.program_files, &f.home, &f.user_programs, &f.desktop,
        &f.app_data, &f.documents, &f.music, &f.pictures}) {
    ASSERT_FALSE(folder->empty());
    EXPECT_EQ(folder->back(), '\\') << *folder;
  }
  EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(f.documents)));
  EXPECT_EQ(f.user_programs, f.home + "Programs\\");
}
#endif

TEST(SystemInfo, NamesPathsAndClock) {
  EXPECT_FALSE(ComputerName().empty());
  EXPECT_FALSE(UserName().empty());
  const std::string exe = ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(std::filesystem::exists(Utf8Path(exe))) << exe;

  EXPECT_EQ(ShortPathName(exe + ".missing"), "");
  EXPECT_EQ(ShortPathName(""), "");
  const std::string short_exe = ShortPathName(exe);
  ASSERT_FALSE(short_exe.empty());
  EXPECT_TRUE(std::filesystem::equivalent(Utf8Path(short_exe), Utf8Path(exe)));
#ifndef _WIN32
  EXPECT_EQ(short_exe, exe);
#endif

  const LocalDateTime now = LocalNow();
  EXPECT_GE(now.year, 2020);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.millisecond >= 0 && now.millisecond <= 999);
}

TEST(TextCase, SimpleUnicodeMappingThatKeepsBadBytes) {
  struct Case {
    std::string text, upper, lower;
  };
  const Case cases[] = {
      {"C:\\Program Files\\app", "C:\\PROGRAM FILES\\APP", "c:\\program files\\app"},
      {"\xC3\xBC"
       "ber \xC3\x84nderung",
       "\xC3\x9C"
       "BER \xC3\x84NDERUNG",
       "\xC3\xBC"
       "ber \xC3\xA4nderung"},  // über Änderung
      {"stra\xC3\x9F"
       "e",
       "STRA\xC3\x9F"
       "E",
       "stra\xC3\x9F"
       "e"},  // ß has no single upper
      {"\xD0\xB4\xD0\xBE\xD0\x9C", "\xD0\x94\xD0\x9E\xD0\x9C", "\xD0\xB4\xD0\xBE\xD0\xBC"},  // доМ
      {"a\xFF"
       "b\xC3",
       "A\xFF"
       "B\xC3",
       "a\xFF"
       "b\xC3"},  // invalid bytes stay
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpperCaseText(c.text), c.upper) << c.text;
    EXPECT_EQ(LowerCaseText(c.text), c.lower) << c.text;
  }
}

}  // namespace
}  // namespace vantor::platform
