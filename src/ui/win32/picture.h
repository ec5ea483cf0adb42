// Pictures decoded by the Windows Imaging Component (PNG, JPEG, ICO, ...) and
// resampled to the size they are shown at with its best filter, kept as a
// 32-bit premultiplied DIB that GDI's AlphaBlend draws as it is.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace vantor::ui {

class TXPicture {
 public:
  TXPicture() = default;
  ~TXPicture() { Reset(); }
  TXPicture(const TXPicture&) = delete;
  TXPicture& operator=(const TXPicture&) = delete;

  // Decodes `bytes` (the first frame) and resamples it to width x height.
  // False (and an empty picture) when WIC cannot read it or a size is not
  // positive. COM must be initialised on the calling thread.
  bool Load(std::span<const uint8_t> bytes, int width, int height);
  void Reset();

  bool Empty() const { return bitmap_ == nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws the whole picture into `dc` at (x, y) with its transparency.
  void Draw(HDC dc, int x, int y) const;

 private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace vantor::ui
