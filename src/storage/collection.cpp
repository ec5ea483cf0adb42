#include "storage/collection.h"

#include "storage/persistent_class.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXCollectionItem, table) {}

int TXCollectionItem::Index() const {
  return collection_ != nullptr ? collection_->IndexOf(this) : -1;
}

std::string TXCollectionItem::GetDisplayName() const {
  return ClassName();
}

void TXCollectionItem::SetDisplayName(const std::string&) {}

VANTOR_CLASS_TABLE(TXLocalizedCollectionItem, table) {}

VANTOR_CLASS_TABLE(TXCollection, table) {}

TXCollectionItem* TXCollection::AddItem() {
  std::unique_ptr<TXPersistent> object = item_class_->Create();
  auto* item = dynamic_cast<TXCollectionItem*>(object.get());
  if (item == nullptr) return nullptr;
  object.release();
  return Append(std::unique_ptr<TXCollectionItem>(item));
}

TXCollectionItem* TXCollection::Append(std::unique_ptr<TXCollectionItem> item) {
  if (item == nullptr || !item->ClassInfo().InheritsFrom(*item_class_)) return nullptr;
  if (item->collection_ != nullptr) return nullptr;
  item->collection_ = this;
  items_.push_back(std::move(item));
  return items_.back().get();
}

void TXCollection::Delete(int index) {
  Extract(index);
}

void TXCollection::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
  auto item = std::move(items_[static_cast<size_t>(from)]);
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(item));
}

std::unique_ptr<TXCollectionItem> TXCollection::Extract(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  auto item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  item->collection_ = nullptr;
  return item;
}

int TXCollection::IndexOf(const TXCollectionItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

void TXCollection::Clear() {
  for (auto& item : items_) item->collection_ = nullptr;
  items_.clear();
}

void TXCollection::CopyFrom(const TXPersistent& source) {
  if (&source == this) return;
  TXPersistent::CopyFrom(source);
  const TXCollection* other = source.AsCollection();
  if (other == nullptr) return;
  Clear();
  for (const auto& from : other->items_) {
    std::unique_ptr<TXPersistent> object;
    if (from->ClassInfo().InheritsFrom(*item_class_)) object = from->ClassInfo().Create();
    if (object == nullptr) object = item_class_->Create();
    auto* item = dynamic_cast<TXCollectionItem*>(object.get());
    if (item == nullptr) continue;
    object.release();
    TXCollectionItem* added = Append(std::unique_ptr<TXCollectionItem>(item));
    if (added != nullptr) added->CopyFrom(*from);
  }
}

bool TXCollection::Equals(const TXPersistent& other) const {
  if (!TXPersistent::Equals(other)) return false;
  const TXCollection* x = other.AsCollection();
  if (x == nullptr || x->Count() != Count()) return false;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->Equals(*x->items_[i])) return false;
  }
  return true;
}

}  // namespace vantor
