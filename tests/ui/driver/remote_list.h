// Ticking a check box row of another process's list view.
#pragma once

#include <windows.h>

#include <string>

namespace vantor::uidriver {

// Toggles the check of row `item`; on failure `error` says why.
bool ToggleListCheck(HWND list, int item, std::string& error);

}  // namespace vantor::uidriver
