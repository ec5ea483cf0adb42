// PNG pictures of a window as the screen shows it, for people to look at.
#pragma once

#include <windows.h>

#include <string>

namespace vantor::uidriver {

// Saves the window's screen area once its painting has settled (bounded).
// Needs COM initialised on the calling thread (the PNG encoder is a COM object).
bool SaveWindowPng(HWND window, const std::wstring& path);

}  // namespace vantor::uidriver
