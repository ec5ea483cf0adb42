// The actions of the program and window-message items.
//
// Until these actions are built, every item here behaves like the base item:
// it succeeds without touching the machine.
#include "setup/items_program.h"

namespace vantor {

bool TXUIExecuteItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIMessageItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

}  // namespace vantor
