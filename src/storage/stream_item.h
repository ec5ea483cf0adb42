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
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }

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
 public:
  TXStreamItem() : TXCustomStreamItem(std::make_unique<TXStreamObject>()) {}
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }

  // Published as Data.
  TXStreamObject* GetData() const { return &DataObject(); }
};

class TXImageItem : public TXCustomStreamItem {
 public:
  TXImageItem() : TXCustomStreamItem(std::make_unique<TXImageObject>()) {}
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }

  // Published as Data.
  TXImageObject* GetData() const { return static_cast<TXImageObject*>(&DataObject()); }
};

class TXStreamCollection : public TXCollectionOf<TXStreamItem> {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }

  // The first item of that name (ASCII case-insensitive), or nullptr.
  TXStreamItem* Find(std::string_view name) const;
};

class TXImageCollection : public TXCollectionOf<TXImageItem> {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }

  TXImageItem* Find(std::string_view name) const;
};

}  // namespace vantor
