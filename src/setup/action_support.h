// What the actions of every item kind share: the undo item they hand back.
#pragma once

#include <memory>

#include "setup/custom_item.h"

namespace vantor {

// Makes `undo` a new T that reverses `item`: it always runs, is ignored when it
// fails, is marked as an undo item and belongs to the item's section,
// component and language.
template <class T>
T& NewUndoItem(const TXUICustomItem& item, std::unique_ptr<TXUICustomItem>& undo) {
  auto made = std::make_unique<T>();
  made->ErrorOptions = eoIgnore;
  made->Condition = TXUIConditions{cdAlways};
  made->IsUndo = true;
  made->Section = item.Section;
  made->Component = item.Component;
  made->LgID = item.LgID;
  made->LogIdx = 0;
  made->SaveUndo = false;
  T& result = *made;
  undo = std::move(made);
  return result;
}

}  // namespace vantor
