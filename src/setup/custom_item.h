// The base of every setup script item and the list that owns a script's items.
//
// An item is one action or one piece of data of the script. The installation
// run expands its paths, tests ShouldRun (conditions.h), executes it and keeps
// the undo item it hands back. Item classes publish their properties in one
// table each (StaticClass), which also drives CopyFrom and Equals.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "setup/script_types.h"
#include "storage/filerable.h"
#include "storage/object_list.h"
#include "storage/persistent.h"
#include "storage/persistent_class.h"

namespace vantor {

class TXUICustomItem : public TXLocalizedPersistent, public IXDataStorable {
  VANTOR_PERSISTENT_CLASS(TXUICustomItem, TXLocalizedPersistent);

  // Whether attached data (the content of a file item) travels inline in
  // the item's stored form. The script filer switches it off before writing
  // an item, because the content goes into a record of its own. Items
  // without attached data ignore it.
  virtual void SetDataStorable(bool storable);
  void SetStoreData(bool store) final { SetDataStorable(store); }
  // Replaces path macros in the properties its table marks Expanded, in place.
  virtual void ExpandPaths();
  // Performs the item's action. On success the item may hand back the item
  // that reverses it. The base succeeds and does nothing.
  virtual bool Execute(std::unique_ptr<TXUICustomItem>& undo);
  // What progress and error messages name as the item's target.
  virtual std::string GetTarget() const;

  // LgID (inherited): 0 = every language, else only this installation language.
  uint8_t LogIdx = 0;
  TXUIErrorOptions ErrorOptions = eoIgnore;
  TXUISection Section = isNone;
  uint8_t Component = 0;
  bool IsUndo = false;
  bool SaveUndo = false;
  TXUIConditions Condition{cdAlways};
  std::string UpgFromVer;
  std::string UpgToVer;
};

// The script's items in script order; owns them.
class TXUIObjectList : public TXObjectList {
 public:
  TXUIObjectList() : TXObjectList(&TXUICustomItem::StaticClass()) {}

  TXUICustomItem& Item(int index) const { return static_cast<TXUICustomItem&>(At(index)); }
  TXUICustomItem& operator[](int index) const { return Item(index); }
  // Appends an item and answers it (typed), for building scripts in code.
  template <class T>
  T& AddNew() {
    auto item = std::make_unique<T>();
    T& added = *item;
    Add(std::move(item));
    return added;
  }

  // Puts the items into the opposite order.
  void ReverseItems();
};

}  // namespace vantor
