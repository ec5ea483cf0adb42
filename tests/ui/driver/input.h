// What a person's keys and clicks end in, told to another process's windows
// through messages only: the driver's windows never take the foreground, and
// Wine grants mouse capture and keyboard focus only to the foreground thread.
#pragma once

#include <windows.h>

#include <string>

namespace vantor::uidriver {

// "escape", "enter", "tab" or one character typed; with `alt` as with Alt held.
// False for any other name.
bool PressKey(HWND window, const std::string& key, bool alt);

// Clicks the button (and flips its check first when `toggle_check`). A
// disabled or hidden button takes no click, as for a mouse.
void ClickButton(HWND button, bool toggle_check);

void ReplaceText(HWND edit, const std::wstring& text);

// Chooses the first item starting with `item` and tells the owner, as the
// user's choice would; false when there is no such item.
bool SelectComboItem(HWND combo, const std::wstring& item);

// Opens the list and closes it again.
void DropComboList(HWND combo);

}  // namespace vantor::uidriver
