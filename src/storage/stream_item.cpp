#include "storage/stream_item.h"

#include "storage/ascii_case.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

template <class TItem, class TCollection>
TItem* FindByName(const TCollection& collection, std::string_view name) {
  for (int i = 0; i < collection.Count(); ++i) {
    TItem& item = collection.Item(i);
    if (AsciiEqualNoCase(item.Name, name)) return &item;
  }
  return nullptr;
}

}  // namespace

VANTOR_CLASS_TABLE(TXCustomStreamItem, table) {
  table.Property("Name", &TXCustomStreamItem::Name);
}

void TXCustomStreamItem::SetData(const TXStreamObject& source) {
  if (&source == data_.get()) return;
  data_->LoadData(source.DataClass, source.Bytes());
  auto* to = dynamic_cast<TXCustomSizeStreamObject*>(data_.get());
  const auto* from = dynamic_cast<const TXCustomSizeStreamObject*>(&source);
  if (to != nullptr && from != nullptr) {
    to->Width = from->Width;
    to->Height = from->Height;
  }
}

VANTOR_CLASS_TABLE(TXStreamItem, table) {
  table.Property("Data", &TXStreamItem::GetData);
}

VANTOR_CLASS_TABLE(TXImageItem, table) {
  table.Property("Data", &TXImageItem::GetData);
}

VANTOR_CLASS_TABLE(TXStreamCollection, table) {}

TXStreamItem* TXStreamCollection::Find(std::string_view name) const {
  return FindByName<TXStreamItem>(*this, name);
}

VANTOR_CLASS_TABLE(TXImageCollection, table) {}

TXImageItem* TXImageCollection::Find(std::string_view name) const {
  return FindByName<TXImageItem>(*this, name);
}

}  // namespace vantor
