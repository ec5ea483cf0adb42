#include "storage/object_list.h"

#include <algorithm>

#include "storage/persistent_class.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXObjectList, table) {}

bool TXObjectList::Admits(const TXClass& cls) const {
  return element_base_ == nullptr || cls.InheritsFrom(*element_base_);
}

TXPersistent* TXObjectList::Add(std::unique_ptr<TXPersistent> object) {
  return Insert(Count(), std::move(object));
}

TXPersistent* TXObjectList::Insert(int index, std::unique_ptr<TXPersistent> object) {
  if (object == nullptr || !Admits(object->ClassInfo())) return nullptr;
  index = std::clamp(index, 0, Count());
  auto it = objects_.insert(objects_.begin() + index, std::move(object));
  return it->get();
}

void TXObjectList::Delete(int index) {
  Extract(index);
}

std::unique_ptr<TXPersistent> TXObjectList::Extract(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  auto object = std::move(objects_[static_cast<size_t>(index)]);
  objects_.erase(objects_.begin() + index);
  return object;
}

void TXObjectList::AppendFrom(TXObjectList& source) {
  if (&source == this) return;
  for (auto& object : source.objects_) {
    if (Admits(object->ClassInfo())) objects_.push_back(std::move(object));
  }
  std::erase(source.objects_, nullptr);
}

void TXObjectList::Reverse() {
  std::reverse(objects_.begin(), objects_.end());
}

int TXObjectList::IndexOf(const TXPersistent* object) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].get() == object) return static_cast<int>(i);
  }
  return -1;
}

void TXObjectList::Clear() {
  objects_.clear();
}

void TXObjectList::CopyFrom(const TXPersistent& source) {
  if (&source == this) return;
  TXPersistent::CopyFrom(source);
  const TXObjectList* other = source.AsObjectList();
  if (other == nullptr) return;
  Clear();
  for (const auto& from : other->objects_) Add(from->Clone());
}

bool TXObjectList::Equals(const TXPersistent& other) const {
  if (!TXPersistent::Equals(other)) return false;
  const TXObjectList* x = other.AsObjectList();
  if (x == nullptr || x->Count() != Count()) return false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]->Equals(*x->objects_[i])) return false;
  }
  return true;
}

}  // namespace vantor
