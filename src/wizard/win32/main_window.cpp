#include "wizard/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <deque>

#include "lang/locale_combo_box.h"
#include "platform/ui_thread.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_owner.h"
#include "ui/win32/dialogs.h"
#include "wizard/control_model.h"
#include "wizard/custom_frame.h"
#include "wizard/main_frame.h"
#include "wizard/win32/main_window_internal.h"
#include "wizard/wizard_engine.h"

namespace vantor::win32 {
namespace {

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

constexpr int kFirstControlId = 100;

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

template <class Fn>
Fn User32Function(const char* name) {
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  return user32 != nullptr
             ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name)))
             : nullptr;
}

int WindowDpi(HWND window) {
  static const auto get_dpi = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (get_dpi != nullptr && window != nullptr) {
    const UINT dpi = get_dpi(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

std::vector<TXControlModel*> ModelsOf(const std::deque<TXControlModel>& controls) {
  std::vector<TXControlModel*> models;
  for (const TXControlModel& control : controls)
    models.push_back(const_cast<TXControlModel*>(&control));
  return models;
}

}  // namespace

std::string WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
  const int got = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return WideToUtf8(text);
}

TXInstallMainWindow::TXInstallMainWindow(TXInstallMainFrm& model, TXInstallWizardEngine& engine)
    : model_(model), engine_(engine) {}

TXInstallMainWindow::~TXInstallMainWindow() {
  model_.OnUpdate = nullptr;
  model_.LocaleBox().OnUpdate = nullptr;
  for (const auto& frame : model_.Frames()) frame->OnUpdate = nullptr;
  if (window_ != nullptr) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
  ui::SetApplicationWindow(nullptr);
  if (backdrop_dc_ != nullptr) {
    ::SelectObject(backdrop_dc_, backdrop_old_);
    ::DeleteDC(backdrop_dc_);
  }
  if (backdrop_ != nullptr) ::DeleteObject(backdrop_);
  FreeGroundBrushes();
}

int TXInstallMainWindow::StartupDpi() {
  static const auto for_monitor = [] {
    HMODULE shcore = ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return shcore != nullptr ? reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(
                                   ::GetProcAddress(shcore, "GetDpiForMonitor")))
                             : nullptr;
  }();
  if (for_monitor != nullptr) {
    POINT origin{0, 0};
    UINT x = 0, y = 0;
    if (SUCCEEDED(for_monitor(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), 0, &x, &y)) &&
        y > 0)
      return static_cast<int>(y);
  }
  return WindowDpi(nullptr);
}

bool TXInstallMainWindow::Create(int show_command) {
  static const ATOM atom = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = &TXInstallMainWindow::WindowProc;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hIcon = ::LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(1));
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kMainWindowClass;
    return ::RegisterClassExW(&window_class);
  }();
  if (atom == 0) return false;

  dpi_ = StartupDpi();
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT frame{0, 0, Scale(TXInstallMainFrm::kClientWidth), Scale(TXInstallMainFrm::kClientHeight)};
  static const auto adjust = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  if (adjust != nullptr)
    adjust(&frame, style, FALSE, 0, static_cast<UINT>(dpi_));
  else
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work{0, 0, 1024, 768};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + std::max(0L, (work.right - work.left - width) / 2);
  const int y = work.top + std::max(0L, (work.bottom - work.top - height) / 2);

  window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kMainWindowClass,
                              Utf8ToWide(model_.Caption()).c_str(), style, x, y, width, height,
                              nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) return false;
  dpi_ = WindowDpi(window_);
  fonts_.Make(dpi_, engine_.TitleFontSize);

  // The command panel first, so the tab order runs mode, language, Back, Next,
  // Cancel, then the page's own controls.
  AddControls(nullptr, ModelsOf(model_.CommandPanel().Controls()));
  for (const auto& control : controls_) CreateControl(*control);
  for (const auto& frame : model_.Frames()) {
    AddControls(frame.get(), ModelsOf(frame->Model().Controls()));
    frame->OnUpdate = [this] { Sync(); };
  }
  model_.OnUpdate = [this] { Sync(); };
  model_.LocaleBox().OnUpdate = [this] { Sync(); };
  model_.OnClosed = [this] {
    if (window_ != nullptr) ::DestroyWindow(window_);
  };
  ui::SetApplicationWindow(window_);
  // The controls were made in place with their fonts; the first sync sets the
  // captions and lays out the buttons by them.
  Sync();
  ::ShowWindow(window_, show_command);
  ::UpdateWindow(window_);
  return true;
}

void TXInstallMainWindow::AddControls(TXCustomFrame* frame, std::vector<TXControlModel*> models) {
  for (TXControlModel* model : models) {
    if (model->Kind == TXControlKind::Panel) continue;  // drawn into the backdrop
    auto control = std::make_unique<Control>();
    control->Frame = frame;
    control->Model = model;
    control->Id = kFirstControlId + static_cast<int>(controls_.size());
    controls_.push_back(std::move(control));
  }
}

TXInstallMainWindow::Control* TXInstallMainWindow::ById(int id) {
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return controls_[static_cast<size_t>(index)].get();
}

LRESULT CALLBACK TXInstallMainWindow::WindowProc(HWND window, UINT message, WPARAM wparam,
                                                 LPARAM lparam) {
  auto* self = platform::win32::WindowOwner<TXInstallMainWindow>(window, message, lparam);
  if (self == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCCREATE) self->window_ = window;
  return self->Handle(message, wparam, lparam);
}

LRESULT TXInstallMainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (Control* control = ById(static_cast<int>(item->CtlID))) DrawLabel(*item, *control);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ColorControl(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_COMMAND:
      if (lparam != 0) {
        if (Control* control = ById(LOWORD(wparam))) Command(*control, HIWORD(wparam));
        return 0;
      }
      // Enter and Escape of the dialog manager: the default and the cancel button.
      if (LOWORD(wparam) == IDOK) model_.NextClick();
      if (LOWORD(wparam) == IDCANCEL) model_.CancelClick();
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (Control* control = ById(static_cast<int>(header->idFrom)))
        return Notify(*control, *header);
      return 0;
    }
    case WM_SYSCOMMAND:
      // Compared exactly: a title-bar drag (SC_MOVE plus low bits) is not a request.
      if (!model_.SystemCommand(static_cast<uint32_t>(wparam))) return 0;
      break;
    case WM_SIZING:
      if (!model_.SizingAllowed()) {
        RECT now{};
        ::GetWindowRect(window_, &now);
        *reinterpret_cast<RECT*>(lparam) = now;
        return TRUE;
      }
      break;
    case WM_CLOSE:
      model_.Close();
      return 0;
    case kLabelAccessKeyMessage:
      return FocusLabelInput(wparam) ? 1 : 0;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wparam), *reinterpret_cast<RECT*>(lparam));
      return 0;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      FreeGroundBrushes();
      backdrop_frame_ = reinterpret_cast<TXCustomFrame*>(-1);
      Sync();
      ::InvalidateRect(window_, nullptr, TRUE);
      break;
    case WM_DESTROY:
      // The children's last notifications go to the default procedure.
      ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      model_.OnUpdate = nullptr;
      platform::Quit(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wparam, lparam);
}

void TXInstallMainWindow::DpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  fonts_.Make(dpi_, engine_.TitleFontSize);
  Layout();
  background_.Reset();
  Sync();
  ::InvalidateRect(window_, nullptr, TRUE);
}

void TXInstallMainWindow::Command(Control& control, int code) {
  if (control.Frame == nullptr) {
    CommandPanelCommand(control, code);
    return;
  }
  TXControlModel& model = *control.Model;
  TXCustomFrame& frame = *control.Frame;
  // Only a change the user made is reported; the controls' other notifications
  // (EN_UPDATE before EN_CHANGE, focus) must not re-sync a half-made edit.
  if (model.Kind == TXControlKind::CheckBox && code == BN_CLICKED) {
    frame.UserClick(model.Name);
  } else if (model.Kind == TXControlKind::Edit && code == EN_CHANGE && !syncing_) {
    frame.UserEdit(model.Name, WindowText(control.Window));
  } else if (model.Kind == TXControlKind::ListBox && code == LBN_SELCHANGE) {
    frame.UserClick(model.Name,
                    static_cast<int32_t>(::SendMessageW(control.Window, LB_GETCURSEL, 0, 0)));
  } else if (model.Kind == TXControlKind::ComboBox && code == CBN_SELCHANGE) {
    frame.UserSelect(model.Name,
                     static_cast<int32_t>(::SendMessageW(control.Window, CB_GETCURSEL, 0, 0)));
  } else {
    return;
  }
  control.Index = -2;
  Sync();
}

void TXInstallMainWindow::CommandPanelCommand(Control& control, int code) {
  TXControlModel& model = *control.Model;
  if (model.Kind == TXControlKind::Button && code == BN_CLICKED) {
    if (model.Name == "BackBtn") model_.BackClick();
    if (model.Name == "NextBtn") model_.NextClick();
    if (model.Name == "CancelBtn") model_.CancelClick();
  } else if (model.Kind == TXControlKind::ComboBox && code == CBN_SELCHANGE) {
    model_.ModeBoxSelect(static_cast<int32_t>(::SendMessageW(control.Window, CB_GETCURSEL, 0, 0)));
    control.Index = -2;
    Sync();
  } else if (model.Kind == TXControlKind::LocaleBox && code == CBN_DROPDOWN) {
    model_.LocaleBox().DropDown();
  } else if (model.Kind == TXControlKind::LocaleBox && code == CBN_SELCHANGE) {
    model_.LocaleBox().UserSelect(
        static_cast<int>(::SendMessageW(control.Window, CB_GETCURSEL, 0, 0)));
    control.Index = -2;
    Sync();
  }
}

LRESULT TXInstallMainWindow::Notify(Control& control, NMHDR& header) {
  TXControlModel& model = *control.Model;
  if (control.Frame == nullptr) return 0;
  if (model.Kind == TXControlKind::GroupCheckList && header.code == LVN_ITEMCHANGED && !syncing_) {
    auto& change = reinterpret_cast<NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) != 0 &&
        ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) != 0 && change.iItem >= 0 &&
        change.iItem < static_cast<int>(control.Checks.size())) {
      const bool now = ((change.uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
      if (now != control.Checks[static_cast<size_t>(change.iItem)]) {
        control.Frame->UserClick(model.Name, change.iItem);
        // The model may refuse (a required entry): show what it says.
        control.Checks.clear();
        Sync();
      }
    }
  } else if (model.Kind == TXControlKind::FolderTree) {
    if (header.code == TVN_ITEMEXPANDINGW) {
      auto& expand = reinterpret_cast<NMTREEVIEWW&>(header);
      if (expand.action == TVE_EXPAND) control.Tree->Expanding(expand.itemNew.hItem);
    } else if (header.code == TVN_SELCHANGEDW && !syncing_) {
      auto& change = reinterpret_cast<NMTREEVIEWW&>(header);
      const std::string path = WideToUtf8(control.Tree->PathOf(change.itemNew.hItem));
      if (!path.empty()) {
        control.Text = path;
        control.Frame->UserChooseFolder(model.Name, path);
        control.Text = model.Caption;
        Sync();
      }
    }
  }
  return 0;
}

}  // namespace vantor::win32
