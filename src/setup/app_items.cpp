#include "setup/app_items.h"

#include "setup/macros.h"

namespace vantor {

TXUIAppItem::TXUIAppItem() {
  UIInfo.SetOwner(this);
  TitleExtension.SetOwner(this);
}

VANTOR_CLASS_TABLE(TXUIAppItem, table) {
  table.Property("optSaveLog", &TXUIAppItem::optSaveLog)
      .Property("optCleanFolders", &TXUIAppItem::optCleanFolders)
      .Property("optRequired", &TXUIAppItem::optRequired)
      .Property("optShowComponentsTitle", &TXUIAppItem::optShowComponentsTitle)
      .Property("AppIdx", &TXUIAppItem::AppIdx)
      .Property("LogIdx", &TXUIAppItem::LogIdx)
      .Property("Title", &TXUIAppItem::Title)
      .Property("LogTitle", &TXUIAppItem::LogTitle)
      .Property("Icon", &TXUIAppItem::Icon)
      .Property("Version", &TXUIAppItem::Version)
      .Property("Mutex", &TXUIAppItem::Mutex)
      .Expanded()
      .Property("MutexTitle", &TXUIAppItem::MutexTitle)
      .Property("WndTitle", &TXUIAppItem::WndTitle)
      .Property("Folder", &TXUIAppItem::Folder)
      .Expanded()
      .Property("LaunchOperation", &TXUIAppItem::LaunchOperation)
      .Property("Launch", &TXUIAppItem::Launch)
      .Expanded()
      .Property("LaunchParams", &TXUIAppItem::LaunchParams)
      .Expanded()
      .Property("UIExe", &TXUIAppItem::UIExe)
      .Expanded()
      .Property("UILog", &TXUIAppItem::UILog)
      .Expanded()
      .Property("CleanFolders", &TXUIAppItem::CleanFolders)
      .Expanded()
      .Property("UIInfo", &TXUIAppItem::UIInfo)
      .Property("TitleExtension", &TXUIAppItem::TitleExtension);
}

VANTOR_CLASS_TABLE(TXUIAppCollection, table) {}

}  // namespace vantor
