#include "window_search.h"

#include <cwctype>

namespace vantor::uidriver {

std::wstring WindowText(HWND window) {
  wchar_t buffer[1024] = {};
  // WM_GETTEXT works across processes (the system copies the text); bounded,
  // so a hung program fails the step instead of stopping the driver.
  ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
  buffer[1023] = L'\0';
  return buffer;
}

std::wstring ClassOf(HWND window) {
  wchar_t buffer[256] = {};
  ::GetClassNameW(window, buffer, 256);
  return buffer;
}

std::wstring WithoutAmpersands(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

namespace {

struct TopLevelSearch {
  const std::wstring& class_name;
  const std::wstring& caption;
  HWND found = nullptr;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TopLevelSearch*>(data);
  if (!::IsWindowVisible(window)) return TRUE;
  if (search->class_name != L"*" && ClassOf(window) != search->class_name) return TRUE;
  if (search->caption != L"*" && WindowText(window) != search->caption) return TRUE;
  search->found = window;
  return FALSE;
}

struct ChildSearch {
  const std::wstring& class_name;
  std::wstring text;
  int skip = 0;
  HWND found = nullptr;
};

BOOL CALLBACK VisitChild(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  if (!search->class_name.empty() &&
      _wcsicmp(ClassOf(window).c_str(), search->class_name.c_str()) != 0)
    return TRUE;
  if (!search->text.empty() && WithoutAmpersands(WindowText(window)) != search->text) return TRUE;
  if (search->skip-- > 0) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

HWND FindTopLevel(const std::wstring& class_name, const std::wstring& caption) {
  TopLevelSearch search{class_name, caption, nullptr};
  ::EnumWindows(&VisitTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Child(HWND parent, const std::wstring& class_name, const std::wstring& text, int skip) {
  ChildSearch search{class_name, WithoutAmpersands(text), skip, nullptr};
  ::EnumChildWindows(parent, &VisitChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FirstVisibleChild(HWND parent, const std::wstring& class_name, const std::wstring& text) {
  HWND found = nullptr;
  for (int skip = 0; (found = Child(parent, class_name, text, skip)) != nullptr; ++skip)
    if (::IsWindowVisible(found)) break;
  return found;
}

bool Matches(const wchar_t* text, const wchar_t* pattern) {
  if (*pattern == L'\0') return *text == L'\0';
  if (*pattern == L'*')
    return Matches(text, pattern + 1) || (*text != L'\0' && Matches(text + 1, pattern));
  if (*text == L'\0') return false;
  if (*pattern != L'?' && ::towlower(*pattern) != ::towlower(*text)) return false;
  return Matches(text + 1, pattern + 1);
}

}  // namespace vantor::uidriver
