#include "setup/items_search.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUICustomSearchVersionItem, table) {
  table.Property("FileName", &TXUICustomSearchVersionItem::FileName)
      .Expanded()
      .Property("FromVersion", &TXUICustomSearchVersionItem::FromVersion)
      .Property("ToVersion", &TXUICustomSearchVersionItem::ToVersion)
      .Property("Find", &TXUICustomSearchVersionItem::Find)
      .Property("Options", &TXUICustomSearchVersionItem::Options);
}

VANTOR_CLASS_TABLE(TXUIFolderSearchVersionItem, table) {}

VANTOR_CLASS_TABLE(TXUIRegSearchVersionItem, table) {
  table.Property("RootID", &TXUIRegSearchVersionItem::RootID)
      .Property("KeyName", &TXUIRegSearchVersionItem::KeyName)
      .Expanded()
      .Property("ValueName", &TXUIRegSearchVersionItem::ValueName)
      .Expanded();
}

}  // namespace vantor
