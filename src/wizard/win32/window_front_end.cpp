#include "wizard/win32/window_front_end.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "platform/ui_thread.h"
#include "ui/win32/dialogs.h"
#include "wizard/control_model.h"
#include "wizard/main_frame.h"
#include "wizard/view_gear.h"
#include "wizard/win32/main_window.h"
#include "wizard/wizard_engine.h"

namespace vantor::win32 {
namespace {

HWND g_dialog_window = nullptr;
HHOOK g_keys_hook = nullptr;

// Tab, the arrow keys, Enter, Escape and the access keys move through the
// window's controls as in a dialog; the shared message loop knows nothing of
// the window, so its messages are looked at here first.
LRESULT CALLBACK KeysHook(int code, WPARAM wparam, LPARAM lparam) {
  auto* msg = reinterpret_cast<MSG*>(lparam);
  if (code >= 0 && wparam == PM_REMOVE && g_dialog_window != nullptr &&
      msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
      (msg->hwnd == g_dialog_window || ::IsChild(g_dialog_window, msg->hwnd)) &&
      ::IsDialogMessageW(g_dialog_window, msg)) {
    msg->message = WM_NULL;
    msg->wParam = msg->lParam = 0;
  }
  return ::CallNextHookEx(g_keys_hook, code, wparam, lparam);
}

}  // namespace

TXWindowFrontEnd::TXWindowFrontEnd(int show_command) : show_command_(show_command) {}

TXWindowFrontEnd::~TXWindowFrontEnd() {
  window_.reset();
  model_.reset();
  if (com_) ::CoUninitialize();
}

bool TXWindowFrontEnd::Attach(TXSetupProgram& program) {
  com_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                      ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  ui::InstallWin32Dialogs();

  TXInstallWizardEngine& engine = program.Engine();
  // Whoever ends the program says how. Leaving through a question ends the
  // window too, whose end asks to quit with 0: the first word stands, or
  // "Exit Setup" after a close would report an unfinished attempt as done.
  engine.Terminate = [this](int exit_code) {
    if (!exit_code_) exit_code_ = exit_code;
    platform::Quit(exit_code);
  };
  // The frames choose their logo by the DPI they will be shown at.
  DisplayDpi = TXInstallMainWindow::StartupDpi();
  model_ = std::make_unique<TXInstallMainFrm>();
  model_->AttachEngine(engine);
  TROraririZiewGear::Build(engine);
  window_ = std::make_unique<TXInstallMainWindow>(*model_, engine);
  if (!window_->Create(show_command_)) return false;
  g_dialog_window = window_->Handle();
  g_keys_hook = ::SetWindowsHookExW(WH_GETMESSAGE, &KeysHook, nullptr, ::GetCurrentThreadId());
  return true;
}

int TXWindowFrontEnd::Run(TXSetupProgram&) {
  const int ended = platform::RunMessageLoop();
  return exit_code_ ? *exit_code_ : ended;
}

void TXWindowFrontEnd::Detach(TXSetupProgram&) {
  if (g_keys_hook != nullptr) ::UnhookWindowsHookEx(g_keys_hook);
  g_keys_hook = nullptr;
  g_dialog_window = nullptr;
  // The view first: it draws the model's frames.
  window_.reset();
  model_.reset();
}

}  // namespace vantor::win32
