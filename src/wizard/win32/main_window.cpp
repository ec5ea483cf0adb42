#include "wizard/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>

#include "lang/locale_combo_box.h"
#include "platform/ui_thread.h"
#include "platform/win32/window_owner.h"
#include "storage/stream_item.h"
#include "ui/mnemonics.h"
#include "ui/text_fit.h"
#include "ui/win32/dialogs.h"
#include "wizard/control_model.h"
#include "wizard/custom_frame.h"
#include "wizard/main_frame.h"
#include "wizard/wizard_engine.h"

namespace vantor::win32 {
namespace {

constexpr int kFirstControlId = 100;
constexpr int kFrameHeight =
    TXInstallMainFrm::kClientHeight - TXInstallMainFrm::kCommandPanelHeight;

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(std::max(n, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

std::string WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
  const int got = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return Narrow(text);
}

// A colour of the models: 0xFF0000nn is system colour nn, anything else is RGB.
COLORREF ToColorRef(uint32_t color) {
  if ((color & 0xFF000000u) == 0xFF000000u) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

// High contrast themes pick every colour; the models' own colours step aside.
// Wine never reports high contrast, so the window test asks for it through
// VANTOR_ASSUME_HIGH_CONTRAST to show the window in such a theme's colours.
bool HighContrast() {
  static const bool assumed =
      ::GetEnvironmentVariableW(L"VANTOR_ASSUME_HIGH_CONTRAST", nullptr, 0) > 0;
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  return assumed || (::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
                     (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0);
}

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

bool IsPanelControl(TXControlKind kind) {
  return kind == TXControlKind::Panel;
}

ui::TXRect ToRect(const RECT& box) {
  return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

// The size of `text` in `font`: one line when `limit` is 0, else wrapped as a
// label or a multi-line button wraps it.
ui::TXSize MeasureText(HFONT font, const std::wstring& text, int limit, bool prefix) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT box{0, 0, std::max(limit, 0), 0};
  const UINT flags = DT_CALCRECT | (prefix ? 0u : static_cast<UINT>(DT_NOPREFIX)) |
                     (limit > 0 ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, flags);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return {box.right - box.left, box.bottom - box.top};
}

}  // namespace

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
  for (HFONT font : {font_, title_font_, header_font_})
    if (font != nullptr) ::DeleteObject(font);
  for (const SteppedFont& font : step_fonts_) ::DeleteObject(font.Font);
  for (const auto& brush : ground_brushes_) ::DeleteObject(brush.second);
}

TXInstallMainWindow::Ground TXInstallMainWindow::GroundOf(const Control& control) const {
  const bool contrast = HighContrast();
  const Ground face{::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT)};
  if (control.Frame == nullptr) return face;  // the command panel
  Ground ground = contrast ? face : Ground{ToColorRef(engine_.FormColor), face.Text};
  // The smallest panel under the control decides, as the backdrop paints it.
  const TXControlModel& model = *control.Model;
  int64_t smallest = INT64_MAX;
  for (const TXControlModel& panel : control.Frame->Model().Controls()) {
    if (panel.Kind != TXControlKind::Panel || !panel.Visible) continue;
    if (model.Left < panel.Left || model.Top < panel.Top ||
        model.Left >= panel.Left + panel.Width || model.Top >= panel.Top + panel.Height)
      continue;
    const int64_t area = static_cast<int64_t>(panel.Width) * panel.Height;
    if (area >= smallest) continue;
    smallest = area;
    if (panel.Color == 0)
      ground = {::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT)};
    else
      ground = contrast ? face : Ground{ToColorRef(panel.Color), face.Text};
  }
  return ground;
}

HBRUSH TXInstallMainWindow::GroundBrush(COLORREF color) {
  for (const auto& brush : ground_brushes_)
    if (brush.first == color) return brush.second;
  HBRUSH brush = ::CreateSolidBrush(color);
  if (brush != nullptr) ground_brushes_.emplace_back(color, brush);
  return brush;
}

bool TXInstallMainWindow::IsHeading(const TXControlModel& model) {
  return model.Kind == TXControlKind::Label &&
         (model.FontSize > 0 || model.Name == "MainTitle" || model.Name == "FinishTitle");
}

HFONT TXInstallMainWindow::FontOf(const TXControlModel& model) const {
  if (model.Kind != TXControlKind::Label) return font_;
  if (model.FontSize > 0) return title_font_;
  return IsHeading(model) ? header_font_ : font_;
}

HFONT TXInstallMainWindow::StepFont(const TXControlModel& model, int step) {
  HFONT base = FontOf(model);
  if (step <= 0) return base;
  LOGFONTW face{};
  if (::GetObjectW(base, sizeof(face), &face) == 0) return base;
  // One point smaller per step, never below 6 points.
  const int points = std::max(6, ::MulDiv(-face.lfHeight, 72, dpi_) - step);
  face.lfHeight = -::MulDiv(points, dpi_, 72);
  const bool bold = face.lfWeight >= FW_BOLD;
  for (const SteppedFont& font : step_fonts_)
    if (font.Height == face.lfHeight && font.Bold == bold) return font.Font;
  HFONT font = ::CreateFontIndirectW(&face);
  if (font == nullptr) return base;
  step_fonts_.push_back({face.lfHeight, bold, font});
  return font;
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

  window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kMainWindowClass, Wide(model_.Caption()).c_str(),
                              style, x, y, width, height, nullptr, nullptr,
                              ::GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) return false;
  dpi_ = WindowDpi(window_);
  MakeFonts();

  // The command panel first, so the tab order runs mode, language, Back, Next,
  // Cancel, then the page's own controls.
  std::vector<TXControlModel*> panel;
  for (const TXControlModel& control : model_.CommandPanel().Controls())
    panel.push_back(const_cast<TXControlModel*>(&control));
  AddControls(nullptr, panel);
  for (const auto& frame : model_.Frames()) {
    std::vector<TXControlModel*> models;
    for (const TXControlModel& control : frame->Model().Controls())
      models.push_back(const_cast<TXControlModel*>(&control));
    AddControls(frame.get(), models);
    frame->OnUpdate = [this] { Sync(); };
  }
  // Labels lie under the other controls: a label's box may reach under an
  // edit beside it, and what is drawn below is clipped by what is above.
  for (const auto& control : controls_)
    if (control->Window != nullptr && (control->Model->Kind == TXControlKind::Label ||
                                       control->Model->Kind == TXControlKind::Image))
      ::SetWindowPos(control->Window, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  model_.OnUpdate = [this] { Sync(); };
  model_.LocaleBox().OnUpdate = [this] { Sync(); };
  model_.OnClosed = [this] {
    if (window_ != nullptr) ::DestroyWindow(window_);
  };
  ui::SetApplicationWindow(window_);
  Layout();
  Sync();
  ::ShowWindow(window_, show_command);
  ::UpdateWindow(window_);
  return true;
}

void TXInstallMainWindow::AddControls(TXCustomFrame* frame, std::vector<TXControlModel*> models) {
  for (TXControlModel* model : models) {
    if (IsPanelControl(model->Kind)) continue;  // drawn into the backdrop
    auto control = std::make_unique<Control>();
    control->Frame = frame;
    control->Model = model;
    control->Id = kFirstControlId + static_cast<int>(controls_.size());
    CreateControl(*control);
    controls_.push_back(std::move(control));
  }
}

void TXInstallMainWindow::CreateControl(Control& control) {
  const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  const wchar_t* window_class = WC_STATICW;
  DWORD style = child;
  DWORD ex_style = 0;
  switch (control.Model->Kind) {
    case TXControlKind::Label:
    case TXControlKind::Image:
      style |= SS_OWNERDRAW | SS_NOPREFIX;
      break;
    case TXControlKind::Button:
      window_class = WC_BUTTONW;
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      if (control.Model->Name == "NextBtn") style |= BS_DEFPUSHBUTTON;
      break;
    case TXControlKind::ComboBox:
    case TXControlKind::LocaleBox:
      window_class = WC_COMBOBOXW;
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      break;
    case TXControlKind::Edit:
      window_class = WC_EDITW;
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::CheckBox:
      window_class = WC_BUTTONW;
      style |= WS_TABSTOP | BS_CHECKBOX | BS_MULTILINE;
      break;
    case TXControlKind::ListBox:
      window_class = WC_LISTBOXW;
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::GroupCheckList:
      window_class = WC_LISTVIEWW;
      style |= WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::RichText:
      window_class = WC_EDITW;
      style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::FolderTree:
      window_class = WC_TREEVIEWW;
      style |= WS_TABSTOP | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_LINESATROOT;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::ProgressBar:
      window_class = PROGRESS_CLASSW;
      break;
    case TXControlKind::Panel:
      return;
  }
  control.Window = ::CreateWindowExW(ex_style, window_class, L"", style, 0, 0, 10, 10, window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)),
                                     ::GetModuleHandleW(nullptr), nullptr);
  if (control.Window == nullptr) return;
  switch (control.Model->Kind) {
    case TXControlKind::GroupCheckList: {
      ListView_SetExtendedListViewStyle(control.Window, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH;
      column.cx = 100;
      ListView_InsertColumn(control.Window, 0, &column);
      break;
    }
    case TXControlKind::ProgressBar:
      ::SendMessageW(control.Window, PBM_SETRANGE32, 0, 1000);
      break;
    case TXControlKind::FolderTree:
      control.Tree = std::make_unique<TXShellFolderTree>();
      break;
    default:
      break;
  }
}

RECT TXInstallMainWindow::Bounds(const Control& control) const {
  const TXControlModel& model = *control.Model;
  // Panel controls are placed on the command panel along the window's bottom.
  const int top = control.Frame == nullptr ? kFrameHeight : 0;
  int height = model.Height;
  // Controls whose model leaves the height to the control take the usual one.
  if (height <= 0) {
    height = model.Kind == TXControlKind::Edit       ? 21
             : model.Kind == TXControlKind::CheckBox ? 17
                                                     : 16;
  }
  RECT box{Scale(model.Left), Scale(top + model.Top), Scale(model.Left + model.Width),
           Scale(top + model.Top + height)};
  // A page's controls keep the frame's 8-pixel margin above the command panel.
  if (control.Frame != nullptr && model.Kind != TXControlKind::Label &&
      model.Kind != TXControlKind::Image)
    box.bottom = std::min(box.bottom, static_cast<LONG>(Scale(kFrameHeight - 8)));
  if (model.Kind == TXControlKind::ComboBox || model.Kind == TXControlKind::LocaleBox)
    box.bottom = box.top + Scale(200);  // the height of the open list
  box.left = std::min(box.left + control.Shift, box.right);
  return box;
}

void TXInstallMainWindow::Layout() {
  for (const auto& frame : model_.Frames()) LayoutColumns(frame.get());
  for (const auto& control : controls_) {
    if (control->Window == nullptr) continue;
    const RECT box = Bounds(*control);
    ::SetWindowPos(control->Window, nullptr, box.left, box.top, box.right - box.left,
                   box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(control->Window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(*control->Model)),
                   FALSE);
    if (control->Model->Kind == TXControlKind::GroupCheckList)
      ListView_SetColumnWidth(control->Window, 0,
                              box.right - box.left - ::GetSystemMetrics(SM_CXVSCROLL) - Scale(4));
    if (control->Model->Kind == TXControlKind::Image) control->PictureDpi = 0;  // resample
    Fit(*control);
  }
  LayoutButtons();
  backdrop_frame_ = reinterpret_cast<TXCustomFrame*>(-1);  // rebuild
}

void TXInstallMainWindow::LayoutButtons() {
  // The buttons keep their right edges and gaps; a caption wider than its
  // button (German "Fertig stellen") widens it to the left, as far as the
  // language box. Past that the widest give way and take a smaller font.
  std::vector<Control*> row;
  std::vector<int> needed, layout;
  int limit = 0;
  for (const auto& control : controls_)
    if (control->Frame == nullptr && control->Model->Kind == TXControlKind::LocaleBox)
      limit = Bounds(*control).right + Scale(8);
  for (const char* name : {"CancelBtn", "NextBtn", "BackBtn"}) {
    for (const auto& control : controls_) {
      const TXControlModel& model = *control->Model;
      if (control->Frame != nullptr || model.Name != name || control->Window == nullptr) continue;
      row.push_back(control.get());
      needed.push_back(MeasureText(font_, Wide(model.Caption), 0, true).Width + Scale(16));
      layout.push_back(Scale(model.Width));
    }
  }
  int right = Scale(617);
  // Cancel stands 2 pixels further apart than the other gaps.
  const std::vector<int> widths =
      ui::FitButtonWidths(needed, layout, Scale(6), right - limit - Scale(2));
  for (size_t i = 0; i < row.size(); ++i) {
    Control& control = *row[i];
    const RECT box = Bounds(control);
    ::SetWindowPos(control.Window, nullptr, right - widths[i], box.top, widths[i],
                   box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    control.FontStep = widths[i] < needed[i] ? 1 : 0;
    ::SendMessageW(control.Window, WM_SETFONT,
                   reinterpret_cast<WPARAM>(StepFont(*control.Model, control.FontStep)), TRUE);
    right -= widths[i] + Scale(i == 0 ? 8 : 6);
  }
}

void TXInstallMainWindow::LayoutColumns(TXCustomFrame* frame) {
  if (frame == nullptr) return;
  std::vector<Control*> members;
  std::vector<int> before;
  for (const auto& control : controls_) {
    if (control->Frame != frame || control->Window == nullptr) continue;
    members.push_back(control.get());
    before.push_back(control->Shift);
    control->Shift = 0;
  }
  auto is_input = [](TXControlKind kind) {
    return kind == TXControlKind::Edit || kind == TXControlKind::ListBox ||
           kind == TXControlKind::ComboBox;
  };
  // Each label with an input to its right in its row, by that input's left edge.
  std::vector<ui::TXLabelBeside> pairs;
  for (Control* label : members) {
    if (label->Model->Kind != TXControlKind::Label) continue;
    const RECT text = Bounds(*label);
    bool found = false;
    RECT nearest{};
    for (Control* other : members) {
      if (!is_input(other->Model->Kind)) continue;
      RECT box = Bounds(*other);
      if (other->Model->Kind == TXControlKind::ComboBox) box.bottom = box.top + Scale(21);
      if (box.top >= text.bottom || box.bottom <= text.top || box.left <= text.left) continue;
      if (!found || box.left < nearest.left) nearest = box;
      found = true;
    }
    if (!found) continue;
    pairs.push_back(
        {text.left, MeasureText(FontOf(*label->Model), Wide(label->Model->Caption), 0, false).Width,
         nearest.left, nearest.right - nearest.left});
  }
  std::vector<int> lefts;
  for (Control* member : members) lefts.push_back(Bounds(*member).left);
  for (const ui::TXLabelBeside& pair : pairs) {
    std::vector<ui::TXLabelBeside> column;
    for (const ui::TXLabelBeside& other : pairs)
      if (other.ColumnLeft == pair.ColumnLeft) column.push_back(other);
    const int shift = ui::ColumnShift(column, Scale(8), 60);
    for (size_t i = 0; i < members.size(); ++i)
      if (lefts[i] == pair.ColumnLeft) members[i]->Shift = shift;
  }
  bool moved = false;
  for (size_t i = 0; i < members.size(); ++i) moved = moved || members[i]->Shift != before[i];
  if (!moved) return;
  for (Control* member : members) {
    const RECT box = Bounds(*member);
    ::SetWindowPos(member->Window, nullptr, box.left, box.top, box.right - box.left,
                   box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Fit(*member);
  }
}

void TXInstallMainWindow::Fit(Control& control) {
  const TXControlModel& model = *control.Model;
  if (control.Window == nullptr || control.Frame == nullptr) return;
  const bool label = model.Kind == TXControlKind::Label;
  if (!label && model.Kind != TXControlKind::CheckBox && model.Kind != TXControlKind::Button)
    return;
  const ui::TXRect box = ToRect(Bounds(control));
  std::vector<ui::TXRect> siblings;
  for (const auto& other : controls_) {
    if (other.get() == &control || other->Frame != control.Frame || other->Window == nullptr)
      continue;
    ui::TXRect sibling = ToRect(Bounds(*other));
    // A closed combo box, not the list it opens.
    if (other->Model->Kind == TXControlKind::ComboBox) sibling.Height = Scale(21);
    siblings.push_back(sibling);
  }
  // The smallest panel under the control is its frame (a title stays in the
  // header strip), else the page less its right and bottom margins.
  ui::TXRect frame{0, 0, Scale(TXInstallMainFrm::kClientWidth - 8), Scale(kFrameHeight - 4)};
  for (const TXControlModel& panel : control.Frame->Model().Controls()) {
    if (panel.Kind != TXControlKind::Panel || !panel.Visible) continue;
    const ui::TXRect area{Scale(panel.Left), Scale(panel.Top), Scale(panel.Width - 8),
                          Scale(panel.Height)};
    if (box.Left >= area.Left && box.Top >= area.Top && box.Left < area.Right() &&
        box.Top < area.Bottom() && area.Width * area.Height < frame.Width * frame.Height)
      frame = area;
  }
  ui::TXFitRequest request;
  request.Box = box;
  request.Room = ui::RoomAround(box, siblings, frame, Scale(4));
  request.MultiLine = model.Kind != TXControlKind::Button;
  request.Padding = label ? 0
                    : model.Kind == TXControlKind::CheckBox
                        ? ::GetSystemMetrics(SM_CXMENUCHECK) + Scale(6)
                        : Scale(16);
  request.FontSteps = IsHeading(model) ? 2 : 1;
  const std::wstring text = Wide(model.Caption);
  const ui::TXTextFit fit = ui::FitText(request, [&](int limit, int step) {
    return MeasureText(StepFont(model, step), text, limit, !label);
  });
  control.FontStep = fit.FontStep;
  control.Ellipsis = fit.Ellipsis;
  ::SetWindowPos(control.Window, nullptr, fit.Box.Left, fit.Box.Top, fit.Box.Width, fit.Box.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::SendMessageW(control.Window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(StepFont(model, fit.FontStep)), FALSE);
  ::InvalidateRect(control.Window, nullptr, FALSE);
}

void TXInstallMainWindow::MakeFonts() {
  for (HFONT font : {font_, title_font_, header_font_})
    if (font != nullptr) ::DeleteObject(font);
  for (const SteppedFont& font : step_fonts_) ::DeleteObject(font.Font);
  step_fonts_.clear();
  // One family for everything: the system's message font, at 9 points.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  face.lfHeight = -::MulDiv(9, dpi_, 72);
  face.lfWidth = 0;
  font_ = ::CreateFontIndirectW(&face);
  face.lfHeight = -::MulDiv(std::clamp(engine_.TitleFontSize, 8, 40), dpi_, 72);
  face.lfWeight = FW_BOLD;
  title_font_ = ::CreateFontIndirectW(&face);
  face.lfHeight = -::MulDiv(12, dpi_, 72);
  header_font_ = ::CreateFontIndirectW(&face);
}

void TXInstallMainWindow::RebuildBackdrop() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const int width = std::max<int>(1, client.right);
  const int height = std::max<int>(1, client.bottom);
  if (backdrop_dc_ == nullptr) backdrop_dc_ = ::CreateCompatibleDC(nullptr);
  if (backdrop_ != nullptr) {
    BITMAP info{};
    ::GetObjectW(backdrop_, sizeof(info), &info);
    if (info.bmWidth != width || info.bmHeight != height) {
      ::SelectObject(backdrop_dc_, backdrop_old_);
      ::DeleteObject(backdrop_);
      backdrop_ = nullptr;
    }
  }
  if (backdrop_ == nullptr) {
    HDC screen = ::GetDC(nullptr);
    backdrop_ = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    backdrop_old_ = ::SelectObject(backdrop_dc_, backdrop_);
  }
  HDC dc = backdrop_dc_;
  const bool contrast = HighContrast();
  RECT all{0, 0, width, height};
  HBRUSH face =
      ::CreateSolidBrush(contrast ? ::GetSysColor(COLOR_BTNFACE) : ToColorRef(engine_.FormColor));
  ::FillRect(dc, &all, face);
  ::DeleteObject(face);
  const int frame_height = Scale(kFrameHeight);
  if (model_.Background() && !contrast) {
    if (background_.Empty() || background_.Width() != width || background_.Height() != height) {
      const TXImageItem* item = engine_.Images != nullptr ? engine_.Images->Find("bg") : nullptr;
      if (item != nullptr) background_.Load(item->GetData()->Bytes(), width, height);
    }
    background_.Draw(dc, 0, 0);
  }
  if (TXCustomFrame* frame = model_.VisibleFrame()) {
    for (const TXControlModel& panel : frame->Model().Controls()) {
      if (panel.Kind != TXControlKind::Panel || !panel.Visible) continue;
      RECT box{Scale(panel.Left), Scale(panel.Top), Scale(panel.Left + panel.Width),
               Scale(panel.Top + panel.Height)};
      // A panel without a colour of its own is the window colour: the page's
      // header strip.
      const COLORREF color = contrast || panel.Color == 0
                                 ? ::GetSysColor(panel.Color == 0 ? COLOR_WINDOW : COLOR_BTNFACE)
                                 : ToColorRef(panel.Color);
      HBRUSH brush = ::CreateSolidBrush(color);
      ::FillRect(dc, &box, brush);
      ::DeleteObject(brush);
      if (panel.Top == 0 && panel.Height < kFrameHeight) {
        RECT edge{box.left, box.bottom - 2, box.right, box.bottom};
        ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
      }
    }
  }
  // The command panel: the face colour under a thin etched line.
  RECT panel{0, frame_height, width, height};
  ::FillRect(dc, &panel, ::GetSysColorBrush(COLOR_BTNFACE));
  RECT edge{0, frame_height, width, frame_height + 2};
  ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
}

void TXInstallMainWindow::Sync() {
  if (window_ == nullptr) return;
  if (syncing_) {
    sync_again_ = true;
    return;
  }
  syncing_ = true;
  bool page_changed = false;
  do {
    sync_again_ = false;
    AssignAccessKeys();
    const std::wstring caption = Wide(model_.Caption());
    wchar_t shown[256] = {};
    ::GetWindowTextW(window_, shown, 255);
    if (caption != shown) ::SetWindowTextW(window_, caption.c_str());
    ui::SetApplicationTitle(model_.Caption());
    TXCustomFrame* visible = model_.VisibleFrame();
    if (visible != backdrop_frame_ || model_.Background() != backdrop_background_) {
      backdrop_frame_ = visible;
      backdrop_background_ = model_.Background();
      page_changed = true;
      RebuildBackdrop();
      ::InvalidateRect(window_, nullptr, FALSE);
      for (const auto& control : controls_)
        if (control->Model->Kind == TXControlKind::Label ||
            control->Model->Kind == TXControlKind::Image)
          ::InvalidateRect(control->Window, nullptr, FALSE);
    }
    for (const auto& control : controls_) SyncControl(*control);
  } while (sync_again_);
  syncing_ = false;
  // A new page is drawn at once: the work that often follows a page change
  // on this thread (loading what was downloaded) would otherwise hold its
  // first paint back until the page is gone again.
  if (page_changed && ::IsWindowVisible(window_))
    ::RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TXInstallMainWindow::AssignAccessKeys() {
  // The command panel's buttons first, Next before Back, so the keys used
  // most keep their first letter; then the shown page's buttons and check boxes.
  std::vector<Control*> keyed;
  for (const char* name : {"NextBtn", "BackBtn", "CancelBtn"})
    for (const auto& control : controls_)
      if (control->Frame == nullptr && control->Model->Name == name) keyed.push_back(control.get());
  TXCustomFrame* visible = model_.VisibleFrame();
  for (const auto& control : controls_) {
    control->Access.clear();
    const TXControlKind kind = control->Model->Kind;
    if (visible != nullptr && control->Frame == visible &&
        (kind == TXControlKind::Button || kind == TXControlKind::CheckBox))
      keyed.push_back(control.get());
  }
  std::vector<std::string> captions;
  for (const Control* control : keyed) captions.push_back(control->Model->Caption);
  const std::vector<ui::TXMnemonicCaption> labelled = ui::AssignMnemonics(captions);
  for (size_t i = 0; i < keyed.size() && i < labelled.size(); ++i)
    keyed[i]->Access = labelled[i].Text;
}

void TXInstallMainWindow::SyncControl(Control& control) {
  HWND window = control.Window;
  if (window == nullptr) return;
  const TXControlModel& model = *control.Model;
  const bool shown = model.Visible && (control.Frame == nullptr || control.Frame->Visible());
  const std::wstring caption = Wide(model.Caption);
  switch (model.Kind) {
    case TXControlKind::Label:
    case TXControlKind::Image:
    case TXControlKind::Button:
    case TXControlKind::CheckBox:
      if (control.Text != (control.Access.empty() ? model.Caption : control.Access)) {
        control.Text = control.Access.empty() ? model.Caption : control.Access;
        ::SetWindowTextW(window, Wide(control.Text).c_str());
        ::InvalidateRect(window, nullptr, FALSE);
        if (control.Frame == nullptr && model.Kind == TXControlKind::Button) LayoutButtons();
        if (model.Kind == TXControlKind::Label) LayoutColumns(control.Frame);
        Fit(control);
        // A step's text (the working page's) shows while the step runs.
        if (model.Kind == TXControlKind::Label) ::UpdateWindow(window);
      }
      if (model.Kind == TXControlKind::CheckBox)
        ::SendMessageW(window, BM_SETCHECK, model.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case TXControlKind::Edit:
    case TXControlKind::RichText: {
      std::string text = model.Caption;
      if (model.Kind == TXControlKind::RichText) {
        text.clear();
        for (const TXControlItem& line : model.Items) {
          if (!text.empty()) text += "\r\n";
          text += (line.Level > 0 ? "    \xE2\x80\xA2  " : "") + line.Caption;
        }
      }
      if (WindowText(window) != text) {
        ::SetWindowTextW(window, Wide(text).c_str());
        if (model.Kind == TXControlKind::Edit)
          ::SendMessageW(window, EM_SETSEL, text.size(), text.size());
      }
      break;
    }
    case TXControlKind::ComboBox:
    case TXControlKind::ListBox:
    case TXControlKind::LocaleBox: {
      std::vector<std::string> items;
      int index = model.ItemIndex;
      if (model.Kind == TXControlKind::LocaleBox) {
        for (const auto& item : model_.LocaleBox().Items()) items.push_back(item.Text);
        index = model_.LocaleBox().ItemIndex();
      } else {
        for (const TXControlItem& item : model.Items) items.push_back(item.Caption);
      }
      const bool list = model.Kind == TXControlKind::ListBox;
      if (items != control.Items) {
        control.Items = items;
        ::SendMessageW(window, list ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items)
          ::SendMessageW(window, list ? LB_ADDSTRING : CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(Wide(item).c_str()));
        control.Index = -2;
      }
      if (index != control.Index) {
        control.Index = index;
        ::SendMessageW(window, list ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      }
      break;
    }
    case TXControlKind::GroupCheckList: {
      std::vector<std::string> items;
      std::vector<bool> checks;
      for (const TXControlItem& item : model.Items) {
        // Components sit under their application, indented.
        items.push_back((item.Level > 0 ? "      " : "") + item.Caption);
        checks.push_back(item.Checked);
      }
      if (items != control.Items) {
        control.Items = items;
        control.Checks.clear();
        ListView_DeleteAllItems(window);
        for (size_t i = 0; i < items.size(); ++i) {
          std::wstring text = Wide(items[i]);
          LVITEMW row{};
          row.mask = LVIF_TEXT;
          row.iItem = static_cast<int>(i);
          row.pszText = text.data();
          ListView_InsertItem(window, &row);
        }
      }
      if (checks != control.Checks) {
        control.Checks = checks;
        for (size_t i = 0; i < checks.size(); ++i)
          ListView_SetCheckState(window, static_cast<UINT>(i), checks[i] ? TRUE : FALSE);
      }
      break;
    }
    case TXControlKind::FolderTree:
      if (shown && !control.TreeFilled) {
        control.TreeFilled = true;
        control.Tree->Attach(window);
        control.Text.clear();
      }
      if (control.TreeFilled && control.Text != model.Caption) {
        control.Text = model.Caption;
        if (!model.Caption.empty()) control.Tree->SelectPath(caption);
      }
      break;
    case TXControlKind::ProgressBar:
      if (model.Marquee != control.Marquee) {
        control.Marquee = model.Marquee;
        LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
        style =
            model.Marquee ? (style | PBS_MARQUEE) : (style & ~static_cast<LONG_PTR>(PBS_MARQUEE));
        ::SetWindowLongPtrW(window, GWL_STYLE, style);
        ::SendMessageW(window, PBM_SETMARQUEE, model.Marquee ? TRUE : FALSE, 30);
        control.Position = -1;
      }
      if (!model.Marquee && model.Position != control.Position) {
        control.Position = model.Position;
        ::SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(std::clamp(model.Position, 0, 1000)),
                       0);
        // Progress shows while it happens, even when this thread is busy next.
        ::UpdateWindow(window);
      }
      break;
    case TXControlKind::Panel:
      break;
  }
  if (model.Enabled != control.Enabled) {
    control.Enabled = model.Enabled;
    ::EnableWindow(window, model.Enabled ? TRUE : FALSE);
  }
  if (shown != control.Shown) {
    control.Shown = shown;
    ::ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
  }
}

TXInstallMainWindow::Control* TXInstallMainWindow::ById(int id) {
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return controls_[static_cast<size_t>(index)].get();
}

void TXInstallMainWindow::DrawLabel(const DRAWITEMSTRUCT& item, Control& control) {
  const TXControlModel& model = *control.Model;
  HDC dc = item.hDC;
  const RECT box = item.rcItem;
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // What lies under the control, then the text or picture on top.
  POINT origin{0, 0};
  ::MapWindowPoints(item.hwndItem, window_, &origin, 1);
  if (backdrop_dc_ != nullptr)
    ::BitBlt(dc, 0, 0, width, height, backdrop_dc_, origin.x, origin.y, SRCCOPY);

  if (model.Kind == TXControlKind::Image) {
    if (control.PictureDpi != dpi_ || control.Text != model.Caption) {
      control.PictureDpi = dpi_;
      control.Picture = std::make_unique<ui::TXPicture>();
      const TXImageItem* image =
          engine_.Images != nullptr ? engine_.Images->Find(model.Caption) : nullptr;
      if (image != nullptr) control.Picture->Load(image->GetData()->Bytes(), width, height);
    }
    control.Picture->Draw(dc, 0, 0);
    return;
  }
  std::wstring text = Wide(model.Caption);
  const bool title = IsHeading(model);
  HGDIOBJ old_font = ::SelectObject(dc, StepFont(model, control.FontStep));
  if (control.Ellipsis) {
    // As much as fits, to the last whole word, then the ellipsis.
    const size_t cut = ui::EllipsisCut(model.Caption, [&](size_t length) {
      RECT need{0, 0, width, 0};
      const std::wstring start = Wide(model.Caption.substr(0, length)) + L"\x2026";
      ::DrawTextW(dc, start.c_str(), -1, &need,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
      return need.bottom - need.top <= height && need.right - need.left <= width;
    });
    text = Wide(model.Caption.substr(0, cut)) + L"\x2026";
  }
  ::SetBkMode(dc, TRANSPARENT);
  const bool contrast = HighContrast();
  // Word-wrapped; a title is centred vertically in its box.
  UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
  RECT text_box{0, 0, width, height};
  if (title) {
    RECT measure{0, 0, width, height};
    ::DrawTextW(dc, text.c_str(), -1, &measure, format | DT_CALCRECT);
    const int used = measure.bottom - measure.top;
    if (used < height) text_box.top = (height - used) / 2;
  }
  if (title && model.Color != 0 && !contrast) {
    RECT shadow = text_box;
    ::OffsetRect(&shadow, 1, 1);
    ::SetTextColor(dc, ToColorRef(model.Color));
    ::DrawTextW(dc, text.c_str(), -1, &shadow, format);
  }
  const COLORREF color =
      !contrast && model.FontSize > 0 ? ToColorRef(model.FontColor) : GroundOf(control).Text;
  ::SetTextColor(dc, color);
  ::DrawTextW(dc, text.c_str(), -1, &text_box, format);
  ::SelectObject(dc, old_font);
}

void TXInstallMainWindow::Command(Control& control, int code) {
  TXControlModel& model = *control.Model;
  if (control.Frame == nullptr) {
    if (model.Kind == TXControlKind::Button && code == BN_CLICKED) {
      if (model.Name == "BackBtn") model_.BackClick();
      if (model.Name == "NextBtn") model_.NextClick();
      if (model.Name == "CancelBtn") model_.CancelClick();
    } else if (model.Kind == TXControlKind::ComboBox && code == CBN_SELCHANGE) {
      model_.ModeBoxSelect(
          static_cast<int32_t>(::SendMessageW(control.Window, CB_GETCURSEL, 0, 0)));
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
    return;
  }
  TXCustomFrame& frame = *control.Frame;
  // Only a change the user made is reported; the controls' other notifications
  // (EN_UPDATE before EN_CHANGE, focus) must not re-sync a half-made edit.
  bool reported = true;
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
    reported = false;
  }
  if (!reported) return;
  control.Index = -2;
  Sync();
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
      const std::string path = Narrow(control.Tree->PathOf(change.itemNew.hItem));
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
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(window_, &paint);
      if (backdrop_dc_ == nullptr) RebuildBackdrop();
      const RECT& box = paint.rcPaint;
      ::BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, backdrop_dc_,
               box.left, box.top, SRCCOPY);
      ::EndPaint(window_, &paint);
      // bench/window_start.sh measures start-up to this first paint. The
      // process ends at once, as its baseline does: under Wine without a
      // window manager, destroying a shown window waits 2 s for X.
      static const bool quit_after_paint =
          ::GetEnvironmentVariableW(L"VANTOR_QUIT_AFTER_FIRST_PAINT", nullptr, 0) > 0;
      if (quit_after_paint) ::ExitProcess(0);
      return 0;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (Control* control = ById(static_cast<int>(item->CtlID))) DrawLabel(*item, *control);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // A check box on a page takes the colours of what lies under it.
      HDC dc = reinterpret_cast<HDC>(wparam);
      const Control* control = ById(::GetDlgCtrlID(reinterpret_cast<HWND>(lparam)));
      const Ground ground =
          control != nullptr ? GroundOf(*control)
                             : Ground{::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT)};
      ::SetBkColor(dc, ground.Back);
      ::SetTextColor(dc, ground.Text);
      return reinterpret_cast<LRESULT>(GroundBrush(ground.Back));
    }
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
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wparam);
      const RECT* suggested = reinterpret_cast<RECT*>(lparam);
      ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      MakeFonts();
      Layout();
      background_.Reset();
      Sync();
      ::InvalidateRect(window_, nullptr, TRUE);
      return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      for (const auto& brush : ground_brushes_) ::DeleteObject(brush.second);
      ground_brushes_.clear();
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

}  // namespace vantor::win32
