// The window follows its models: a page's controls are made when it first
// shows, and every sync hands each control what its model says now, touching
// only what changed (each change is a round trip to Wine's server).
#include "wizard/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "lang/locale_combo_box.h"
#include "platform/win32/wide_text.h"
#include "ui/label_input.h"
#include "ui/mnemonics.h"
#include "ui/win32/dialogs.h"
#include "wizard/control_model.h"
#include "wizard/custom_frame.h"
#include "wizard/main_frame.h"
#include "wizard/win32/main_window_internal.h"

namespace vantor::win32 {
namespace {

using platform::win32::Utf8ToWide;

struct ControlClass {
  const wchar_t* Name = WC_STATICW;
  DWORD Style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD ExStyle = 0;
};

// Labels and pictures are drawn by the window itself, on its backdrop.
ControlClass ClassOf(const TXControlModel& model) {
  ControlClass made;
  switch (model.Kind) {
    case TXControlKind::Label:
    case TXControlKind::Image:
      made.Style |= SS_OWNERDRAW | SS_NOPREFIX;
      break;
    case TXControlKind::Button:
      made.Name = WC_BUTTONW;
      made.Style |= WS_TABSTOP | BS_PUSHBUTTON;
      if (model.Name == "NextBtn") made.Style |= BS_DEFPUSHBUTTON;
      break;
    case TXControlKind::ComboBox:
    case TXControlKind::LocaleBox:
      made.Name = WC_COMBOBOXW;
      made.Style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      break;
    case TXControlKind::Edit:
      made.Name = WC_EDITW;
      made.Style |= WS_TABSTOP | ES_AUTOHSCROLL;
      made.ExStyle = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::CheckBox:
      made.Name = WC_BUTTONW;
      made.Style |= WS_TABSTOP | BS_CHECKBOX | BS_MULTILINE;
      break;
    case TXControlKind::ListBox:
      made.Name = WC_LISTBOXW;
      made.Style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      made.ExStyle = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::GroupCheckList:
      made.Name = WC_LISTVIEWW;
      made.Style |=
          WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      made.ExStyle = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::RichText:
      made.Name = WC_EDITW;
      made.Style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
      made.ExStyle = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::FolderTree:
      made.Name = WC_TREEVIEWW;
      made.Style |= WS_TABSTOP | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_LINESATROOT;
      made.ExStyle = WS_EX_CLIENTEDGE;
      break;
    case TXControlKind::ProgressBar:
      made.Name = PROGRESS_CLASSW;
      break;
    case TXControlKind::Panel:
      made.Name = nullptr;
      break;
  }
  return made;
}

// What a label before it names: its access key moves the focus there.
bool IsInput(TXControlKind kind) {
  return kind == TXControlKind::Edit || kind == TXControlKind::ListBox ||
         kind == TXControlKind::ComboBox;
}

bool IsDrawn(TXControlKind kind) {
  return kind == TXControlKind::Label || kind == TXControlKind::Image;
}

}  // namespace

void TXInstallMainWindow::CreateControl(Control& control) {
  const ControlClass made = ClassOf(*control.Model);
  if (made.Name == nullptr) return;
  // Made where it belongs: every move of a child window costs Wine several
  // round trips to its server.
  const RECT box = Bounds(control);
  control.Window = ::CreateWindowExW(made.ExStyle, made.Name, L"", made.Style, box.left, box.top,
                                     box.right - box.left, box.bottom - box.top, window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)),
                                     ::GetModuleHandleW(nullptr), nullptr);
  if (control.Window == nullptr) return;
  ::SendMessageW(control.Window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Of(*control.Model)),
                 FALSE);
  switch (control.Model->Kind) {
    case TXControlKind::GroupCheckList: {
      ListView_SetExtendedListViewStyle(control.Window, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
      // A list view indents rows in widths of its small images: with images
      // one pixel wide a component's row, check box included, is indented by
      // exactly its pixel count, and the applications get no icon gap. The
      // list view owns and frees the image list.
      ListView_SetImageList(control.Window, ::ImageList_Create(1, 1, ILC_COLOR32, 0, 1),
                            LVSIL_SMALL);
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH;
      column.cx = box.right - box.left - ::GetSystemMetrics(SM_CXVSCROLL) - Scale(4);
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

void TXInstallMainWindow::MakeShownFrames() {
  for (const auto& frame : model_.Frames()) {
    if (!frame->Visible() ||
        std::find(made_frames_.begin(), made_frames_.end(), frame.get()) != made_frames_.end())
      continue;
    made_frames_.push_back(frame.get());
    // Labels lie under the page's other controls: a label's box may reach
    // under an edit beside it, and what is drawn below is clipped by what is
    // above. A new child goes below its siblings, so the labels come last.
    for (const bool labels : {false, true})
      for (const auto& control : controls_)
        if (control->Frame == frame.get() && IsDrawn(control->Model->Kind) == labels)
          CreateControl(*control);
    // Then fitted as a layout fits every page.
    LayoutColumns(frame.get());
    for (const auto& control : controls_)
      if (control->Frame == frame.get()) Fit(*control);
  }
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
    const std::wstring caption = Utf8ToWide(model_.Caption());
    wchar_t shown[256] = {};
    ::GetWindowTextW(window_, shown, 255);
    if (caption != shown) ::SetWindowTextW(window_, caption.c_str());
    ui::SetApplicationTitle(model_.Caption());
    MakeShownFrames();
    page_changed = SyncPage() || page_changed;
    for (const auto& control : controls_) SyncControl(*control);
  } while (sync_again_);
  // Once for all the captions that changed: each move is a round trip to
  // Wine's server.
  if (buttons_changed_) {
    buttons_changed_ = false;
    LayoutButtons();
  }
  syncing_ = false;
  // A new page is drawn at once: the work that often follows a page change
  // on this thread (loading what was downloaded) would otherwise hold its
  // first paint back until the page is gone again.
  if (page_changed && ::IsWindowVisible(window_))
    ::RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool TXInstallMainWindow::SyncPage() {
  TXCustomFrame* visible = model_.VisibleFrame();
  if (visible == backdrop_frame_ && model_.Background() == backdrop_background_) return false;
  backdrop_frame_ = visible;
  backdrop_background_ = model_.Background();
  RebuildBackdrop();
  ::InvalidateRect(window_, nullptr, FALSE);
  // A page not shown yet has no windows: a null window here would repaint
  // the whole desktop.
  for (const auto& control : controls_)
    if (control->Window != nullptr && IsDrawn(control->Model->Kind))
      ::InvalidateRect(control->Window, nullptr, FALSE);
  return true;
}

void TXInstallMainWindow::AssignAccessKeys() {
  // The command panel's buttons first, Next before Back, so the keys used
  // most keep their first letter; then the shown page's buttons and check
  // boxes, and last its labels that name an input, so that a label never
  // takes a key a button had before.
  std::vector<Control*> keyed;
  for (const char* name : {"NextBtn", "BackBtn", "CancelBtn"})
    for (const auto& control : controls_)
      if (control->Frame == nullptr && control->Model->Name == name) keyed.push_back(control.get());
  TXCustomFrame* visible = model_.VisibleFrame();
  for (const auto& control : controls_) {
    control->Access.clear();
    control->AccessKey = 0;
    control->Input = nullptr;
    const TXControlKind kind = control->Model->Kind;
    if (visible != nullptr && control->Frame == visible &&
        (kind == TXControlKind::Button || kind == TXControlKind::CheckBox))
      keyed.push_back(control.get());
  }
  for (const auto& control : controls_) {
    const TXControlModel& model = *control->Model;
    if (visible == nullptr || control->Frame != visible || model.Kind != TXControlKind::Label ||
        !model.Visible || TXWindowFonts::IsHeading(model))
      continue;
    control->Input = InputNamedBy(*control);
    if (control->Input != nullptr) keyed.push_back(control.get());
  }
  std::vector<std::string> captions;
  for (const Control* control : keyed) captions.push_back(control->Model->Caption);
  const std::vector<ui::TXMnemonicCaption> labelled = ui::AssignMnemonics(captions);
  for (size_t i = 0; i < keyed.size() && i < labelled.size(); ++i) {
    keyed[i]->Access = labelled[i].Text;
    keyed[i]->AccessKey = labelled[i].Key;
  }
}

TXInstallMainWindow::Control* TXInstallMainWindow::InputNamedBy(const Control& label) const {
  // In the models' own pixels: the column shift and the fitting move the
  // boxes, not which input stands where.
  auto box = [](const TXControlModel& model, int usual) {
    return ui::TXRect{model.Left, model.Top, model.Width, model.Height > 0 ? model.Height : usual};
  };
  std::vector<Control*> inputs;
  std::vector<ui::TXRect> boxes;
  for (const auto& control : controls_) {
    const TXControlModel& input = *control->Model;
    if (control->Frame != label.Frame || !IsInput(input.Kind) || !input.Visible) continue;
    inputs.push_back(control.get());
    // A combo box by its closed box, not the list it opens.
    boxes.push_back(input.Kind == TXControlKind::ComboBox
                        ? ui::TXRect{input.Left, input.Top, input.Width, 21}
                        : box(input, 21));
  }
  const int named = ui::NamedInput(box(*label.Model, 16), boxes, 8);
  return named >= 0 ? inputs[static_cast<size_t>(named)] : nullptr;
}

bool TXInstallMainWindow::FocusLabelInput(WPARAM key) {
  if (key == 0 || key > 0x7F) return false;  // the keys are ASCII letters and digits
  const char typed = static_cast<char>(std::tolower(static_cast<int>(key)));
  for (const auto& control : controls_) {
    Control* input = control->Input;
    if (input == nullptr || control->AccessKey != typed || !control->Shown) continue;
    if (input->Window == nullptr || !::IsWindowVisible(input->Window) ||
        !::IsWindowEnabled(input->Window))
      return false;
    // As Tab does in a dialog: an edit's text is selected, to be typed over.
    if ((::SendMessageW(input->Window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
      ::SendMessageW(input->Window, EM_SETSEL, 0, -1);
    ::SetFocus(input->Window);
    return true;
  }
  return false;
}

void TXInstallMainWindow::SyncControl(Control& control) {
  HWND window = control.Window;
  if (window == nullptr) return;
  const TXControlModel& model = *control.Model;
  const bool shown = model.Visible && (control.Frame == nullptr || control.Frame->Visible());
  switch (model.Kind) {
    case TXControlKind::Label:
    case TXControlKind::Image:
    case TXControlKind::Button:
    case TXControlKind::CheckBox:
      SyncCaption(control);
      break;
    case TXControlKind::Edit:
    case TXControlKind::RichText:
      SyncText(control);
      break;
    case TXControlKind::ComboBox:
    case TXControlKind::ListBox:
    case TXControlKind::LocaleBox:
      SyncItems(control);
      break;
    case TXControlKind::GroupCheckList:
      SyncCheckList(control);
      break;
    case TXControlKind::FolderTree:
      SyncTree(control, shown);
      break;
    case TXControlKind::ProgressBar:
      SyncProgress(control);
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

void TXInstallMainWindow::SyncCaption(Control& control) {
  HWND window = control.Window;
  const TXControlModel& model = *control.Model;
  const std::string& text = control.Access.empty() ? model.Caption : control.Access;
  if (control.Text != text) {
    control.Text = text;
    ::SetWindowTextW(window, Utf8ToWide(control.Text).c_str());
    ::InvalidateRect(window, nullptr, FALSE);
    if (control.Frame == nullptr && model.Kind == TXControlKind::Button) buttons_changed_ = true;
    if (model.Kind == TXControlKind::Label) LayoutColumns(control.Frame);
    Fit(control);
    // A step's text (the working page's) shows while the step runs.
    if (model.Kind == TXControlKind::Label) ::UpdateWindow(window);
  }
  if (model.Kind == TXControlKind::CheckBox)
    ::SendMessageW(window, BM_SETCHECK, model.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TXInstallMainWindow::SyncText(Control& control) {
  HWND window = control.Window;
  const TXControlModel& model = *control.Model;
  std::string text = model.Caption;
  if (model.Kind == TXControlKind::RichText) {
    text.clear();
    for (const TXControlItem& line : model.Items) {
      if (!text.empty()) text += "\r\n";
      text += (line.Level > 0 ? "    \xE2\x80\xA2  " : "") + line.Caption;
    }
  }
  if (WindowText(window) == text) return;
  ::SetWindowTextW(window, Utf8ToWide(text).c_str());
  if (model.Kind == TXControlKind::Edit)
    ::SendMessageW(window, EM_SETSEL, text.size(), text.size());
}

void TXInstallMainWindow::SyncItems(Control& control) {
  HWND window = control.Window;
  const TXControlModel& model = *control.Model;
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
                     reinterpret_cast<LPARAM>(Utf8ToWide(item).c_str()));
    control.Index = -2;
  }
  if (index != control.Index) {
    control.Index = index;
    ::SendMessageW(window, list ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void TXInstallMainWindow::SyncCheckList(Control& control) {
  HWND window = control.Window;
  const TXControlModel& model = *control.Model;
  std::vector<std::string> items;
  std::vector<bool> checks;
  for (const TXControlItem& item : model.Items) {
    // A level change alone must rebuild the rows too.
    items.push_back(std::to_string(item.Level) + item.Caption);
    checks.push_back(item.Checked);
  }
  if (items != control.Items) {
    control.Items = items;
    control.Checks.clear();
    ListView_DeleteAllItems(window);
    for (size_t i = 0; i < items.size(); ++i) {
      std::wstring text = Utf8ToWide(model.Items[i].Caption);
      LVITEMW row{};
      row.mask = LVIF_TEXT | LVIF_INDENT;
      row.iItem = static_cast<int>(i);
      row.pszText = text.data();
      // Components sit under their application, check box and all.
      row.iIndent = model.Items[i].Level > 0 ? Scale(20) : 0;
      ListView_InsertItem(window, &row);
    }
  }
  if (checks != control.Checks) {
    control.Checks = checks;
    for (size_t i = 0; i < checks.size(); ++i)
      ListView_SetCheckState(window, static_cast<UINT>(i), checks[i] ? TRUE : FALSE);
  }
}

void TXInstallMainWindow::SyncTree(Control& control, bool shown) {
  const TXControlModel& model = *control.Model;
  // The shell is asked for the folders only once the tree shows.
  if (shown && !control.TreeFilled) {
    control.TreeFilled = true;
    control.Tree->Attach(control.Window);
    control.Text.clear();
  }
  if (control.TreeFilled && control.Text != model.Caption) {
    control.Text = model.Caption;
    if (!model.Caption.empty()) control.Tree->SelectPath(Utf8ToWide(model.Caption));
  }
}

void TXInstallMainWindow::SyncProgress(Control& control) {
  HWND window = control.Window;
  const TXControlModel& model = *control.Model;
  if (model.Marquee != control.Marquee) {
    control.Marquee = model.Marquee;
    LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    style = model.Marquee ? (style | PBS_MARQUEE) : (style & ~static_cast<LONG_PTR>(PBS_MARQUEE));
    ::SetWindowLongPtrW(window, GWL_STYLE, style);
    ::SendMessageW(window, PBM_SETMARQUEE, model.Marquee ? TRUE : FALSE, 30);
    control.Position = -1;
  }
  if (!model.Marquee && model.Position != control.Position) {
    control.Position = model.Position;
    ::SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(std::clamp(model.Position, 0, 1000)), 0);
    // Progress shows while it happens, even when this thread is busy next.
    ::UpdateWindow(window);
  }
}

}  // namespace vantor::win32
