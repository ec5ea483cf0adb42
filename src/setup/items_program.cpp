#include "setup/items_program.h"

namespace vantor {

const TXClass& TXUIExecuteItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIExecuteItem, TXUICustomFileItem>("TXUIExecuteItem")
                                 .Property("Parameters", &TXUIExecuteItem::Parameters)
                                 .Property("WorkingFolder", &TXUIExecuteItem::WorkingFolder)
                                 .Property("RunMinimized", &TXUIExecuteItem::RunMinimized);
  return cls;
}

void TXUIExecuteItem::ExpandPaths() {
  ExpandEach({&FileName, &Parameters, &WorkingFolder});
}

const TXClass& TXUIMessageItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIMessageItem, TXUICustomItem>("TXUIMessageItem")
                                 .Property("WndClass", &TXUIMessageItem::WndClass)
                                 .Property("WndTitle", &TXUIMessageItem::WndTitle)
                                 .Property("MsgName", &TXUIMessageItem::MsgName)
                                 .Property("WndMsg", &TXUIMessageItem::WndMsg)
                                 .Property("Timeout", &TXUIMessageItem::Timeout)
                                 .Property("wParam", &TXUIMessageItem::wParam)
                                 .Property("lParam", &TXUIMessageItem::lParam)
                                 .Property("Options", &TXUIMessageItem::Options)
                                 .Property("Broadcast", &TXUIMessageItem::Broadcast);
  return cls;
}

}  // namespace vantor
