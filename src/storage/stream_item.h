// Named data objects in collections: a stream item pairs a display name with
// a data object it owns; the collections find items by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "storage/collection.h"
#include "storage/stream_object.h"

namespace vantor {

class TXCustomStreamItem : public TXLocalizedCollectionItem {
  VANTOR_PERSISTENT_CLASS(TXCustomStreamItem, TXLocalizedCollectionItem);

  std::string Name;

  std::string GetDisplayName() const override { return Name; }
  void SetDisplayName(const std::string& name) override { Name = name; }

  // Loads the source's class and bytes into the item's own object (the item
  // never shares objects); a sized source passes on its pixel size too.
  void SetData(const TXStreamObject& source);
  TXStreamObject& DataObject() const { return *data_; }

 protected:
  explicit TXCustomStreamItem(std::unique_ptr<TXStreamObject> data) : data_(std::move(data)) {}

 private:
  std::unique_ptr<TXStreamObject> data_;
};

class TXStreamItem : public TXCustomStreamItem {
  VANTOR_PERSISTENT_CLASS(TXStreamItem, TXCustomStreamItem);

  TXStreamItem() : TXCustomStreamItem(std::make_unique<TXStreamObject>()) {}

  // Published as Data.
  TXStreamObject* GetData() const { return &DataObject(); }
};

class TXImageItem : public TXCustomStreamItem {
  VANTOR_PERSISTENT_CLASS(TXImageItem, TXCustomStreamItem);

  TXImageItem() : TXCustomStreamItem(std::make_unique<TXImageObject>()) {}

  // Published as Data.
  TXImageObject* GetData() const { return static_cast<TXImageObject*>(&DataObject()); }
};

class TXStreamCollection : public TXCollectionOf<TXStreamItem> {
  VANTOR_PERSISTENT_CLASS(TXStreamCollection, TXCollection);

  // The first item of that name (ASCII case-insensitive), or nullptr.
  TXStreamItem* Find(std::string_view name) const;
};

class TXImageCollection : public TXCollectionOf<TXImageItem> {
  VANTOR_PERSISTENT_CLASS(TXImageCollection, TXCollection);

  TXImageItem* Find(std::string_view name) const;
};

}  // namespace vantor
