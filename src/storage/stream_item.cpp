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

const TXClass& TXCustomStreamItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXCustomStreamItem, TXLocalizedCollectionItem>("TXCustomStreamItem")
          .Property("Name", &TXCustomStreamItem::Name);
  return cls;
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

const TXClass& TXStreamItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXStreamItem, TXCustomStreamItem>("TXStreamItem")
                                 .Property("Data", &TXStreamItem::GetData);
  return cls;
}

const TXClass& TXImageItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXImageItem, TXCustomStreamItem>("TXImageItem")
                                 .Property("Data", &TXImageItem::GetData);
  return cls;
}

const TXClass& TXStreamCollection::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXStreamCollection, TXCollection>("TXStreamCollection");
  return cls;
}

TXStreamItem* TXStreamCollection::Find(std::string_view name) const {
  return FindByName<TXStreamItem>(*this, name);
}

const TXClass& TXImageCollection::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXImageCollection, TXCollection>("TXImageCollection");
  return cls;
}

TXImageItem* TXImageCollection::Find(std::string_view name) const {
  return FindByName<TXImageItem>(*this, name);
}

}  // namespace vantor
