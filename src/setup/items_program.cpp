#include "setup/items_program.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUIExecuteItem, table) {
  table.Property("Parameters", &TXUIExecuteItem::Parameters)
      .Expanded()
      .Property("WorkingFolder", &TXUIExecuteItem::WorkingFolder)
      .Expanded()
      .Property("RunMinimized", &TXUIExecuteItem::RunMinimized);
}

VANTOR_CLASS_TABLE(TXUIMessageItem, table) {
  table.Property("WndClass", &TXUIMessageItem::WndClass)
      .Property("WndTitle", &TXUIMessageItem::WndTitle)
      .Property("MsgName", &TXUIMessageItem::MsgName)
      .Property("WndMsg", &TXUIMessageItem::WndMsg)
      .Property("Timeout", &TXUIMessageItem::Timeout)
      .Property("wParam", &TXUIMessageItem::wParam)
      .Property("lParam", &TXUIMessageItem::lParam)
      .Property("Options", &TXUIMessageItem::Options)
      .Property("Broadcast", &TXUIMessageItem::Broadcast);
}

}  // namespace vantor
