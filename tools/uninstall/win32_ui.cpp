#include "win32_ui.h"

#include <commctrl.h>

#include <cstdio>

#include "platform/dll_search.h"
#include "platform/files.h"
#include "platform/ui_thread.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"
#include "setup/items_file.h"

namespace vantor::uninstall_tool {
namespace {

using platform::win32::Utf8ToWide;

constexpr wchar_t kProgressClass[] = L"VantorUninstallProgress";
constexpr wchar_t kDefaultCaption[] = L"Vantor Uninstall";

struct KernelHandleTraits {
  using pointer = HANDLE;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer value) noexcept { ::CloseHandle(value); }
};

LRESULT CALLBACK ProgressProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The window goes when the uninstall is done, not when someone clicks its
  // close box halfway through.
  if (message == WM_CLOSE) return 0;
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

ProgressWindow::ProgressWindow(const std::string& caption) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  platform::InitCommonControlsFromSystem(ICC_PROGRESS_CLASS);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = ProgressProc;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kProgressClass;
  ::RegisterClassExW(&window_class);
  const int width = 420, height = 140;
  window_ = ::CreateWindowExW(
      0, kProgressClass, caption.empty() ? kDefaultCaption : Utf8ToWide(caption).c_str(),
      WS_CAPTION | WS_SYSMENU, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
      (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance,
      nullptr);
  if (!window_) return;
  const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  text_ = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_PATHELLIPSIS, 16, 16,
                            width - 40, 20, window_, nullptr, instance, nullptr);
  bar_ = ::CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 16, 48, width - 40, 22,
                           window_, nullptr, instance, nullptr);
  ::SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  ::SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
}

ProgressWindow::~ProgressWindow() {
  if (window_) ::DestroyWindow(window_);
}

void ProgressWindow::Update(int32_t percent, const std::string& text) {
  if (!window_) return;
  ::SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
  ::SetWindowTextW(text_, Utf8ToWide(text).c_str());
  MSG message;
  // Bounded: a flood of messages must not keep the uninstall from going on.
  for (int i = 0; i < 64 && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void MoveSelfAsideIfRemoved(const TXUndo& record) {
  wchar_t self[MAX_PATH + 1] = L"";
  const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const std::string self_path = platform::win32::WideToUtf8(self);
  bool removed = false;
  for (int i = 0; i < record.Items.Count() && !removed; ++i) {
    if (const auto* del = dynamic_cast<const TXUIDelFileItem*>(&record.Items.Item(i))) {
      removed = platform::IsSameFile(del->FileName, self_path);
    }
  }
  if (!removed) return;
  wchar_t temp[MAX_PATH + 1] = L"";
  if (::GetTempPathW(MAX_PATH, temp) == 0) return;
  const std::wstring aside =
      std::wstring(temp) + L"VantorUninstall-" + std::to_wstring(::GetCurrentProcessId()) + L".exe";
  if (::MoveFileExW(self, aside.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    // Only an administrator may schedule this; otherwise the copy stays in
    // the temporary folder like any other leftover there.
    ::MoveFileExW(aside.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  }
}

bool RestartWindows() {
  HANDLE raw = nullptr;
  if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) {
    platform::unique_handle<KernelHandleTraits> token(raw);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) {
      ::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
    }
  }
  return ::ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION |
                                         SHTDN_REASON_MINOR_INSTALLATION |
                                         SHTDN_REASON_FLAG_PLANNED) != 0;
}

bool WriteToStandardOutput(const std::string& text) {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  return out && out != INVALID_HANDLE_VALUE &&
         ::WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

void ShowText(const std::string& text, const std::string& caption) {
  if (WriteToStandardOutput(text)) return;
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    // A GUI program's standard handles stay unset after attaching; the
    // console's own output still takes the text.
    const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      const bool ok = ::WriteFile(console, text.data(), static_cast<DWORD>(text.size()), &written,
                                  nullptr) != 0;
      ::CloseHandle(console);
      if (ok) return;
    }
  }
  ::MessageBoxW(nullptr, Utf8ToWide(text).c_str(), Utf8ToWide(caption).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

}  // namespace vantor::uninstall_tool
