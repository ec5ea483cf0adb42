#include "storage/filerable.h"

#include "storage/persistent_class.h"

namespace vantor {

// --- TXFilerablePersistent and TXFilerableItem --------------------------------

VANTOR_CLASS_TABLE(TXFilerablePersistent, table) {}

VANTOR_CLASS_TABLE(TXFilerableItem, table) {}

// --- TXFilerableObject and TXLgObject ----------------------------------------

VANTOR_CLASS_TABLE(TXFilerableObject, table) {
  table.Property("LgID", &TXFilerableObject::LgID)
      .Property("Text", &TXFilerableObject::Text)
      .Property("Hint", &TXFilerableObject::Hint)
      .Property("Flag", &TXFilerableObject::Flag)
      .Default(1)
      .Property("Index", &TXFilerableObject::Index)
      .Default(-1);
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

VANTOR_CLASS_TABLE(TXLgObject, table) {}

}  // namespace vantor
