#include "setup/items_search.h"

namespace vantor {

const TXClass& TXUICustomSearchVersionItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUICustomSearchVersionItem, TXUICustomItem>("TXUICustomSearchVersionItem")
          .Property("FileName", &TXUICustomSearchVersionItem::FileName)
          .Property("FromVersion", &TXUICustomSearchVersionItem::FromVersion)
          .Property("ToVersion", &TXUICustomSearchVersionItem::ToVersion)
          .Property("Find", &TXUICustomSearchVersionItem::Find)
          .Property("Options", &TXUICustomSearchVersionItem::Options);
  return cls;
}

void TXUICustomSearchVersionItem::ExpandPaths() {
  ExpandEach({&FileName});
}

const TXClass& TXUIFolderSearchVersionItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIFolderSearchVersionItem, TXUICustomSearchVersionItem>(
          "TXUIFolderSearchVersionItem");
  return cls;
}

const TXClass& TXUIRegSearchVersionItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIRegSearchVersionItem, TXUICustomSearchVersionItem>(
                                 "TXUIRegSearchVersionItem")
                                 .Property("RootID", &TXUIRegSearchVersionItem::RootID)
                                 .Property("KeyName", &TXUIRegSearchVersionItem::KeyName)
                                 .Property("ValueName", &TXUIRegSearchVersionItem::ValueName);
  return cls;
}

void TXUIRegSearchVersionItem::ExpandPaths() {
  ExpandEach({&FileName, &KeyName, &ValueName});
}

}  // namespace vantor
