// The installer window's fonts at the window's DPI: the system's message font
// for the controls, bold ones for the page title and the page headings, and
// each of them a few points smaller for a caption that must shrink to fit.
#pragma once

#include <windows.h>

#include <vector>

namespace vantor {

struct TXControlModel;

namespace win32 {

class TXWindowFonts {
 public:
  TXWindowFonts() = default;
  ~TXWindowFonts();
  TXWindowFonts(const TXWindowFonts&) = delete;
  TXWindowFonts& operator=(const TXWindowFonts&) = delete;

  // Makes every font anew for `dpi`, the page title at `title_points`.
  void Make(int dpi, int title_points);
  // The controls' own font.
  HFONT Base() const { return font_; }
  // Titles: the page's big title (a font size of its own) or a page heading.
  static bool IsHeading(const TXControlModel& model);
  HFONT Of(const TXControlModel& model) const;
  // Of(model), `step` points smaller (made on first use).
  HFONT Stepped(const TXControlModel& model, int step);

 private:
  void Free();

  struct SteppedFont {
    int Height;
    bool Bold;
    HFONT Font;
  };
  int dpi_ = 96;
  HFONT font_ = nullptr;
  HFONT title_font_ = nullptr;
  HFONT header_font_ = nullptr;
  std::vector<SteppedFont> stepped_;
};

}  // namespace win32
}  // namespace vantor
