// A window's C++ object: created with the object as lpCreateParams, the window
// keeps it in its user data so that the static window procedure finds it.
#pragma once

#include <windows.h>

namespace vantor::platform::win32 {

// The object `window` was created for, stored on WM_NCCREATE; null for the
// few messages a window receives before that one.
template <typename Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return owner;
  }
  return reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace vantor::platform::win32
