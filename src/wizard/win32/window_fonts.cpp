#include "wizard/win32/window_fonts.h"

#include <algorithm>

#include "wizard/control_model.h"

namespace vantor::win32 {

TXWindowFonts::~TXWindowFonts() {
  Free();
}

void TXWindowFonts::Free() {
  for (HFONT font : {font_, title_font_, header_font_})
    if (font != nullptr) ::DeleteObject(font);
  font_ = title_font_ = header_font_ = nullptr;
  for (const SteppedFont& font : stepped_) ::DeleteObject(font.Font);
  stepped_.clear();
}

void TXWindowFonts::Make(int dpi, int title_points) {
  Free();
  dpi_ = dpi;
  // One family for everything: the system's message font, at 9 points.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  face.lfHeight = -::MulDiv(9, dpi, 72);
  face.lfWidth = 0;
  font_ = ::CreateFontIndirectW(&face);
  face.lfHeight = -::MulDiv(std::clamp(title_points, 8, 40), dpi, 72);
  face.lfWeight = FW_BOLD;
  title_font_ = ::CreateFontIndirectW(&face);
  face.lfHeight = -::MulDiv(12, dpi, 72);
  header_font_ = ::CreateFontIndirectW(&face);
}

bool TXWindowFonts::IsHeading(const TXControlModel& model) {
  return model.Kind == TXControlKind::Label &&
         (model.FontSize > 0 || model.Name == "MainTitle" || model.Name == "FinishTitle");
}

HFONT TXWindowFonts::Of(const TXControlModel& model) const {
  if (model.Kind != TXControlKind::Label) return font_;
  if (model.FontSize > 0) return title_font_;
  return IsHeading(model) ? header_font_ : font_;
}

HFONT TXWindowFonts::Stepped(const TXControlModel& model, int step) {
  HFONT base = Of(model);
  if (step <= 0) return base;
  LOGFONTW face{};
  if (::GetObjectW(base, sizeof(face), &face) == 0) return base;
  // One point smaller per step, never below 6 points.
  const int points = std::max(6, ::MulDiv(-face.lfHeight, 72, dpi_) - step);
  face.lfHeight = -::MulDiv(points, dpi_, 72);
  const bool bold = face.lfWeight >= FW_BOLD;
  for (const SteppedFont& font : stepped_)
    if (font.Height == face.lfHeight && font.Bold == bold) return font.Font;
  HFONT font = ::CreateFontIndirectW(&face);
  if (font == nullptr) return base;
  stepped_.push_back({face.lfHeight, bold, font});
  return font;
}

}  // namespace vantor::win32
