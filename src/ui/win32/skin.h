// The skin's Win32 half: one font family (the system's message font), the
// system colours (so high-contrast themes apply), the DPI of the display and
// the message pictures, drawn rather than stored so they stay sharp at every
// size. The message dialog uses it now, the main window later.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/skin_metrics.h"

namespace vantor::ui {

// The size `text` takes when DrawText draws it in `font` with `draw_flags`:
// wrapped at `max_width` when it is above 0, else on one line.
SIZE MeasureDrawnText(HFONT font, const std::wstring& text, int max_width, UINT draw_flags);

class TXSkin {
 public:
  // The process-wide skin; created on first use on the user-interface thread.
  static TXSkin& Instance();
  TXSkin(const TXSkin&) = delete;
  TXSkin& operator=(const TXSkin&) = delete;
  ~TXSkin();

  int Dpi() const { return dpi_; }
  const TXSkinMetrics& Metrics() const { return metrics_; }
  HFONT MessageFont() const { return message_font_; }
  HFONT CaptionFont() const { return caption_font_; }
  bool HighContrast() const;

  // The area that holds the text (window colour) and the button row (face colour).
  static COLORREF ContentColor() { return ::GetSysColor(COLOR_WINDOW); }
  static COLORREF ContentTextColor() { return ::GetSysColor(COLOR_WINDOWTEXT); }
  static HBRUSH ContentBrush() { return ::GetSysColorBrush(COLOR_WINDOW); }
  static HBRUSH PanelBrush() { return ::GetSysColorBrush(COLOR_BTNFACE); }

  // Draws the message picture of `icon` (32512..32516) into `box` on a
  // background of `background`; other ids draw nothing (an empty picture).
  void DrawMessagePicture(HDC dc, const RECT& box, uint32_t icon, COLORREF background) const;
  // The 2-pixel lowered line along the top of the button row.
  void DrawBevelLine(HDC dc, int left, int top, int width) const;

  // The size of `text` in `font`: one line, or word-wrapped within `max_width`
  // (tabs expanded, '&' shown as itself unless `prefix`).
  SIZE MeasureText(HFONT font, const std::wstring& text, int max_width, bool prefix) const;

 private:
  TXSkin();

  int dpi_ = 96;
  TXSkinMetrics metrics_;
  HFONT message_font_ = nullptr;
  HFONT caption_font_ = nullptr;
};

}  // namespace vantor::ui
