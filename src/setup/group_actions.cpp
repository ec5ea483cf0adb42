// The actions of the program-group and shortcut items. Groups and shortcuts
// live below a shell special folder (FolderID); a FolderID the system does not
// know gives an empty folder, so the name alone is used, relative to the
// current folder.
#include "core/error_store.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/system_folders.h"
#include "setup/action_support.h"
#include "setup/install_variables.h"
#include "setup/items_file.h"
#include "setup/items_group.h"

namespace vantor {
namespace {

std::string SpecialFolder(int32_t id) {
  return platform::ShellFolderPath(id);
}

}  // namespace

bool TXUIGroupItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  const std::string path = SpecialFolder(FolderID) + GroupName;
  if (!platform::CreateFolders(path)) {
    SetFirstError(kErrCreateFolder, 0, path);
    return false;
  }
  if (SaveUndo) NewUndoItem<TXUIDelFolderItem>(*this, undo).FolderName = path;
  return true;
}

bool TXUIDelGroupItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  const std::string path = SpecialFolder(FolderID) + GroupName;
  if (!platform::FolderExists(path)) return true;
  return platform::RemoveFolder(path);
}

bool TXUIIconItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  // The user unticked desktop shortcuts: nothing to create and nothing to undo.
  if (IsDesktop && !CreateDesktopShortcut) return true;
  const std::string link_path = SpecialFolder(FolderID) + LinkName;
  platform::ShellLink link;
  link.target = FileName;
  link.arguments = Parameters;
  link.working_folder = WorkingFolder;
  link.description = Description;
  link.icon_index = IconIndex;
  if (!platform::CreateShellLink(link_path, link)) {
    SetFirstError(kErrFileOperation, 0, link_path);
    return false;
  }
  platform::NotifyFileCreated(link_path);
  std::string folder = platform::ExtractFilePath(link_path);
  if (folder.size() > 1) folder.pop_back();
  platform::NotifyFolderChanged(folder);
  if (SaveUndo) NewUndoItem<TXUIDelFileItem>(*this, undo).FileName = link_path;
  return true;
}

bool TXUIDelIconItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  const std::string link_path = SpecialFolder(FolderID) + LinkName;
  if (!platform::FileExists(link_path)) return true;
  return platform::FileDelete(link_path);
}

}  // namespace vantor
