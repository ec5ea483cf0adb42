#include "ui/win32/command_frame_window.h"

#include <string>

#include "lang/lg.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_owner.h"
#include "ui/dialog_layout.h"
#include "ui/mnemonics.h"
#include "ui/win32/skin.h"

namespace vantor::ui {
namespace {

constexpr wchar_t kClassName[] = L"VantorCommandFrame";
constexpr int kFirstButtonId = 1000;

void RegisterFrameClass(WNDPROC procedure) {
  static const ATOM atom = [procedure] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kClassName;
    return ::RegisterClassExW(&window_class);
  }();
  (void)atom;
}

}  // namespace

TXCommandFrameWindow::TXCommandFrameWindow(HWND parent, TXCommandFrameClass frame,
                                           int default_result)
    : model_(frame), default_result_(default_result) {
  RegisterFrameClass(&TXCommandFrameWindow::Procedure);
  // CONTROLPARENT: the dialog's Tab and arrow keys walk into the buttons.
  window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent, nullptr,
                              ::GetModuleHandleW(nullptr), this);
  const TXSkin& skin = TXSkin::Instance();
  const size_t count = model_.Buttons().size();
  buttons_.assign(count, nullptr);
  // Created in tab order: the default button first, then round to the left.
  for (int index : model_.TabOrder(default_result)) {
    const bool is_default = index == model_.DefaultIndex(default_result);
    HWND button = ::CreateWindowExW(
        0, L"BUTTON", L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY |
            (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + index)),
        ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(skin.MessageFont()), FALSE);
    buttons_[static_cast<size_t>(index)] = button;
  }
  language_ = LanguageListener([this] { ApplyLanguage(); }, this);
}

TXCommandFrameWindow::~TXCommandFrameWindow() {
  language_.Reset();
  if (window_ != nullptr && ::IsWindow(window_)) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
}

void TXCommandFrameWindow::ApplyLanguage() {
  std::vector<std::string> captions;
  for (uint32_t key : model_.CaptionKeys()) captions.push_back(CurrentLg().GetText(key));
  const std::vector<TXMnemonicCaption> labelled = AssignMnemonics(captions);
  const TXSkin& skin = TXSkin::Instance();
  std::vector<int> widths;
  keys_.clear();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const std::wstring text = platform::win32::Utf8ToWide(labelled[i].Text);
    ::SetWindowTextW(buttons_[i], text.c_str());
    keys_.push_back(labelled[i].Key);
    widths.push_back(skin.MeasureText(skin.MessageFont(), text, 0, true).cx);
  }
  button_width_ = CommonButtonWidth(widths, skin.Metrics());
  Layout();
}

int TXCommandFrameWindow::NeededWidth() const {
  return FrameNeededWidth(static_cast<int>(buttons_.size()), button_width_,
                          TXSkin::Instance().Metrics());
}

void TXCommandFrameWindow::Place(int left, int top, int width, int height) {
  ::MoveWindow(window_, left, top, width, height, TRUE);
  Layout();
}

void TXCommandFrameWindow::Layout() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const TXSkinMetrics& m = TXSkin::Instance().Metrics();
  const std::vector<int> lefts =
      ButtonLefts(client.right, static_cast<int>(buttons_.size()), button_width_, m);
  for (size_t i = 0; i < buttons_.size(); ++i)
    ::MoveWindow(buttons_[i], lefts[i], m.ButtonTop, button_width_, m.ButtonHeight, TRUE);
}

void TXCommandFrameWindow::AttachController(HWND controller) {
  controller_ = controller;
  if (controller_ != nullptr)
    ::SendMessageW(controller_, kFrameAnnounce, reinterpret_cast<WPARAM>(window_), 0);
}

void TXCommandFrameWindow::Press(int index) {
  if (!model_.CanPress(index)) return;
  const int tag = model_.Buttons()[static_cast<size_t>(index)].Tag;
  std::optional<intptr_t> answer;
  if (controller_ != nullptr)
    answer = static_cast<intptr_t>(
        ::SendMessageW(controller_, kFramePress, static_cast<WPARAM>(tag), 0));
  const int result = PressResult(tag, answer);
  if (!PressClosesForm(result)) return;
  HWND form = ::GetAncestor(window_, GA_ROOT);
  if (::SendMessageW(form, kFormCloseWithResult, static_cast<WPARAM>(result), 0) == 0)
    ::ShowWindow(form, SW_HIDE);
}

bool TXCommandFrameWindow::PressCancel() {
  const int index = model_.CancelIndex();
  if (index < 0) return false;
  Press(index);
  return true;
}

bool TXCommandFrameWindow::PressDefault() {
  HWND focus = ::GetFocus();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i] == focus) {
      Press(static_cast<int>(i));
      return true;
    }
  }
  const int index = model_.DefaultIndex(default_result_);
  if (!model_.CanPress(index)) return false;
  Press(index);
  return true;
}

bool TXCommandFrameWindow::PressAccessKey(wchar_t key) {
  if (key >= L'A' && key <= L'Z') key = static_cast<wchar_t>(key - L'A' + L'a');
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] != 0 && static_cast<wchar_t>(keys_[i]) == key &&
        model_.CanPress(static_cast<int>(i))) {
      ::SetFocus(buttons_[i]);
      Press(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

bool TXCommandFrameWindow::OwnsButton(HWND window) const {
  for (HWND button : buttons_)
    if (button == window) return true;
  return false;
}

HWND TXCommandFrameWindow::FirstFocus() const {
  for (int index : model_.TabOrder(default_result_))
    if (model_.CanPress(index)) return buttons_[static_cast<size_t>(index)];
  return nullptr;
}

void TXCommandFrameWindow::ShowDefault(int index) {
  // The button that Enter presses looks like the default: the focused one while
  // a button has the focus, else the frame's default.
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool is_default = static_cast<int>(i) == index;
    ::SendMessageW(buttons_[i], BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

void TXCommandFrameWindow::ApplyState(int index) {
  const TXCommandButtonState& state = model_.Buttons()[static_cast<size_t>(index)];
  HWND button = buttons_[static_cast<size_t>(index)];
  ::ShowWindow(button, state.Visible ? SW_SHOWNA : SW_HIDE);
  ::EnableWindow(button, state.Enabled ? TRUE : FALSE);
}

LRESULT CALLBACK TXCommandFrameWindow::Procedure(HWND window, UINT message, WPARAM wparam,
                                                 LPARAM lparam) {
  auto* self = platform::win32::WindowOwner<TXCommandFrameWindow>(window, message, lparam);
  if (self == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCCREATE) self->window_ = window;
  return self->Handle(message, wparam, lparam);
}

LRESULT TXCommandFrameWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kFrameSetButtonVisible:
    case kFrameSetButtonEnabled:
    case kFrameSetButtonTag: {
      // Tags are signed; wParam carries them as their bit pattern.
      const auto tag = static_cast<intptr_t>(static_cast<INT_PTR>(wparam));
      if (!model_.HandleMessage(message, tag, static_cast<intptr_t>(lparam))) return 0;
      for (size_t i = 0; i < buttons_.size(); ++i) ApplyState(static_cast<int>(i));
      return 1;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const int index = id - kFirstButtonId;
      if (index < 0 || index >= static_cast<int>(buttons_.size())) break;
      if (HIWORD(wparam) == BN_CLICKED) {
        Press(index);
      } else if (HIWORD(wparam) == BN_SETFOCUS) {
        ShowDefault(index);
      } else if (HIWORD(wparam) == BN_KILLFOCUS) {
        ShowDefault(model_.DefaultIndex(default_result_));
      }
      return 0;
    }
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(TXSkin::PanelBrush());
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace vantor::ui
