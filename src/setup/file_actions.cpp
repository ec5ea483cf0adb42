// The actions of the folder and file items.
//
// Until these actions are built, every item here behaves like the base item:
// it succeeds without touching the machine.
#include "setup/items_file.h"

namespace vantor {

bool TXUIFolderItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIDelFolderItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIFileItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUITextFileItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUICopyFileItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIDelFileItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUICopyFilesItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIDelFilesItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIRenameFileItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

bool TXUIRenameFilesItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  return TXUICustomItem::Execute(undo);
}

}  // namespace vantor
