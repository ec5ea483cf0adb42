// Running programs and sending window messages. Their actions live in
// program_actions.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "setup/items_file.h"

namespace vantor {

// Starts FileName and waits until it ends.
class TXUIExecuteItem : public TXUICustomFileItem {
  VANTOR_PERSISTENT_CLASS(TXUIExecuteItem, TXUICustomFileItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  std::string Parameters;
  std::string WorkingFolder;
  bool RunMinimized = false;
};

// Sends or posts a window message to chosen top-level windows or to all.
// None of its fields is expanded.
class TXUIMessageItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUIMessageItem, TXUICustomItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  std::string WndClass;
  std::string WndTitle;
  std::string MsgName;
  uint32_t WndMsg = 0;
  uint32_t Timeout = 0;
  int32_t wParam = 0;
  int32_t lParam = 0;
  TXUIMessageOptions Options = optmPost;
  bool Broadcast = false;
};

}  // namespace vantor
