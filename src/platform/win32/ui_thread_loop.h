// Shared by the win32 window procedures of ui_thread.cpp and message_window.cpp.
#pragma once

#include <windows.h>

#include <exception>

namespace vantor::platform::win32 {

// A C++ exception must not unwind through user32's frames, so window procedures
// catch it, park it here (per thread), and the loop that dispatched the message
// raises it again once DispatchMessageW has returned.
void ParkCallbackException(std::exception_ptr error);
void RaiseParkedCallbackException();

// Registers a window class once per process with the given procedure; returns its atom.
ATOM RegisterHiddenWindowClass(const wchar_t* name, WNDPROC procedure);
// A message-only window of that class, owned by the calling thread.
HWND CreateHiddenWindow(const wchar_t* class_name, void* user_data);

}  // namespace vantor::platform::win32
