#include "ui/win32/skin.h"

#include <algorithm>
#include <vector>

namespace vantor::ui {
namespace {

int ScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// Pictures are drawn this many times larger and averaged down, which gives GDI
// shapes smooth edges.
constexpr int kSupersample = 4;

struct DibCanvas {
  DibCanvas(int width, int height) : width(width), height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc = ::CreateCompatibleDC(nullptr);
    bitmap =
        ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    if (dc != nullptr && bitmap != nullptr) old = ::SelectObject(dc, bitmap);
  }
  ~DibCanvas() {
    if (old != nullptr) ::SelectObject(dc, old);
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    if (dc != nullptr) ::DeleteDC(dc);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;
  bool ok() const { return dc != nullptr && bitmap != nullptr && bits != nullptr; }

  int width, height;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
};

void FillShape(HDC dc, COLORREF colour, auto&& draw) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  HGDIOBJ old_brush = ::SelectObject(dc, brush);
  HGDIOBJ old_pen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
  draw();
  ::SelectObject(dc, old_pen);
  ::SelectObject(dc, old_brush);
  ::DeleteObject(brush);
}

void DrawGlyph(HDC dc, int size, const wchar_t* glyph, COLORREF colour, int offset_y) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  face.lfHeight = -size * 7 / 10;
  face.lfWidth = 0;
  face.lfWeight = FW_BOLD;
  HFONT font = ::CreateFontIndirectW(&face);
  HGDIOBJ old = ::SelectObject(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
  RECT box{0, offset_y, size, size + offset_y};
  ::DrawTextW(dc, glyph, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
}

void DrawPicture(HDC dc, int size, uint32_t icon) {
  const int s = size;
  switch (icon) {
    case 32513:  // error: a red disc with a white cross
      FillShape(dc, RGB(200, 40, 35), [&] { ::Ellipse(dc, 0, 0, s, s); });
      {
        HPEN pen = ::CreatePen(PS_SOLID, std::max(1, s / 9), RGB(255, 255, 255));
        HGDIOBJ old = ::SelectObject(dc, pen);
        const int a = s * 32 / 100, b = s - a;
        ::MoveToEx(dc, a, a, nullptr);
        ::LineTo(dc, b, b);
        ::MoveToEx(dc, b, a, nullptr);
        ::LineTo(dc, a, b);
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
      }
      break;
    case 32514:  // question: a blue disc with a white question mark
      FillShape(dc, RGB(0, 95, 184), [&] { ::Ellipse(dc, 0, 0, s, s); });
      DrawGlyph(dc, s, L"?", RGB(255, 255, 255), 0);
      break;
    case 32515: {  // warning: an amber triangle with a dark exclamation mark
      const POINT corners[] = {{s / 2, s / 16}, {s - 1, s - s / 12}, {0, s - s / 12}};
      FillShape(dc, RGB(240, 176, 0), [&] { ::Polygon(dc, corners, 3); });
      DrawGlyph(dc, s, L"!", RGB(30, 30, 30), s / 10);
      break;
    }
    case 32516:  // information: a blue disc with a white i
      FillShape(dc, RGB(0, 95, 184), [&] { ::Ellipse(dc, 0, 0, s, s); });
      DrawGlyph(dc, s, L"i", RGB(255, 255, 255), 0);
      break;
    case 32512: {  // the application: a calendar sheet
      FillShape(dc, RGB(250, 250, 250),
                [&] { ::RoundRect(dc, s / 16, s / 8, s - s / 16, s, s / 5, s / 5); });
      FillShape(dc, RGB(0, 120, 110),
                [&] { ::RoundRect(dc, s / 16, s / 8, s - s / 16, s * 4 / 10, s / 5, s / 5); });
      HPEN pen = ::CreatePen(PS_SOLID, std::max(1, s / 32), RGB(0, 90, 82));
      HGDIOBJ old_pen = ::SelectObject(dc, pen);
      HGDIOBJ old_brush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
      ::RoundRect(dc, s / 16, s / 8, s - s / 16, s, s / 5, s / 5);
      ::SelectObject(dc, old_brush);
      ::SelectObject(dc, old_pen);
      ::DeleteObject(pen);
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
          const int x = s * (22 + col * 22) / 100, y = s * (50 + row * 22) / 100;
          FillShape(dc, RGB(0, 120, 110), [&] { ::Rectangle(dc, x, y, x + s / 7, y + s / 8); });
        }
      break;
    }
    default:
      break;
  }
}

}  // namespace

TXSkin& TXSkin::Instance() {
  static TXSkin* skin = new TXSkin();  // lives as long as the process
  return *skin;
}

TXSkin::TXSkin() : dpi_(ScreenDpi()), metrics_(ScaledMetrics(dpi_)) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    message_font_ = ::CreateFontIndirectW(&metrics.lfMessageFont);
    caption_font_ = ::CreateFontIndirectW(&metrics.lfCaptionFont);
  }
  if (message_font_ == nullptr)
    message_font_ = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (caption_font_ == nullptr) caption_font_ = message_font_;
}

TXSkin::~TXSkin() {
  if (caption_font_ != message_font_) ::DeleteObject(caption_font_);
  ::DeleteObject(message_font_);
}

bool TXSkin::HighContrast() const {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void TXSkin::DrawMessagePicture(HDC dc, const RECT& box, uint32_t icon, COLORREF background) const {
  const int width = box.right - box.left, height = box.bottom - box.top;
  if (width <= 0 || height <= 0 || icon < 32512 || icon > 32516) return;
  const int big = std::min(width, height) * kSupersample;
  DibCanvas canvas(big, big);
  DibCanvas small(width, height);
  if (!canvas.ok() || !small.ok()) return;
  HBRUSH fill = ::CreateSolidBrush(background);
  RECT all{0, 0, big, big};
  ::FillRect(canvas.dc, &all, fill);
  RECT small_all{0, 0, width, height};
  ::FillRect(small.dc, &small_all, fill);
  ::DeleteObject(fill);
  DrawPicture(canvas.dc, big, icon);
  ::GdiFlush();
  // Averages each kSupersample x kSupersample block into one pixel.
  const int side = big / kSupersample;
  const int left = (width - side) / 2, top = (height - side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      unsigned sum[3] = {0, 0, 0};
      for (int dy = 0; dy < kSupersample; ++dy)
        for (int dx = 0; dx < kSupersample; ++dx) {
          const uint32_t p = canvas.bits[(y * kSupersample + dy) * big + x * kSupersample + dx];
          sum[0] += p & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += (p >> 16) & 0xFF;
        }
      const unsigned n = kSupersample * kSupersample;
      small.bits[(top + y) * width + left + x] =
          (sum[0] / n) | ((sum[1] / n) << 8) | ((sum[2] / n) << 16);
    }
  }
  ::BitBlt(dc, box.left, box.top, width, height, small.dc, 0, 0, SRCCOPY);
}

void TXSkin::DrawBevelLine(HDC dc, int left, int top, int width) const {
  RECT line{left, top, left + width, top + metrics_.BevelHeight};
  ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

SIZE MeasureDrawnText(HFONT font, const std::wstring& text, int max_width, UINT draw_flags) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT box{0, 0, max_width > 0 ? max_width : 0, 0};
  const UINT flags = draw_flags | DT_CALCRECT | (max_width > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, flags);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return {box.right - box.left, box.bottom - box.top};
}

SIZE TXSkin::MeasureText(HFONT font, const std::wstring& text, int max_width, bool prefix) const {
  return MeasureDrawnText(font, text, max_width,
                          DT_EXPANDTABS | (prefix ? 0u : static_cast<UINT>(DT_NOPREFIX)));
}

}  // namespace vantor::ui
