#include "setup/custom_item.h"

#include "core/error_store.h"
#include "setup/macros.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUICustomItem, table) {
  // LgID comes first from the localized base, with its declared default 0.
  table.Property("LogIdx", &TXUICustomItem::LogIdx)
      .Property("ErrorOptions", &TXUICustomItem::ErrorOptions)
      .Property("Section", &TXUICustomItem::Section)
      .Property("Component", &TXUICustomItem::Component)
      .Property("IsUndo", &TXUICustomItem::IsUndo)
      .Property("SaveUndo", &TXUICustomItem::SaveUndo)
      .Property("Condition", &TXUICustomItem::Condition)
      .Property("UpgFromVer", &TXUICustomItem::UpgFromVer)
      .Property("UpgToVer", &TXUICustomItem::UpgToVer);
}

void TXUICustomItem::SetDataStorable(bool) {}

void TXUICustomItem::ExpandPaths() {
  ExpandPathProperties(*this);
}

bool TXUICustomItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  return true;
}

std::string TXUICustomItem::GetTarget() const {
  return {};
}

void TXUIObjectList::ReverseItems() {
  Reverse();
}

}  // namespace vantor
