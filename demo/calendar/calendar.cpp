// Vantor Calendar: the small product that Vantor Setup installs in the demo.
// A window with a month calendar and today's date. For the installer's
// running-application check it holds a named mutex while it runs, and keeps
// a hidden top-level window of class TPUtilWindow, titled like the program,
// that closes the program when it receives the registered message
// APMActivateApplication with wParam 2 (any other wParam brings it to front).
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "calendar_names.h"
#include "platform/dll_search.h"

namespace {

#define CALENDAR_TEXT2(x) L## #x
#define CALENDAR_TEXT(x) CALENDAR_TEXT2(x)
constexpr const wchar_t* kVersion = CALENDAR_TEXT(CALENDAR_V1.CALENDAR_V2.CALENDAR_V3.CALENDAR_V4);

constexpr wchar_t kMainClass[] = L"VantorCalendarWindow";
constexpr int kMargin = 12;

HWND main_window = nullptr;
HWND date_label = nullptr;
HWND month_calendar = nullptr;
UINT activate_message = 0;

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle) ::CloseHandle(handle);
  }
};

std::wstring TodayText() {
  wchar_t date[128] = L"";
  ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, date, 128);
  return std::wstring(date) + L"    (Vantor Calendar " + kVersion + L")";
}

void Layout(HWND window) {
  RECT area;
  ::GetClientRect(window, &area);
  ::MoveWindow(date_label, kMargin, kMargin, area.right - 2 * kMargin, 20, TRUE);
  RECT needed{};
  ::SendMessageW(month_calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&needed));
  ::MoveWindow(month_calendar, kMargin, kMargin + 28, needed.right - needed.left,
               needed.bottom - needed.top, TRUE);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      const HINSTANCE instance = reinterpret_cast<CREATESTRUCTW*>(lparam)->hInstance;
      date_label = ::CreateWindowExW(0, L"STATIC", TodayText().c_str(), WS_CHILD | WS_VISIBLE, 0, 0,
                                     0, 0, window, nullptr, instance, nullptr);
      ::SendMessageW(date_label, WM_SETFONT,
                     reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
      month_calendar = ::CreateWindowExW(0, MONTHCAL_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                         0, 0, 0, 0, window, nullptr, instance, nullptr);
      Layout(window);
      return 0;
    }
    case WM_SIZE:
      Layout(window);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK UtilProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == activate_message && activate_message != 0) {
    if (wparam == kCloseRequest) {
      // Posted, so the installer's timed send returns at once and the
      // program closes as if the user had closed it.
      ::PostMessageW(main_window, WM_CLOSE, 0, 0);
    } else {
      ::ShowWindow(main_window, ::IsIconic(main_window) ? SW_RESTORE : SW_SHOW);
      ::SetForegroundWindow(main_window);
    }
    return 1;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

bool Register(const wchar_t* name, WNDPROC proc, HINSTANCE instance, HICON icon) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = proc;
  window_class.hInstance = instance;
  window_class.hIcon = icon;
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = name;
  return ::RegisterClassExW(&window_class) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  vantor::platform::LockDllSearchToSystem32();
  activate_message = ::RegisterWindowMessageW(kActivateMessage);
  // The mutex lives exactly as long as the program: the installer takes its
  // existence for "still running".
  std::unique_ptr<void, HandleCloser> mutex(::CreateMutexW(nullptr, FALSE, kMutexName));
  if (mutex && ::GetLastError() == ERROR_ALREADY_EXISTS) {
    // One calendar is enough: bring the running one to front instead.
    if (const HWND other = ::FindWindowW(kUtilClass, kWindowTitle)) {
      ::PostMessageW(other, activate_message, 1, 0);
    }
    return 0;
  }
  vantor::platform::InitCommonControlsFromSystem(ICC_DATE_CLASSES);
  const HICON icon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
  if (!Register(kMainClass, MainProc, instance, icon) ||
      !Register(kUtilClass, UtilProc, instance, icon)) {
    return 1;
  }
  main_window = ::CreateWindowExW(0, kMainClass, kWindowTitle,
                                  WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 360, 300, nullptr, nullptr, instance, nullptr);
  // Top-level (not message-only) so that window enumeration finds it, and
  // never shown.
  const HWND util = ::CreateWindowExW(WS_EX_TOOLWINDOW, kUtilClass, kWindowTitle, WS_POPUP, 0, 0, 0,
                                      0, nullptr, nullptr, instance, nullptr);
  if (!main_window || !util) return 1;
  ::ShowWindow(main_window, show);
  ::UpdateWindow(main_window);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  ::DestroyWindow(util);
  return static_cast<int>(message.wParam);
}
