#include "setup/app_items.h"

#include "setup/macros.h"

namespace vantor {

TXUIAppItem::TXUIAppItem() {
  UIInfo.SetOwner(this);
  TitleExtension.SetOwner(this);
}

const TXClass& TXUIAppItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIAppItem, TXCollectionItem>("TXUIAppItem")
          .Property("optSaveLog", &TXUIAppItem::optSaveLog)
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
          .Property("MutexTitle", &TXUIAppItem::MutexTitle)
          .Property("WndTitle", &TXUIAppItem::WndTitle)
          .Property("Folder", &TXUIAppItem::Folder)
          .Property("LaunchOperation", &TXUIAppItem::LaunchOperation)
          .Property("Launch", &TXUIAppItem::Launch)
          .Property("LaunchParams", &TXUIAppItem::LaunchParams)
          .Property("UIExe", &TXUIAppItem::UIExe)
          .Property("UILog", &TXUIAppItem::UILog)
          .Property("CleanFolders", &TXUIAppItem::CleanFolders)
          .Property("UIInfo", &TXUIAppItem::UIInfo)
          .Property("TitleExtension", &TXUIAppItem::TitleExtension);
  return cls;
}

void TXUIAppItem::ExpandPaths() {
  for (std::string* text : {&Mutex, &Folder, &Launch, &LaunchParams, &UIExe, &UILog}) {
    *text = ExpandMacros(*text);
  }
  CleanFolders.SetText(ExpandMacros(CleanFolders.Text()));
}

const TXClass& TXUIAppCollection::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIAppCollection, TXCollection>("TXUIAppCollection");
  return cls;
}

}  // namespace vantor
