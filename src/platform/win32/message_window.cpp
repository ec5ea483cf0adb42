#include "platform/message_window.h"

#include <windows.h>

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/win32/ui_thread_loop.h"
#include "platform/win32/unique_handle.h"

namespace vantor::platform {

namespace {
constexpr wchar_t kClassName[] = L"VantorEngineWindow";
static_assert(kWakeMessage == WM_APP + 200);
}  // namespace

struct MessageWindow::Impl {
  std::function<void()> on_wake;
  UniqueWindow window;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != kWakeMessage) return ::DefWindowProcW(window, message, wparam, lparam);
    // One wake-up drains everything posted so far, so the wake-ups still
    // waiting would only find an empty queue.
    MSG pending;
    while (::PeekMessageW(&pending, window, kWakeMessage, kWakeMessage, PM_REMOVE)) {
      if (pending.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(pending.wParam));
        break;
      }
    }
    auto* self = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return 0;
    try {
      self->on_wake();
    } catch (...) {
      win32::ParkCallbackException(std::current_exception());
    }
    return 0;
  }
};

MessageWindow::MessageWindow(std::function<void()> on_wake) : impl_(std::make_unique<Impl>()) {
  static const ATOM atom = win32::RegisterHiddenWindowClass(kClassName, &Impl::Procedure);
  (void)atom;
  impl_->on_wake = std::move(on_wake);
  impl_->window.reset(win32::CreateHiddenWindow(kClassName, impl_.get()));
  if (!impl_->window) throw std::runtime_error("CreateWindowExW failed for the engine window");
}

MessageWindow::~MessageWindow() {
  // Wake-ups still queued for the window must find nothing to call.
  if (impl_->window) ::SetWindowLongPtrW(impl_->window.get(), GWLP_USERDATA, 0);
}

bool MessageWindow::PostWake() {
  return ::PostMessageW(impl_->window.get(), kWakeMessage, 0, 0) != FALSE;
}

uintptr_t MessageWindow::Handle() const {
  return reinterpret_cast<uintptr_t>(impl_->window.get());
}

}  // namespace vantor::platform
