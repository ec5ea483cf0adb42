// The actions of the program and window-message items.
#include <chrono>
#include <thread>

#include "core/error_store.h"
#include "platform/process.h"
#include "platform/window_messages.h"
#include "setup/items_program.h"

namespace vantor {

bool TXUIExecuteItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  // The exit code is not examined, and a program that cannot start is a quiet
  // failure without an error code.
  return platform::RunProcessAndWait({FileName, Parameters, WorkingFolder, RunMinimized});
}

bool TXUIMessageItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  const uint32_t message = MsgName.empty() ? WndMsg : platform::RegisterMessageName(MsgName);
  if (message == 0) return false;
  // The script's 32-bit parameters travel as the message's parameters, sign
  // and all.
  const auto wparam = static_cast<uintptr_t>(static_cast<intptr_t>(wParam));
  const auto lparam = static_cast<intptr_t>(lParam);
  if (Broadcast) {
    const platform::MessageMode mode = Options == optmSend ? platform::MessageMode::kSend
                                       : Options == optmSendTimeout
                                           ? platform::MessageMode::kSendTimeout
                                           : platform::MessageMode::kPost;
    platform::BroadcastWindowMessage(mode, message, wparam, lparam, Timeout);
    return true;
  }
  try {
    for (const platform::WindowHandle window : platform::FindTopLevelWindows(WndClass, WndTitle)) {
      switch (Options) {
        case optmSend:
          platform::SendWindowMessage(window, message, wparam, lparam);
          break;
        case optmSendTimeout:
          platform::SendWindowMessageTimeout(window, message, wparam, lparam, Timeout);
          break;
        case optmPost:
          platform::PostWindowMessage(window, message, wparam, lparam);
          continue;  // posting needs no pause
      }
      // Gives the receiver time to act before the next window gets the message.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  } catch (...) {
    // A failure on the way ends the loop; the item still did what it could.
  }
  return true;
}

}  // namespace vantor
