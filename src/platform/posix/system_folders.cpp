// clang-format off
// The well-known folders on Linux. Windows names a folder by shell folder id or
// environment variable; here each one maps to the nearest Linux folder:
//
//   token        Windows source                     Linux stand-in
//   -----------  ---------------------------------  ------------------------------------------
//   <win>        GetWindowsDirectory                /usr/
//   <sys>        GetSystemDirectory                 /usr/bin/
//   <tmp>        GetTempPath, long form             $TMPDIR, else /tmp/
//   <pf>         shell folder 38 (Program Files)    $HOME/.local/opt/ (per user: no root rights)
//                %ProgramFiles%                     $ProgramFiles, else the same as shell folder 38
//   <home>       %HOMEDRIVE%%HOMEPATH%              "" + $HOME (no drives; passwd home without $HOME)
//   <wpf>        <home>Programs\                    $HOME/Programs/
//   <appdata>    %APPDATA%                          $XDG_CONFIG_HOME, else $HOME/.config/
//   <desk>       shell folder 0 (Desktop)           XDG_DESKTOP_DIR, else $HOME/Desktop/
//   <mydoc>      shell folder 5 (My Documents)      XDG_DOCUMENTS_DIR, else $HOME/Documents/
//   <mymusic>    shell folder 13 (My Music)         XDG_MUSIC_DIR, else $HOME/Music/
//   <mypictures> shell folder 39 (My Pictures)      XDG_PICTURES_DIR, else $HOME/Pictures/
//   (groups)     shell folder 2 (Start menu         $XDG_DATA_HOME/applications/, else
//                Programs)                          $HOME/.local/share/applications/
//   (startup)    shell folder 7 (Startup)           $XDG_CONFIG_HOME/autostart/
//   (data)       shell folders 26, 28 (AppData)     $XDG_CONFIG_HOME/, $XDG_DATA_HOME/
// clang-format on
//
// The XDG_*_DIR values come from the environment when set there, else from
// $XDG_CONFIG_HOME/user-dirs.dirs (xdg-user-dirs' file). Environment references
// are looked up in the real environment first; only the Windows names above that
// are unset fall back to their stand-ins, and any other unknown "%NAME%" stays in
// the text as Windows leaves it, so the portable fallback order still applies.
// Shell folders are created when missing, as Windows does with CSIDL_FLAG_CREATE.
//
// With a machine root (machine_root.h) the environment and the real home folder
// are left out: home is "<root>/home", the temporary folder "<root>/tmp", the
// Windows and system folders "<root>/windows" and "<root>/windows/system", and
// the Windows names above resolve to those stand-ins before the environment.
#include "platform/system_folders.h"
#include "platform/machine_root.h"

#include <pwd.h>
#include <unistd.h>

#include <strings.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vantor::platform {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The environment of the user, or nothing inside a machine root.
std::string UserEnv(const char* name) {
  return MachineRoot().empty() ? Env(name) : std::string();
}

std::string HomeFolder() {
  if (std::string root = MachineRoot(); !root.empty()) return root + "/home";
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

std::string Join(const std::string& parent, const char* name) {
  if (parent.empty()) return {};
  return WithTrailingDelimiter(parent, '/') + name;
}

// An XDG base folder: the variable when it holds an absolute path, else the
// default below the home folder.
std::string XdgBase(const char* variable, const char* home_relative) {
  std::string value = UserEnv(variable);
  if (!value.empty() && value.front() == '/') return value;
  return Join(HomeFolder(), home_relative);
}

std::string ConfigHome() {
  return XdgBase("XDG_CONFIG_HOME", ".config");
}
std::string DataHome() {
  return XdgBase("XDG_DATA_HOME", ".local/share");
}

// One entry of user-dirs.dirs, for example XDG_DESKTOP_DIR="$HOME/Desktop".
std::string UserDirFromFile(const std::string& key) {
  const std::string config = ConfigHome();
  if (config.empty()) return {};
  std::ifstream file(Join(config, "user-dirs.dirs"));
  std::string line;
  // The file is a handful of lines; a bound keeps a damaged one from costing much.
  for (int count = 0; count < 1000 && std::getline(file, line); ++count) {
    if (line.size() > 4096 || line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.rfind("$HOME", 0) == 0) {
      const std::string home = HomeFolder();
      if (home.empty()) return {};
      value = home + value.substr(5);
    }
    return value.empty() || value.front() != '/' ? std::string() : value;
  }
  return {};
}

std::string UserDir(const char* key, const char* fallback_name) {
  std::string value = UserEnv(key);
  if (!value.empty() && value.front() == '/') return value;
  value = UserDirFromFile(key);
  if (!value.empty()) return value;
  return Join(HomeFolder(), fallback_name);
}

std::string ProgramFilesFolder() {
  return Join(HomeFolder(), ".local/opt");
}

std::string CreatedFolder(std::string path) {
  if (path.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!std::filesystem::is_directory(path, ec)) return {};
  return path;
}

std::string TempPath() {
  if (std::string root = MachineRoot(); !root.empty()) return CreatedFolder(root + "/tmp");
  std::string temp = Env("TMPDIR");
  return temp.empty() ? "/tmp" : temp;
}

// The stand-ins for Windows environment variables that are unset here.
std::optional<std::string> WindowsVariable(const std::string& name) {
  const auto is = [&](const char* windows_name) {
    return strcasecmp(name.c_str(), windows_name) == 0;
  };
  if (is("HOMEDRIVE")) return std::string();
  if (is("HOMEPATH") || is("USERPROFILE")) return HomeFolder();
  if (is("APPDATA")) return ConfigHome();
  if (is("LOCALAPPDATA")) return DataHome();
  if (is("ProgramFiles")) return ProgramFilesFolder();
  if (is("TEMP") || is("TMP")) return TempPath();
  return std::nullopt;
}

class PosixSystemFolderSource final : public SystemFolderSource {
 public:
  char Delimiter() const override { return '/'; }

  std::string ShellFolder(int id) const override {
    switch (id) {
      case kShellFolderDesktop:
        return CreatedFolder(UserDir("XDG_DESKTOP_DIR", "Desktop"));
      case kShellFolderPrograms:
        return CreatedFolder(Join(DataHome(), "applications"));
      case kShellFolderDocuments:
        return CreatedFolder(UserDir("XDG_DOCUMENTS_DIR", "Documents"));
      case kShellFolderStartup:
        return CreatedFolder(Join(ConfigHome(), "autostart"));
      case kShellFolderMusic:
        return CreatedFolder(UserDir("XDG_MUSIC_DIR", "Music"));
      case kShellFolderAppData:
        return CreatedFolder(ConfigHome());
      case kShellFolderLocalAppData:
        return CreatedFolder(DataHome());
      case kShellFolderProgramFiles:
        return CreatedFolder(ProgramFilesFolder());
      case kShellFolderPictures:
        return CreatedFolder(UserDir("XDG_PICTURES_DIR", "Pictures"));
      default:
        return {};
    }
  }

  std::optional<std::string> ExpandEnvironment(const std::string& text) const override {
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
      const size_t open = text.find('%', i);
      const size_t close = open == std::string::npos ? open : text.find('%', open + 1);
      if (close == std::string::npos) {
        result.append(text, i, std::string::npos);
        break;
      }
      result.append(text, i, open - i);
      const std::string name = text.substr(open + 1, close - open - 1);
      const bool rooted = !MachineRoot().empty();
      std::optional<std::string> stand_in;
      if (rooted && !name.empty()) stand_in = WindowsVariable(name);
      const char* value = name.empty() || stand_in ? nullptr : std::getenv(name.c_str());
      if (value) {
        result += value;
      } else if (stand_in || (!name.empty() && (stand_in = WindowsVariable(name)))) {
        result += *stand_in;
      } else {
        // Unknown: the reference stays as written, as Windows leaves it.
        result.append(text, open, close - open + 1);
      }
      i = close + 1;
    }
    return result;
  }

  std::string EnvironmentVariable(const std::string& name) const override {
    return Env(name.c_str());
  }

  std::string WindowsFolder() const override {
    const std::string root = MachineRoot();
    return root.empty() ? "/usr" : CreatedFolder(root + "/windows");
  }
  std::string SystemFolder() const override {
    const std::string root = MachineRoot();
    return root.empty() ? "/usr/bin" : CreatedFolder(root + "/windows/system");
  }
  std::string TempFolder() const override { return TempPath(); }
};

}  // namespace

std::string MachineDataFolder() {
  const std::string root = MachineRoot();
  if (!root.empty()) return root + "/machine";
  const std::string config = ConfigHome();
  return config.empty() ? std::string() : config + "/vantor-machine";
}

const SystemFolderSource& NativeSystemFolderSource() {
  static const PosixSystemFolderSource source;
  return source;
}

}  // namespace vantor::platform
