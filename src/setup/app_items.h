// Application entries of a setup script: what the script installs as one
// application, how it is recognised while running, and what its uninstall
// entry says.
#pragma once

#include <cstdint>
#include <string>

#include "setup/macros.h"
#include "setup/string_collection.h"
#include "storage/collection.h"
#include "storage/persistent_class.h"
#include "storage/string_list.h"

namespace vantor {

class TXUIAppItem : public TXCollectionItem {
  VANTOR_PERSISTENT_CLASS(TXUIAppItem, TXCollectionItem);

  TXUIAppItem();

  // Replaces path macros in the properties its table marks Expanded (the
  // run-time paths and CleanFolders), in place.
  void ExpandPaths() { ExpandPathProperties(*this); }

  bool optSaveLog = false;
  bool optCleanFolders = false;
  bool optRequired = false;
  bool optShowComponentsTitle = false;
  uint8_t AppIdx = 0;
  uint8_t LogIdx = 0;
  std::string Title;
  std::string LogTitle;
  std::string Icon;
  std::string Version;
  // Mutex names and window titles, one per line.
  std::string Mutex;
  std::string MutexTitle;
  std::string WndTitle;
  std::string Folder;
  std::string LaunchOperation = "open";
  std::string Launch;
  std::string LaunchParams;
  std::string UIExe;
  std::string UILog;
  TXStringList CleanFolders;
  TXStringCollection UIInfo;
  TXStringCollection TitleExtension;
};

// The application entries, numbered by position.
class TXUIAppCollection : public TXCollectionOf<TXUIAppItem> {
  VANTOR_PERSISTENT_CLASS(TXUIAppCollection, TXCollection);
};

}  // namespace vantor
