#include "setup/items_group.h"

namespace vantor {

const TXClass& TXUICustomGroupItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUICustomGroupItem, TXUICustomItem>("TXUICustomGroupItem")
          .Property("FolderID", &TXUICustomGroupItem::FolderID);
  return cls;
}

const TXClass& TXUIGroupItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIGroupItem, TXUICustomGroupItem>("TXUIGroupItem")
                                 .Property("GroupName", &TXUIGroupItem::GroupName);
  return cls;
}

void TXUIGroupItem::ExpandPaths() {
  ExpandEach({&GroupName});
}

const TXClass& TXUIDelGroupItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIDelGroupItem, TXUIGroupItem>("TXUIDelGroupItem");
  return cls;
}

const TXClass& TXUIIconItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIIconItem, TXUICustomGroupItem>("TXUIIconItem")
                                 .Property("IconIndex", &TXUIIconItem::IconIndex)
                                 .Property("IsDesktop", &TXUIIconItem::IsDesktop)
                                 .Property("LinkName", &TXUIIconItem::LinkName)
                                 .Property("Description", &TXUIIconItem::Description)
                                 .Property("FileName", &TXUIIconItem::FileName)
                                 .Property("Parameters", &TXUIIconItem::Parameters)
                                 .Property("WorkingFolder", &TXUIIconItem::WorkingFolder);
  return cls;
}

void TXUIIconItem::ExpandPaths() {
  ExpandEach({&LinkName, &FileName, &Parameters, &WorkingFolder});
}

const TXClass& TXUIDelIconItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIDelIconItem, TXUICustomGroupItem>("TXUIDelIconItem")
          .Property("LinkName", &TXUIDelIconItem::LinkName);
  return cls;
}

void TXUIDelIconItem::ExpandPaths() {
  ExpandEach({&LinkName});
}

}  // namespace vantor
