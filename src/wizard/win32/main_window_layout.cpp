// Where the window's controls go: the models' 96-DPI boxes scaled, the
// command panel's buttons widened for their captions, a page's column of
// inputs moved right for long labels, and captions fitted to their room.
#include "wizard/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/wide_text.h"
#include "ui/text_fit.h"
#include "ui/win32/skin.h"
#include "wizard/control_model.h"
#include "wizard/custom_frame.h"
#include "wizard/main_frame.h"
#include "wizard/win32/main_window_internal.h"

namespace vantor::win32 {
namespace {

using platform::win32::Utf8ToWide;

ui::TXRect ToRect(const RECT& box) {
  return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

// The size of `text` in `font`: one line when `limit` is 0, else wrapped as a
// label or a multi-line button wraps it.
ui::TXSize MeasureText(HFONT font, const std::wstring& text, int limit, bool prefix) {
  const SIZE size = ui::MeasureDrawnText(
      font, text, limit,
      (prefix ? 0u : static_cast<UINT>(DT_NOPREFIX)) | (limit > 0 ? DT_EDITCONTROL : 0u));
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

bool IsInput(TXControlKind kind) {
  return kind == TXControlKind::Edit || kind == TXControlKind::ListBox ||
         kind == TXControlKind::ComboBox;
}

}  // namespace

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

void TXInstallMainWindow::PlaceControl(Control& control) {
  if (control.Window == nullptr) return;
  const RECT box = Bounds(control);
  ::SetWindowPos(control.Window, nullptr, box.left, box.top, box.right - box.left,
                 box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ::SendMessageW(control.Window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Of(*control.Model)),
                 FALSE);
  if (control.Model->Kind == TXControlKind::GroupCheckList)
    ListView_SetColumnWidth(control.Window, 0,
                            box.right - box.left - ::GetSystemMetrics(SM_CXVSCROLL) - Scale(4));
  if (control.Model->Kind == TXControlKind::Image) control.PictureDpi = 0;  // resample
}

void TXInstallMainWindow::Layout() {
  for (const auto& frame : model_.Frames()) LayoutColumns(frame.get());
  for (const auto& control : controls_) {
    PlaceControl(*control);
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
      needed.push_back(MeasureText(fonts_.Base(), Utf8ToWide(model.Caption), 0, true).Width +
                       Scale(16));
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
                   reinterpret_cast<WPARAM>(fonts_.Stepped(*control.Model, control.FontStep)),
                   TRUE);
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
  // Each label with an input to its right in its row, by that input's left edge.
  std::vector<ui::TXLabelBeside> pairs;
  for (Control* label : members) {
    if (label->Model->Kind != TXControlKind::Label) continue;
    const RECT text = Bounds(*label);
    bool found = false;
    RECT nearest{};
    for (Control* other : members) {
      if (!IsInput(other->Model->Kind)) continue;
      RECT box = Bounds(*other);
      if (other->Model->Kind == TXControlKind::ComboBox) box.bottom = box.top + Scale(21);
      if (box.top >= text.bottom || box.bottom <= text.top || box.left <= text.left) continue;
      if (!found || box.left < nearest.left) nearest = box;
      found = true;
    }
    if (!found) continue;
    pairs.push_back(
        {text.left,
         MeasureText(fonts_.Of(*label->Model), Utf8ToWide(label->Model->Caption), 0, false).Width,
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
  request.FontSteps = TXWindowFonts::IsHeading(model) ? 2 : 1;
  const std::wstring text = Utf8ToWide(model.Caption);
  const ui::TXTextFit fit = ui::FitText(request, [&](int limit, int step) {
    return MeasureText(fonts_.Stepped(model, step), text, limit, !label);
  });
  control.FontStep = fit.FontStep;
  control.Ellipsis = fit.Ellipsis;
  ::SetWindowPos(control.Window, nullptr, fit.Box.Left, fit.Box.Top, fit.Box.Width, fit.Box.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::SendMessageW(control.Window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(fonts_.Stepped(model, fit.FontStep)), FALSE);
  ::InvalidateRect(control.Window, nullptr, FALSE);
}

}  // namespace vantor::win32
