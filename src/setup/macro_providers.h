// The three standard macro providers, added once at start-up:
//
//   installation paths  "<install>" "<group>" "<old>" "<ui>"  read from the
//                       installation variables at each expansion
//   system folders      "<win>" "<sys>" "<tmp>" "<pf>" "<wpf>" "<home>" "<desk>"
//                       "<appdata>" "<mydoc>" "<mymusic>" "<mypictures>" "<com>"
//                       "<user>"  computed once, at the first expansion after
//                       the providers are added
//   application paths   "<exe>" "<exen>" "<data>"
//
// Every folder value ends with a path delimiter; "<com>", "<user>" and "<exen>"
// are names, not folders.
#pragma once

#include <string>

#include "platform/system_folders.h"

namespace vantor {

struct SystemFolderMacros {
  platform::SystemFolders folders;
  std::string computer_name;
  std::string user_name;
};

struct ApplicationPathMacros {
  std::string exe_folder;   // "<exe>", with a delimiter
  std::string exe_path;     // "<exen>"
  std::string data_folder;  // "<data>": this installer keeps no data folder
};

// The values of the running system and program.
SystemFolderMacros QuerySystemFolderMacros();
ApplicationPathMacros QueryApplicationPathMacros();

// The provider procedures. `object` is unused for the installation paths, a
// SystemFolderMacros* and an ApplicationPathMacros* for the other two.
void InstallPathsMacroProvider(void* object, const std::string& text_in, std::string& text_out);
void SystemFoldersMacroProvider(void* object, const std::string& text_in, std::string& text_out);
void ApplicationPathsMacroProvider(void* object, const std::string& text_in, std::string& text_out);

// Start-up: queries the application paths and adds the three providers in the
// order above. A second call does nothing until
// RemoveStandardMacroProviders.
void AddStandardMacroProviders();
void RemoveStandardMacroProviders();

}  // namespace vantor
