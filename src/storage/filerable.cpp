#include "storage/filerable.h"

#include "storage/persistent_class.h"

namespace vantor {

// --- TXFilerablePersistent ---------------------------------------------------

const TXClass& TXFilerablePersistent::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXFilerablePersistent, TXLocalizedPersistent>("TXFilerablePersistent");
  return cls;
}

void TXFilerablePersistent::CopyFrom(const TXPersistent& source) {
  if (&source == this) return;
  TXLocalizedPersistent::CopyFrom(source);
  if (const auto* from = dynamic_cast<const TXFilerablePersistent*>(&source)) {
    FilerIndex = from->FilerIndex;
    XFilter = from->XFilter;
  }
}

void TXFilerablePersistent::Clear() {
  TXLocalizedPersistent::Clear();
  FilerIndex = -1;
  XFilter.clear();
}

// --- TXFilerableItem ---------------------------------------------------------

const TXClass& TXFilerableItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXFilerableItem, TXLocalizedCollectionItem>("TXFilerableItem");
  return cls;
}

void TXFilerableItem::CopyFrom(const TXPersistent& source) {
  if (&source == this) return;
  TXLocalizedCollectionItem::CopyFrom(source);
  if (const auto* from = dynamic_cast<const TXFilerableItem*>(&source)) {
    FilerIndex = from->FilerIndex;
    XFilter = from->XFilter;
  }
}

void TXFilerableItem::Clear() {
  TXLocalizedCollectionItem::Clear();
  FilerIndex = -1;
  XFilter.clear();
}

// --- TXFilerableObject and TXLgObject ----------------------------------------

const TXClass& TXFilerableObject::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXFilerableObject, TXPersistent>("TXFilerableObject")
                                 .Property("LgID", &TXFilerableObject::LgID)
                                 .Property("Text", &TXFilerableObject::Text)
                                 .Property("Hint", &TXFilerableObject::Hint)
                                 .Property("Flag", &TXFilerableObject::Flag)
                                 .Default(1)
                                 .Property("Index", &TXFilerableObject::Index)
                                 .Default(-1);
  return cls;
}

void TXFilerableObject::CopyFrom(const TXPersistent& source) {
  if (&source == this) return;
  const auto* from = dynamic_cast<const TXFilerableObject*>(&source);
  if (from == nullptr) return;
  LgID = from->LgID;
  Text = from->Text;
  Flag = from->Flag;
  Index = from->Index;
  State |= fosChanged;
}

void TXFilerableObject::Clear() {
  LgID = ClearedLgID();
  Text.clear();
  Hint.clear();
  Flag = 1;
  Index = -1;
  State = 0;
}

const TXClass& TXLgObject::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXLgObject, TXFilerableObject>("TXLgObject");
  return cls;
}

}  // namespace vantor
