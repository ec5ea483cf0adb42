#include "setup/custom_item.h"

#include "core/error_store.h"
#include "setup/macros.h"

namespace vantor {

const TXClass& TXUICustomItem::StaticClass() {
  // LgID comes first from the localized base, with its declared default 0.
  static const TXClass cls =
      TXClass::Derive<TXUICustomItem, TXLocalizedPersistent>("TXUICustomItem")
          .Property("LogIdx", &TXUICustomItem::LogIdx)
          .Property("ErrorOptions", &TXUICustomItem::ErrorOptions)
          .Property("Section", &TXUICustomItem::Section)
          .Property("Component", &TXUICustomItem::Component)
          .Property("IsUndo", &TXUICustomItem::IsUndo)
          .Property("SaveUndo", &TXUICustomItem::SaveUndo)
          .Property("Condition", &TXUICustomItem::Condition)
          .Property("UpgFromVer", &TXUICustomItem::UpgFromVer)
          .Property("UpgToVer", &TXUICustomItem::UpgToVer);
  return cls;
}

void TXUICustomItem::SetDataStorable(bool) {}

void TXUICustomItem::ExpandPaths() {}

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

void ExpandEach(std::initializer_list<std::string*> texts) {
  for (std::string* text : texts) *text = ExpandMacros(*text);
}

}  // namespace vantor
