// Finding windows of another process by class and caption, and waiting for
// them: the driver sees that process only through its windows.
#pragma once

#include <windows.h>

#include <string>

namespace vantor::uidriver {

// The window's caption or a control's text; empty when the window does not answer.
std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);

// A control's text as its user reads it: '&' marks the access key and is not
// shown ("&&" shows one '&').
std::wstring WithoutAmpersands(const std::wstring& text);

// A visible top-level window; L"*" matches any class or caption. Null when none.
HWND FindTopLevel(const std::wstring& class_name, const std::wstring& caption);

// The skip-th child (at any depth) of that class (case ignored) showing that
// text ('&' ignored); an empty class or text matches any. Hidden ones count.
HWND Child(HWND parent, const std::wstring& class_name, const std::wstring& text, int skip = 0);

// The first visible child of that class and text, skipping hidden ones.
HWND FirstVisibleChild(HWND parent, const std::wstring& class_name, const std::wstring& text);

// A caption against a pattern where '*' stands for any run and '?' for one
// character, case ignored, as file names match.
bool Matches(const wchar_t* text, const wchar_t* pattern);

// A window of another process is awaited by looking again at short intervals:
// there is no event one process can wait on for another's window to appear.
template <class Test>
bool WaitFor(int milliseconds, Test test) {
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (;;) {
    if (test()) return true;
    if (::GetTickCount64() >= end) return false;
    ::Sleep(20);
  }
}

}  // namespace vantor::uidriver
