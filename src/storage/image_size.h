// Pixel sizes read from the headers of picture files (PNG, ICO, JPEG, BMP),
// without decoding any pixels. The bytes come from outside: every read is
// bounds-checked and the work is bounded by the input's length.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantor {

enum class ImageFormat { kUnknown, kPng, kIco, kJpeg, kBmp };

struct ImageSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The format whose signature the bytes start with.
ImageFormat SniffImageFormat(std::span<const uint8_t> bytes);
// The format read by a graphic class: "TPngImage" (and "TPNGObject"), "TIcon",
// "TJPEGImage", "TBitmap"; ASCII case-insensitive.
ImageFormat ImageFormatOfClass(std::string_view graphic_class);
// The format a picture file is opened as, by its extension (".png", ".ico",
// ".jpg", ".jpeg", ".jpe", ".jfif", ".bmp"; with the dot, any case).
ImageFormat ImageFormatOfExtension(std::string_view extension);
// The graphic class that reads a format ("" for kUnknown).
std::string GraphicClassOf(ImageFormat format);

// The size of the picture when the bytes are a valid picture header of that
// format; false otherwise. For icons: the image a standard 32-pixel icon
// display picks (exactly 32 x 32 if present, else the nearest width, the
// larger on a tie).
bool MeasureImage(std::span<const uint8_t> bytes, ImageFormat format, ImageSize& size);

}  // namespace vantor
