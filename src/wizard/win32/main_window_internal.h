// What the main window's source files share besides the class itself.
#pragma once

#include <windows.h>

#include <string>

#include "wizard/main_frame.h"

namespace vantor::win32 {

// The page area above the command panel, in 96-DPI pixels.
inline constexpr int kFrameHeight =
    TXInstallMainFrm::kClientHeight - TXInstallMainFrm::kCommandPanelHeight;

// A control's text as UTF-8.
std::string WindowText(HWND window);

}  // namespace vantor::win32
