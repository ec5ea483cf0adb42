#include "storage/data_index.h"

#include "storage/ascii_case.h"
#include "storage/persistent_class.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXDataIndexItem, table) {
  table.Property("Name", &TXDataIndexItem::Name)
      .Property("LgID", &TXDataIndexItem::LgID)
      .Default(0)
      .Property("Idx", &TXDataIndexItem::Idx)
      .Property("XFilter", &TXFilerableItem::XFilter);
}

VANTOR_CLASS_TABLE(TXDataIndexCollection, table) {}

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

VANTOR_CLASS_TABLE(TXDataIndex, table) {
  table.Property("DataIndex", &TXDataIndex::DataIndex);
}

}  // namespace vantor
