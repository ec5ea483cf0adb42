#include "storage/data_index.h"

#include "storage/ascii_case.h"
#include "storage/class_registry.h"
#include "storage/persistent_class.h"

namespace vantor {

const TXClass& TXDataIndexItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXDataIndexItem, TXFilerableItem>("TXDataIndexItem")
                                 .Property("Name", &TXDataIndexItem::Name)
                                 .Property("LgID", &TXDataIndexItem::LgID)
                                 .Default(0)
                                 .Property("Idx", &TXDataIndexItem::Idx)
                                 .Property("XFilter", &TXFilerableItem::XFilter);
  return cls;
}

const TXClass& TXDataIndexCollection::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXDataIndexCollection, TXCollection>("TXDataIndexCollection");
  return cls;
}

TXDataIndexItem& TXDataIndexCollection::Add(std::string_view name) {
  TXDataIndexItem& item = TXCollectionOf<TXDataIndexItem>::Add();
  item.Name = std::string(name);
  item.Idx = item.Index() + first_index_;
  return item;
}

TXDataIndexItem* TXDataIndexCollection::Find(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (AsciiEqualNoCase(Item(i).Name, name)) return &Item(i);
  }
  return nullptr;
}

int32_t TXDataIndexCollection::IndexOf(std::string_view name) const {
  const TXDataIndexItem* item = Find(name);
  return item ? item->Idx : 0;
}

const TXClass& TXDataIndex::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXDataIndex, TXFilerablePersistent>("TXDataIndex")
                                 .Property("DataIndex", &TXDataIndex::DataIndex);
  return cls;
}

bool RegisterFilerClasses() {
  return RegisterClasses({&TXDataIndex::StaticClass(), &TXDataIndexCollection::StaticClass(),
                          &TXDataIndexItem::StaticClass(), &TXFilerableObject::StaticClass(),
                          &TXLgObject::StaticClass()});
}

}  // namespace vantor
