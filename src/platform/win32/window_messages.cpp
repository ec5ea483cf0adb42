#include "platform/window_messages.h"

#include <windows.h>

#include <atomic>

#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

std::atomic<WindowHandle> application_window{0};

// Names are compared on at most this many characters.
constexpr int kCompared = 301;

struct Search {
  std::wstring class_name;
  std::wstring title;
  HWND skip;
  std::vector<WindowHandle> found;
};

// The filters travel with the enumeration instead of living in process-wide
// variables, so two searches on different threads cannot disturb each other.
BOOL CALLBACK Visit(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  if (window == search.skip) return TRUE;
  wchar_t text[kCompared + 1];
  if (!search.class_name.empty()) {
    const int length = ::GetClassNameW(window, text, kCompared + 1);
    if (search.class_name.compare(0, kCompared, text, static_cast<size_t>(length)) != 0) {
      return TRUE;
    }
  }
  if (!search.title.empty()) {
    const int length = ::GetWindowTextW(window, text, kCompared + 1);
    if (search.title.compare(0, kCompared, text, static_cast<size_t>(length)) != 0) return TRUE;
  }
  search.found.push_back(reinterpret_cast<WindowHandle>(window));
  return TRUE;
}

HWND Hwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}

}  // namespace

void SetApplicationWindow(WindowHandle window) {
  application_window = window;
}

WindowHandle ApplicationWindow() {
  return application_window;
}

std::vector<WindowHandle> FindTopLevelWindows(const std::string& class_name,
                                              const std::string& title) {
  Search search{
      win32::Utf8ToWide(class_name), win32::Utf8ToWide(title), Hwnd(application_window.load()), {}};
  ::EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

uint32_t RegisterMessageName(const std::string& name) {
  if (name.empty()) return 0;
  return ::RegisterWindowMessageW(win32::Utf8ToWide(name).c_str());
}

bool SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  ::SendMessageW(Hwnd(window), message, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
  return true;
}

bool SendWindowMessageTimeout(WindowHandle window, uint32_t message, uintptr_t wparam,
                              intptr_t lparam, uint32_t timeout_ms) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(Hwnd(window), message, static_cast<WPARAM>(wparam),
                               static_cast<LPARAM>(lparam), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                               timeout_ms, &result) != 0;
}

bool PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return ::PostMessageW(Hwnd(window), message, static_cast<WPARAM>(wparam),
                        static_cast<LPARAM>(lparam)) != 0;
}

bool BroadcastWindowMessage(MessageMode mode, uint32_t message, uintptr_t wparam, intptr_t lparam,
                            uint32_t timeout_ms) {
  if (message == 0) return false;
  const WindowHandle all = reinterpret_cast<WindowHandle>(HWND_BROADCAST);
  switch (mode) {
    case MessageMode::kSend:
      return SendWindowMessage(all, message, wparam, lparam);
    case MessageMode::kSendTimeout:
      return SendWindowMessageTimeout(all, message, wparam, lparam, timeout_ms);
    case MessageMode::kPost:
      return PostWindowMessage(all, message, wparam, lparam);
  }
  return false;
}

bool SetSystemParameter(uint32_t action, uint32_t ui_param, const std::string* text,
                        uint32_t flags) {
  UINT win_flags = 0;
  if (flags & kSpifUpdateIniFile) win_flags |= SPIF_UPDATEINIFILE;
  if (flags & kSpifSendChange) win_flags |= SPIF_SENDCHANGE;
  std::wstring wide;
  void* pointer = nullptr;
  if (text) {
    wide = win32::Utf8ToWide(*text);
    pointer = wide.data();
  }
  return ::SystemParametersInfoW(action, ui_param, pointer, win_flags) != 0;
}

}  // namespace vantor::platform
