// The well-known folders of the system and the user: the Windows and system
// folders, Program Files, the temporary folder, the user's home, desktop,
// documents, music and pictures, and the application data folder.
//
// A backend answers only the primitive questions (SystemFolderSource); the
// fallback order that turns them into folder values is the same everywhere and
// lives in ComputeSystemFolders, so it can be tested with a scripted source.
// The posix backend documents which Linux folders stand in for the Windows ones
// (posix/system_folders.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor::platform {

#ifdef _WIN32
inline constexpr char kPathDelimiter = '\\';
#else
inline constexpr char kPathDelimiter = '/';
#endif

// Shell folder ids (the CSIDL numbers of Windows).
enum ShellFolderId : int {
  kShellFolderDesktop = 0,
  kShellFolderPrograms = 2,
  kShellFolderDocuments = 5,
  kShellFolderStartup = 7,
  kShellFolderMusic = 13,
  kShellFolderAppData = 26,
  kShellFolderLocalAppData = 28,
  kShellFolderProgramFiles = 38,
  kShellFolderPictures = 39,
};

class SystemFolderSource {
 public:
  virtual ~SystemFolderSource() = default;

  // The delimiter the folder values are written with.
  virtual char Delimiter() const = 0;
  // A shell folder by id, created when missing; empty when the system has none
  // or cannot create it.
  virtual std::string ShellFolder(int id) const = 0;
  // Expands "%NAME%" references the way Windows does: unknown names stay in
  // the text as they are. nullopt when expansion fails altogether.
  virtual std::optional<std::string> ExpandEnvironment(const std::string& text) const = 0;
  // One environment variable; empty when unset.
  virtual std::string EnvironmentVariable(const std::string& name) const = 0;
  virtual std::string WindowsFolder() const = 0;
  virtual std::string SystemFolder() const = 0;
  // The temporary folder in its long-name form; empty when the system gives none.
  virtual std::string TempFolder() const = 0;
};

// The source of the running system.
const SystemFolderSource& NativeSystemFolderSource();

// The folder values, each ending with the source's delimiter, or empty when the
// folder could not be found.
struct SystemFolders {
  std::string windows;        // "<win>"
  std::string system;         // "<sys>"
  std::string temp;           // "<tmp>"
  std::string program_files;  // "<pf>"
  std::string user_programs;  // "<wpf>"
  std::string home;           // "<home>"
  std::string desktop;        // "<desk>"
  std::string app_data;       // "<appdata>"
  std::string documents;      // "<mydoc>"
  std::string music;          // "<mymusic>"
  std::string pictures;       // "<mypictures>"

  bool operator==(const SystemFolders&) const = default;
};

// Asks `source` for every folder, applying the fallbacks in a fixed order.
SystemFolders ComputeSystemFolders(const SystemFolderSource& source);

// `path` with `delimiter` appended unless it already ends with a delimiter. An
// empty path stays empty: a missing folder must not turn into the root.
std::string WithTrailingDelimiter(std::string path, char delimiter = kPathDelimiter);

// The root of the drive or share `path` lies on, with a delimiter ("C:\",
// "\\server\share\"); empty for paths without one.
std::string DriveRoot(std::string_view path, char delimiter = kPathDelimiter);

// A shell folder of the running system by id, with a trailing delimiter; empty
// when there is none.
std::string ShellFolderPath(int id);

}  // namespace vantor::platform
