// The actions of the program-group and shortcut items.
//
// Until these actions are built, every item here behaves like the base item:
// it succeeds without touching the machine.
#include "setup/items_group.h"

namespace vantor {

bool TXUIGroupItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIDelGroupItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIIconItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIDelIconItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

}  // namespace vantor
