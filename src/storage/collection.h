// Collections: owned items of one item class. Reading a collection from the
// stored form replaces its whole content; each item is written as an <i>
// element named after the item's display name.
//
//   class TXStringItem : public TXLocalizedCollectionItem {
//     VANTOR_PERSISTENT_CLASS(TXStringItem, TXLocalizedCollectionItem);
//     std::string GetDisplayName() const override { return Name; }
//     void SetDisplayName(const std::string& name) override { Name = name; }
//     std::string Name;
//     ...
//   };
//   TXCollectionOf<TXStringItem> UIInfo;   // a published property of its owner
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "storage/persistent.h"

namespace vantor {

class TXCollection;

class TXCollectionItem : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXCollectionItem, TXPersistent);

  // The collection holding the item; nullptr while it stands alone.
  TXCollection* Collection() const { return collection_; }
  // Position in the collection, -1 while it stands alone.
  int Index() const;

  // The name of the item's <i> element. By default the class name, and
  // setting it does nothing; items with a name property override both.
  virtual std::string GetDisplayName() const;
  virtual void SetDisplayName(const std::string& name);

 private:
  friend class TXCollection;
  TXCollection* collection_ = nullptr;
};

// Collection items of classes that carry a language in a property of their own.
class TXLocalizedCollectionItem : public TXCollectionItem {
  VANTOR_PERSISTENT_CLASS(TXLocalizedCollectionItem, TXCollectionItem);
};

class TXCollection : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXCollection, TXPersistent);

  // item_class must describe a TXCollectionItem class that can be created.
  explicit TXCollection(const TXClass& item_class) : item_class_(&item_class) {}

  TXCollection* AsCollection() override { return this; }
  const TXCollection* AsCollection() const override { return this; }

  const TXClass& ItemClass() const { return *item_class_; }
  // The object the collection belongs to (for items that ask their owner).
  TXPersistent* Owner() const { return owner_; }
  void SetOwner(TXPersistent* owner) { owner_ = owner; }

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  TXCollectionItem& Item(int index) const { return *items_[static_cast<size_t>(index)]; }
  TXCollectionItem& operator[](int index) const { return Item(index); }

  // A new item of the item class at the end; nullptr when it cannot be created.
  TXCollectionItem* AddItem();
  // Takes an item of the item class (or a subclass); nullptr and nothing
  // happens otherwise.
  TXCollectionItem* Append(std::unique_ptr<TXCollectionItem> item);
  void Delete(int index);
  // Moves the item at from to position to.
  void Move(int from, int to);
  std::unique_ptr<TXCollectionItem> Extract(int index);
  int IndexOf(const TXCollectionItem* item) const;
  // Removes every item.
  void Clear() override;

  // Items are recreated by the item class and copied one by one.
  void CopyFrom(const TXPersistent& source) override;
  bool Equals(const TXPersistent& other) const override;

 private:
  const TXClass* item_class_;
  TXPersistent* owner_ = nullptr;
  std::vector<std::unique_ptr<TXCollectionItem>> items_;
};

// A collection with typed access to its items.
template <class TItem>
class TXCollectionOf : public TXCollection {
 public:
  TXCollectionOf() : TXCollection(TItem::StaticClass()) {}

  TItem& Add() { return static_cast<TItem&>(*AddItem()); }
  TItem& Item(int index) const { return static_cast<TItem&>(TXCollection::Item(index)); }
  TItem& operator[](int index) const { return Item(index); }
};

}  // namespace vantor
