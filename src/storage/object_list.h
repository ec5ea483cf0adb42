// An owning list of persistent objects of any registered class. Reading it
// from the stored form appends: each <i type="Class"> element creates an
// instance of the named class (unknown classes are skipped).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "storage/persistent.h"

namespace vantor {

class TXObjectList : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXObjectList, TXPersistent);

  // element_base: the class every element must inherit from; reading skips
  // elements of other classes. nullptr (default) admits every class.
  explicit TXObjectList(const TXClass* element_base = nullptr) : element_base_(element_base) {}

  TXObjectList* AsObjectList() override { return this; }
  const TXObjectList* AsObjectList() const override { return this; }

  const TXClass* ElementBase() const { return element_base_; }
  // True when an object of cls may be an element.
  bool Admits(const TXClass& cls) const;

  int Count() const { return static_cast<int>(objects_.size()); }
  bool Empty() const { return objects_.empty(); }
  TXPersistent& At(int index) const { return *objects_[static_cast<size_t>(index)]; }
  TXPersistent& operator[](int index) const { return At(index); }
  // The element as T, or nullptr when it is of another class.
  template <class T>
  T* As(int index) const {
    return dynamic_cast<T*>(objects_[static_cast<size_t>(index)].get());
  }

  // Appends and answers the object; nullptr (object dropped) when it is null
  // or not admitted.
  TXPersistent* Add(std::unique_ptr<TXPersistent> object);
  TXPersistent* Insert(int index, std::unique_ptr<TXPersistent> object);
  void Delete(int index);
  std::unique_ptr<TXPersistent> Extract(int index);
  // Moves every element of source to the end of this list, in order.
  void AppendFrom(TXObjectList& source);
  void Reverse();
  int IndexOf(const TXPersistent* object) const;
  void Clear() override;

  // Elements are recreated by their classes and copied.
  void CopyFrom(const TXPersistent& source) override;
  bool Equals(const TXPersistent& other) const override;

 private:
  const TXClass* element_base_;
  std::vector<std::unique_ptr<TXPersistent>> objects_;
};

}  // namespace vantor
