// Shell services: shell links, change notifications and starting a program or
// document with a verb. Special folders by id are ShellFolderPath
// (system_folders.h).
#pragma once

#include <string>

namespace vantor::platform {

struct ShellLink {
  std::string target;
  std::string arguments;
  std::string working_folder;
  std::string description;
  std::string icon_file;  // empty: no explicit icon
  int icon_index = 0;
};

// Writes the link file at `link_path`; false when the link object cannot be
// made or the file not stored.
//
// win32: IShellLinkW saved through IPersistFile. An icon index above 0 without an
// icon file takes the target's icon of that index; -1 looks the icon up from
// the target's class. posix: a .desktop file (Exec, Path, Comment, Icon, and the
// icon index as X-Vantor-IconIndex).
bool CreateShellLink(const std::string& link_path, const ShellLink& link);
// Reads a link back (for checks and the uninstaller); false when unreadable.
bool ReadShellLink(const std::string& link_path, ShellLink& link);

// Tells the shell that a file appeared and that a folder changed. posix: nothing.
void NotifyFileCreated(const std::string& path);
void NotifyFolderChanged(const std::string& folder);
// Tells the shell that file associations may have changed (SHCNE_ASSOCCHANGED).
// posix: only counted, so tests can see that it was sent.
void NotifyAssociationsChanged();
// How many times NotifyAssociationsChanged ran in this process.
unsigned AssociationNotificationCount();

// Starts a program or opens a document with a verb ("open"); false when
// nothing could be started. posix: xdg-open for "open" when installed.
bool ShellOpen(const std::string& file, const std::string& parameters = {},
               const std::string& verb = "open");

}  // namespace vantor::platform
