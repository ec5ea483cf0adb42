#include "platform/system_folders.h"

namespace vantor::platform {
namespace {

bool IsDelimiter(char c, char delimiter) {
  // Win32 accepts both slashes; a posix path has only one kind.
  return c == delimiter || (delimiter == '\\' && c == '/');
}

// The expansion of `text`, or empty when expansion failed or left a reference
// it could not resolve.
std::string ExpandFully(const SystemFolderSource& source, const std::string& text) {
  const std::optional<std::string> expanded = source.ExpandEnvironment(text);
  if (!expanded || expanded->find('%') != std::string::npos) return {};
  return *expanded;
}

std::string Folder(const SystemFolderSource& source, std::string path) {
  return WithTrailingDelimiter(std::move(path), source.Delimiter());
}

std::string SubFolder(const SystemFolderSource& source, const std::string& parent,
                      const char* name) {
  // Without the parent the name alone would be a relative path.
  if (parent.empty()) return {};
  return Folder(source, parent + name);
}

}  // namespace

std::string WithTrailingDelimiter(std::string path, char delimiter) {
  if (!path.empty() && !IsDelimiter(path.back(), delimiter)) path.push_back(delimiter);
  return path;
}

std::string DriveRoot(std::string_view path, char delimiter) {
  const auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') {
    return std::string(path.substr(0, 2)) + delimiter;
  }
  if (path.size() >= 2 && IsDelimiter(path[0], delimiter) && IsDelimiter(path[1], delimiter)) {
    // "\\server\share\...": the root is server and share.
    size_t server_end = 2;
    while (server_end < path.size() && !IsDelimiter(path[server_end], delimiter)) ++server_end;
    if (server_end == 2 || server_end >= path.size()) return {};
    size_t share_end = server_end + 1;
    while (share_end < path.size() && !IsDelimiter(path[share_end], delimiter)) ++share_end;
    if (share_end == server_end + 1) return {};
    return std::string(path.substr(0, share_end)) + delimiter;
  }
  return {};
}

SystemFolders ComputeSystemFolders(const SystemFolderSource& source) {
  SystemFolders f;
  f.windows = Folder(source, source.WindowsFolder());
  f.system = Folder(source, source.SystemFolder());

  std::string temp = source.TempFolder();
  for (const char* name : {"TMP", "TEMP", "HOMEPATH"}) {
    if (!temp.empty()) break;
    temp = source.EnvironmentVariable(name);
  }
  f.temp = Folder(source, temp);

  f.documents = Folder(source, source.ShellFolder(kShellFolderDocuments));
  f.desktop = Folder(source, source.ShellFolder(kShellFolderDesktop));

  std::string program_files = source.ShellFolder(kShellFolderProgramFiles);
  if (program_files.empty()) program_files = ExpandFully(source, "%ProgramFiles%");
  if (!program_files.empty()) {
    f.program_files = Folder(source, program_files);
  } else if (std::string root = DriveRoot(f.windows, source.Delimiter()); !root.empty()) {
    // The drive root, not the bare drive: "C:Program Files" would be relative
    // to the current folder of drive C.
    f.program_files = Folder(source, root + "Program Files");
  }

  std::string home = ExpandFully(source, "%HOMEDRIVE%%HOMEPATH%");
  f.home = home.empty() ? f.documents : Folder(source, home);
  f.user_programs = SubFolder(source, f.home, "Programs");

  std::string app_data = ExpandFully(source, "%APPDATA%");
  f.app_data = app_data.empty() ? f.documents : Folder(source, app_data);

  std::string music = source.ShellFolder(kShellFolderMusic);
  f.music = music.empty() ? SubFolder(source, f.documents, "My Music") : Folder(source, music);
  std::string pictures = source.ShellFolder(kShellFolderPictures);
  f.pictures =
      pictures.empty() ? SubFolder(source, f.documents, "My Pictures") : Folder(source, pictures);
  return f;
}

std::string ShellFolderPath(int id) {
  const SystemFolderSource& source = NativeSystemFolderSource();
  return WithTrailingDelimiter(source.ShellFolder(id), source.Delimiter());
}

}  // namespace vantor::platform
