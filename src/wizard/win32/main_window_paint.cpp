// What the window draws itself: the backdrop (the form colour or the
// background picture, the page's panels, the command panel), the labels and
// pictures over it, and the colours a check box takes from what lies under it.
#include "wizard/win32/main_window.h"

#include <algorithm>
#include <cstdint>

#include "platform/win32/wide_text.h"
#include "storage/stream_item.h"
#include "ui/text_fit.h"
#include "wizard/control_model.h"
#include "wizard/custom_frame.h"
#include "wizard/main_frame.h"
#include "wizard/win32/main_window_internal.h"
#include "wizard/wizard_engine.h"

namespace vantor::win32 {
namespace {

using platform::win32::Utf8ToWide;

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

void FillColor(HDC dc, const RECT& box, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &box, brush);
  ::DeleteObject(brush);
}

}  // namespace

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

void TXInstallMainWindow::FreeGroundBrushes() {
  for (const auto& brush : ground_brushes_) ::DeleteObject(brush.second);
  ground_brushes_.clear();
}

LRESULT TXInstallMainWindow::ColorControl(HDC dc, HWND child) {
  const Control* control = ById(::GetDlgCtrlID(child));
  const Ground ground = control != nullptr
                            ? GroundOf(*control)
                            : Ground{::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT)};
  ::SetBkColor(dc, ground.Back);
  ::SetTextColor(dc, ground.Text);
  return reinterpret_cast<LRESULT>(GroundBrush(ground.Back));
}

void TXInstallMainWindow::Paint() {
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
  FillColor(dc, RECT{0, 0, width, height},
            contrast ? ::GetSysColor(COLOR_BTNFACE) : ToColorRef(engine_.FormColor));
  if (model_.Background() && !contrast) {
    if (background_.Empty() || background_.Width() != width || background_.Height() != height) {
      const TXImageItem* item = engine_.Images != nullptr ? engine_.Images->Find("bg") : nullptr;
      if (item != nullptr) background_.Load(item->GetData()->Bytes(), width, height);
    }
    background_.Draw(dc, 0, 0);
  }
  PaintPanels(dc, contrast);
  // The command panel: the face colour under a thin etched line.
  const int frame_height = Scale(kFrameHeight);
  RECT panel{0, frame_height, width, height};
  ::FillRect(dc, &panel, ::GetSysColorBrush(COLOR_BTNFACE));
  RECT edge{0, frame_height, width, frame_height + 2};
  ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
}

void TXInstallMainWindow::PaintPanels(HDC dc, bool contrast) {
  TXCustomFrame* frame = model_.VisibleFrame();
  if (frame == nullptr) return;
  for (const TXControlModel& panel : frame->Model().Controls()) {
    if (panel.Kind != TXControlKind::Panel || !panel.Visible) continue;
    RECT box{Scale(panel.Left), Scale(panel.Top), Scale(panel.Left + panel.Width),
             Scale(panel.Top + panel.Height)};
    // A panel without a colour of its own is the window colour: the page's
    // header strip.
    const COLORREF color = contrast || panel.Color == 0
                               ? ::GetSysColor(panel.Color == 0 ? COLOR_WINDOW : COLOR_BTNFACE)
                               : ToColorRef(panel.Color);
    FillColor(dc, box, color);
    if (panel.Top == 0 && panel.Height < kFrameHeight) {
      RECT edge{box.left, box.bottom - 2, box.right, box.bottom};
      ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
    }
  }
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
    DrawPicture(dc, width, height, control);
    return;
  }
  // A cut caption loses its access key with the text it would be in.
  const bool keyed = !control.Access.empty() && !control.Ellipsis;
  std::wstring text = Utf8ToWide(keyed ? control.Access : model.Caption);
  const bool title = TXWindowFonts::IsHeading(model);
  HGDIOBJ old_font = ::SelectObject(dc, fonts_.Stepped(model, control.FontStep));
  if (control.Ellipsis) {
    // As much as fits, to the last whole word, then the ellipsis.
    const size_t cut = ui::EllipsisCut(model.Caption, [&](size_t length) {
      RECT need{0, 0, width, 0};
      const std::wstring start = Utf8ToWide(model.Caption.substr(0, length)) + L"\x2026";
      ::DrawTextW(dc, start.c_str(), -1, &need,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
      return need.bottom - need.top <= height && need.right - need.left <= width;
    });
    text = Utf8ToWide(model.Caption.substr(0, cut)) + L"\x2026";
  }
  ::SetBkMode(dc, TRANSPARENT);
  const bool contrast = HighContrast();
  // Word-wrapped; a title is centred vertically in its box.
  UINT format = DT_WORDBREAK | DT_EDITCONTROL | (keyed ? 0u : static_cast<UINT>(DT_NOPREFIX));
  // Underlined only while the keyboard cues show, as on the buttons.
  if (keyed && (item.itemState & ODS_NOACCEL) != 0) format |= DT_HIDEPREFIX;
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

void TXInstallMainWindow::DrawPicture(HDC dc, int width, int height, Control& control) {
  const TXControlModel& model = *control.Model;
  // Sampled again for a new DPI or another picture.
  if (control.PictureDpi != dpi_ || control.Text != model.Caption) {
    control.PictureDpi = dpi_;
    control.Picture = std::make_unique<ui::TXPicture>();
    const TXImageItem* image =
        engine_.Images != nullptr ? engine_.Images->Find(model.Caption) : nullptr;
    if (image != nullptr) control.Picture->Load(image->GetData()->Bytes(), width, height);
  }
  control.Picture->Draw(dc, 0, 0);
}

}  // namespace vantor::win32
