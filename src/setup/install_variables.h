// The process-wide installation variables: what the installation in progress
// is about. Scripts reach them through path macros (macro_providers.h) and item
// conditions (ShouldRun).
//
// Plain values without locks. The wizard flow keeps writers apart: pages write
// on the user-interface thread, the version search on the download thread while
// the user-interface thread waits, the installation run on its worker thread
// while the pages only show progress.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "setup/script_types.h"

namespace vantor {

// A set of application and component numbers 0..255.
using TXComponentSet = std::bitset<256>;

// Language id of the installation; 9 (English) at program start.
extern int32_t InstallLgID;
// Destination folder, "<install>"; ends with a path delimiter once set.
extern std::string InstallFolder;
// Program group name, "<group>".
extern std::string GroupName;
// Folder of an older installed version, "<old>"; ends with a delimiter once set.
extern std::string OldFolder;
// Folder of an installed copy this script updates in place; ends with a delimiter once set.
extern std::string UpgradeFolder;
// Folder for uninstall records, "<ui>"; ends with a delimiter once set.
extern std::string UninstallFolder;
// The user's choice to create desktop shortcuts.
extern bool CreateDesktopShortcut;
// AppIdx of each chosen application and Idx of each chosen component.
extern TXComponentSet SelectedComponents;
// Situation flags that item conditions test (cdReinstall, cdOld).
extern TXUIConditions InstallState;

// The state for a new script: strings empty, flags false, SelectedComponents
// {0}, InstallState empty. InstallLgID is kept. The process starts with
// InstallLgID 9 and everything else empty (SelectedComponents too).
void ResetInstallVariables();

}  // namespace vantor
