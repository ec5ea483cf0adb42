#include <windows.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lang/lg.h"
#include "platform/ui_thread.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_owner.h"
#include "ui/dialog_layout.h"
#include "ui/win32/command_frame_window.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/skin.h"

namespace vantor::ui {
namespace {

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

std::mutex g_settings_mutex;
std::string g_application_title = "Install";
HWND g_application_window = nullptr;

// One dialog on screen; lives on the user-interface thread for the modal loop.
class TXMessageDialogWindow {
 public:
  explicit TXMessageDialogWindow(TXDialogRequest& request) : request_(request) {}
  TXMessageDialogWindow(const TXMessageDialogWindow&) = delete;
  TXMessageDialogWindow& operator=(const TXMessageDialogWindow&) = delete;

  int Run();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Build(const RECT& monitor);
  void Paint();
  void End(int result);
  // Keys the dialog answers itself before the dialog manager sees them.
  bool PreTranslate(const MSG& msg);

  TXDialogRequest& request_;
  HWND window_ = nullptr;
  HWND label_ = nullptr;
  HWND check_ = nullptr;
  HWND edit_ = nullptr;
  std::unique_ptr<TXCommandFrameWindow> frame_;
  TXDialogLayout layout_;
  bool done_ = false;
  int result_ = 0;
};

void RegisterDialogClass(WNDPROC procedure) {
  static const ATOM atom = [procedure] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kMessageDialogClass;
    return ::RegisterClassExW(&window_class);
  }();
  (void)atom;
}

RECT MonitorRect(HWND near_window) {
  HMONITOR monitor = ::MonitorFromWindow(near_window, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info)) return info.rcMonitor;
  return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// Disables the thread's other top-level windows for the dialog's lifetime and
// gives the activation back afterwards, also when the dialog ends by an exception.
class ModalScope {
 public:
  ModalScope() : active_(::GetActiveWindow()) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &ModalScope::Collect,
                        reinterpret_cast<LPARAM>(&disabled_));
    for (HWND window : disabled_) ::EnableWindow(window, FALSE);
    MoveApplicationWindow();
  }
  ~ModalScope() {
    for (HWND window : disabled_)
      if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    if (moved_ != nullptr && ::IsWindow(moved_))
      ::SetWindowPos(moved_, nullptr, saved_.left, saved_.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (active_ != nullptr && ::IsWindow(active_)) ::SetActiveWindow(active_);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  HWND Active() const { return active_; }

 private:
  static BOOL CALLBACK Collect(HWND window, LPARAM list) {
    if (::IsWindowVisible(window) && ::IsWindowEnabled(window))
      reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  }

  // The application window follows the user to the monitor they work on.
  void MoveApplicationWindow() {
    HWND app = nullptr;
    {
      std::lock_guard lock(g_settings_mutex);
      app = g_application_window;
    }
    if (app == nullptr || active_ == nullptr || active_ == app || !::IsWindow(app)) return;
    HMONITOR target = ::MonitorFromWindow(active_, MONITOR_DEFAULTTONULL);
    HMONITOR current = ::MonitorFromWindow(app, MONITOR_DEFAULTTONEAREST);
    if (target == nullptr || target == current) return;
    MONITORINFO from{}, to{};
    from.cbSize = to.cbSize = sizeof(MONITORINFO);
    if (!::GetMonitorInfoW(current, &from) || !::GetMonitorInfoW(target, &to)) return;
    ::GetWindowRect(app, &saved_);
    ::SetWindowPos(app, nullptr, saved_.left - from.rcWork.left + to.rcWork.left,
                   saved_.top - from.rcWork.top + to.rcWork.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    moved_ = app;
  }

  HWND active_;
  std::vector<HWND> disabled_;
  HWND moved_ = nullptr;
  RECT saved_{};
};

int TXMessageDialogWindow::Run() {
  RegisterDialogClass(&TXMessageDialogWindow::Procedure);
  ModalScope modal;
  HWND anchor = modal.Active();
  {
    std::lock_guard lock(g_settings_mutex);
    if (anchor == nullptr) anchor = g_application_window;
  }
  std::string caption = request_.Caption;
  if (caption.empty()) caption = ApplicationTitle();
  window_ = ::CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT,
                              kMessageDialogClass, Utf8ToWide(caption).c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, 0, 0,
                              anchor, nullptr, ::GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) return request_.DefaultResult;
  struct Destroyer {
    HWND& window;
    ~Destroyer() {
      if (window != nullptr) ::DestroyWindow(window);
    }
  } destroyer{window_};
  Build(MonitorRect(anchor != nullptr ? anchor : window_));
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  HWND first = edit_ != nullptr ? edit_ : frame_->FirstFocus();
  if (first != nullptr) ::SetFocus(first);
  if (edit_ != nullptr) ::SendMessageW(edit_, EM_SETSEL, 0, -1);

  MSG msg;
  while (!done_) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // Someone ends the program: leave the quit for the outer loop.
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
      result_ = frame_->Model().CloseResult(request_.DefaultResult);
      break;
    }
    if (PreTranslate(msg)) continue;
    if (::IsDialogMessageW(window_, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  if (check_ != nullptr)
    request_.Checked = ::SendMessageW(check_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (edit_ != nullptr) {
    const int length = ::GetWindowTextLengthW(edit_);
    std::wstring value(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    value.resize(static_cast<size_t>(::GetWindowTextW(edit_, value.data(), length + 1)));
    request_.EditValue = WideToUtf8(value);
  }
  frame_.reset();
  return result_;
}

void TXMessageDialogWindow::Build(const RECT& monitor) {
  TXSkin& skin = TXSkin::Instance();
  const TXSkinMetrics& m = skin.Metrics();
  HFONT font = skin.MessageFont();
  const std::wstring text = Utf8ToWide(request_.Text);
  const int monitor_width = monitor.right - monitor.left;

  frame_ = std::make_unique<TXCommandFrameWindow>(window_, request_.Frame, request_.DefaultResult);

  TXDialogLayoutInput input;
  const SIZE text_size = skin.MeasureText(font, text, monitor_width / 2, false);
  input.Text = {text_size.cx, text_size.cy};
  input.HasIcon = request_.Icon != 0;
  std::string caption = request_.Caption.empty() ? ApplicationTitle() : request_.Caption;
  input.CaptionWidth = skin.MeasureText(skin.CaptionFont(), Utf8ToWide(caption), 0, false).cx;
  input.FrameWidth = frame_->NeededWidth();
  if (!request_.CheckCaption.empty()) {
    const std::wstring check = Utf8ToWide(request_.CheckCaption);
    const SIZE size = skin.MeasureText(font, check, 0, false);
    // The box itself and the gap before its text.
    const int box = ::GetSystemMetrics(SM_CXMENUCHECK) + ScaleToDpi(6, skin.Dpi());
    input.Extra = {size.cx + box, std::max<int>(size.cy, m.CheckBoxHeight)};
    check_ = ::CreateWindowExW(
        0, L"BUTTON", check.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, 0,
        0, window_, reinterpret_cast<HMENU>(kCheckBoxId), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(check_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageW(check_, BM_SETCHECK, request_.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  if (request_.HasEdit) {
    input.Extra = {std::max(ScaleToDpi(320, skin.Dpi()), static_cast<int>(text_size.cx)),
                   m.EditHeight};
    edit_ =
        ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Utf8ToWide(request_.EditValue).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, window_,
                          reinterpret_cast<HMENU>(kEditId), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  layout_ = LayoutDialog(input, m);

  label_ = ::CreateWindowExW(
      0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, layout_.Text.Left,
      layout_.Text.Top, layout_.Text.Width, layout_.Text.Height, window_,
      reinterpret_cast<HMENU>(kMessageLabelId), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  HWND extra = check_ != nullptr ? check_ : edit_;
  if (extra != nullptr)
    ::MoveWindow(extra, layout_.Extra.Left, layout_.Extra.Top, layout_.Extra.Width,
                 layout_.Extra.Height, FALSE);
  // The frame sits under the bevel line; its buttons keep the margin to the bottom.
  const int frame_top = layout_.Panel.Top + m.BevelHeight + m.DialogMargin - m.ButtonTop;
  frame_->Place(0, frame_top, layout_.Client.Width, layout_.Panel.Bottom() - frame_top);
  // Tab order: the edit or check box first, then the buttons.
  if (extra != nullptr) ::SetWindowPos(extra, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  RECT bounds{0, 0, layout_.Client.Width, layout_.Client.Height};
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE));
  const DWORD ex_style = static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&bounds, style, FALSE, ex_style);
  const TXSize form{bounds.right - bounds.left, bounds.bottom - bounds.top};
  const TXRect place =
      CentreIn({monitor.left, monitor.top, monitor_width, monitor.bottom - monitor.top}, form);
  ::SetWindowPos(window_, HWND_TOPMOST, place.Left, place.Top, place.Width, place.Height,
                 SWP_NOACTIVATE);
}

void TXMessageDialogWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window_, &paint);
  TXSkin& skin = TXSkin::Instance();
  RECT content{0, 0, layout_.Client.Width, layout_.Panel.Top};
  ::FillRect(dc, &content, TXSkin::ContentBrush());
  RECT panel{0, layout_.Panel.Top, layout_.Client.Width, layout_.Panel.Bottom()};
  ::FillRect(dc, &panel, TXSkin::PanelBrush());
  skin.DrawBevelLine(dc, 0, layout_.Panel.Top, layout_.Client.Width);
  if (layout_.Icon.Width > 0) {
    RECT icon{layout_.Icon.Left, layout_.Icon.Top, layout_.Icon.Right(), layout_.Icon.Bottom()};
    skin.DrawMessagePicture(dc, icon, request_.Icon, TXSkin::ContentColor());
  }
  ::EndPaint(window_, &paint);
}

void TXMessageDialogWindow::End(int result) {
  result_ = result;
  done_ = true;
  // A press may arrive as a message sent from another thread or process, which
  // GetMessage handles without returning: wake the modal loop so it sees done_.
  ::PostMessageW(window_, WM_NULL, 0, 0);
}

bool TXMessageDialogWindow::PreTranslate(const MSG& msg) {
  if (msg.hwnd != window_ && !::IsChild(window_, msg.hwnd)) return false;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
    frame_->PressCancel();  // a frame without a cancel button ignores Escape
    return true;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
    frame_->PressDefault();
    return true;
  }
  const bool typing = ::GetFocus() == edit_ && edit_ != nullptr;
  if (msg.message == WM_SYSCHAR || (msg.message == WM_CHAR && !typing)) {
    if (msg.wParam == L' ') return false;  // Space presses the focused control
    if (frame_->PressAccessKey(static_cast<wchar_t>(msg.wParam))) return true;
    return msg.message == WM_CHAR;  // no beep path for stray letters
  }
  return false;
}

LRESULT CALLBACK TXMessageDialogWindow::Procedure(HWND window, UINT message, WPARAM wparam,
                                                  LPARAM lparam) {
  auto* self = platform::win32::WindowOwner<TXMessageDialogWindow>(window, message, lparam);
  if (self == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCCREATE) self->window_ = window;
  return self->Handle(message, wparam, lparam);
}

LRESULT TXMessageDialogWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kFormCloseWithResult:
      End(static_cast<int>(wparam));
      return 1;
    case WM_CLOSE:
      // Closed without a button: the frame's cancel result, else the default.
      End(frame_ != nullptr ? frame_->Model().CloseResult(request_.DefaultResult)
                            : request_.DefaultResult);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      ::SetTextColor(dc, TXSkin::ContentTextColor());
      ::SetBkColor(dc, TXSkin::ContentColor());
      return reinterpret_cast<LRESULT>(TXSkin::ContentBrush());
    }
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace

int ShowDialog(TXDialogRequest& request) {
  int result = request.DefaultResult;
  platform::Synchronise([&] {
    TXMessageDialogWindow dialog(request);
    result = dialog.Run();
  });
  return result;
}

void InstallWin32Dialogs() {
  MessageDialog = [](const std::string& text, const std::string& caption, uint32_t icon,
                     TXCommandFrameClass frame, int default_result) {
    TXDialogRequest request;
    request.Text = text;
    request.Caption = caption;
    request.Icon = icon;
    request.Frame = frame;
    request.DefaultResult = default_result;
    return ShowDialog(request);
  };
  MessageDialogCheck = [](const std::string& text, const std::string& caption,
                          const std::string& check_caption, bool& checked, uint32_t icon,
                          TXCommandFrameClass frame, int default_result) {
    TXDialogRequest request;
    request.Text = text;
    request.Caption = caption;
    request.CheckCaption = check_caption;
    request.Checked = checked;
    request.Icon = icon;
    request.Frame = frame;
    request.DefaultResult = default_result;
    const int result = ShowDialog(request);
    checked = request.Checked;
    return result;
  };
  InputBox = [](const std::string& caption, const std::string& prompt, std::string& value) {
    TXDialogRequest request;
    request.Text = prompt;
    request.Caption = caption;
    request.Frame = TXCommandFrameClass::TXCmdOKCancel;
    request.DefaultResult = kResultOK;
    request.HasEdit = true;
    request.EditValue = value;
    if (ShowDialog(request) != kResultOK) return false;
    value = request.EditValue;
    return true;
  };
}

void SetApplicationTitle(const std::string& title) {
  std::lock_guard lock(g_settings_mutex);
  g_application_title = title;
}

std::string ApplicationTitle() {
  std::lock_guard lock(g_settings_mutex);
  return g_application_title;
}

void SetApplicationWindow(HWND window) {
  std::lock_guard lock(g_settings_mutex);
  g_application_window = window;
}

}  // namespace vantor::ui
