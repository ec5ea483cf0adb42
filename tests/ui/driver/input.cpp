#include "input.h"

namespace vantor::uidriver {
namespace {

// Bit 29 of a key message: Alt is down. Bits 30 and 31 of a key up: the key
// was down and is being released. The repeat count (bit 0) is one.
constexpr LPARAM kAltDown = 1 << 29;

void PostKey(HWND target, UINT key, bool alt) {
  const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN, up = alt ? WM_SYSKEYUP : WM_KEYUP;
  const LPARAM flags = alt ? kAltDown : 0;
  ::PostMessageW(target, down, key, 1 | flags);
  ::PostMessageW(target, up, key, 1 | flags | (1u << 30) | (1u << 31));
}

}  // namespace

bool PressKey(HWND window, const std::string& key, bool alt) {
  // The named keys are posted without Alt whichever verb asked: no step needs
  // Alt+Enter and the like.
  if (key == "escape")
    PostKey(window, VK_ESCAPE, false);
  else if (key == "enter")
    PostKey(window, VK_RETURN, false);
  else if (key == "tab")
    PostKey(window, VK_TAB, false);
  else if (key.size() == 1)
    ::PostMessageW(window, alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(key[0]),
                   alt ? kAltDown | 1 : 1);
  else
    return false;
  return true;
}

void ClickButton(HWND button, bool toggle_check) {
  if (!::IsWindowEnabled(button) || !::IsWindowVisible(button)) return;
  // What a mouse click ends in, told to the button's owner directly: BM_CLICK
  // goes through mouse capture.
  if (toggle_check) {
    const LRESULT state = ::SendMessageW(button, BM_GETCHECK, 0, 0);
    ::SendMessageW(button, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  }
  // Bounded: a click that opens a modal dialog returns only when the
  // dialog closes, and the script's next steps are what closes it.
  ::SendMessageTimeoutW(::GetParent(button), WM_COMMAND,
                        MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button), SMTO_NORMAL, 3000, nullptr);
}

void ReplaceText(HWND edit, const std::wstring& text) {
  ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool SelectComboItem(HWND combo, const std::wstring& item) {
  const LRESULT index = ::SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(item.c_str()));
  if (index == CB_ERR) return false;
  // A program's selection sends no notification; the owner hears it as the user's.
  ::SendMessageW(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
  return true;
}

void DropComboList(HWND combo) {
  // Opening the list tells its owner first (CBN_DROPDOWN), which may fill it.
  ::SendMessageTimeoutW(combo, CB_SHOWDROPDOWN, TRUE, 0, SMTO_NORMAL, 30000, nullptr);
  ::SendMessageTimeoutW(combo, CB_SHOWDROPDOWN, FALSE, 0, SMTO_NORMAL, 5000, nullptr);
}

}  // namespace vantor::uidriver
