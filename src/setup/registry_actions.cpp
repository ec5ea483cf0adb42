// The actions of the registry, INI-like, profile and system-parameter items.
//
// Until these actions are built, every item here behaves like the base item:
// it succeeds without touching the machine.
#include "setup/items_registry.h"

namespace vantor {

bool TXUIXIniItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIDelXIniItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIRegKeyItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIDelRegKeyItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIRegValItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIDelRegValItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUISysParametersItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUISysProfilesItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

}  // namespace vantor
