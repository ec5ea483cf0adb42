#include "setup/items_group.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUICustomGroupItem, table) {
  table.Property("FolderID", &TXUICustomGroupItem::FolderID);
}

VANTOR_CLASS_TABLE(TXUIGroupItem, table) {
  table.Property("GroupName", &TXUIGroupItem::GroupName).Expanded();
}

VANTOR_CLASS_TABLE(TXUIDelGroupItem, table) {}

VANTOR_CLASS_TABLE(TXUIIconItem, table) {
  table.Property("IconIndex", &TXUIIconItem::IconIndex)
      .Property("IsDesktop", &TXUIIconItem::IsDesktop)
      .Property("LinkName", &TXUIIconItem::LinkName)
      .Expanded()
      .Property("Description", &TXUIIconItem::Description)
      .Property("FileName", &TXUIIconItem::FileName)
      .Expanded()
      .Property("Parameters", &TXUIIconItem::Parameters)
      .Expanded()
      .Property("WorkingFolder", &TXUIIconItem::WorkingFolder)
      .Expanded();
}

VANTOR_CLASS_TABLE(TXUIDelIconItem, table) {
  table.Property("LinkName", &TXUIDelIconItem::LinkName).Expanded();
}

}  // namespace vantor
