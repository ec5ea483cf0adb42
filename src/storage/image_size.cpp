#include "storage/image_size.h"

#include <cstdlib>
#include <limits>

#include "storage/ascii_case.h"
#include "storage/crc32.h"

namespace vantor {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int32_t kIconDisplaySize = 32;

// Bounds-checked little- and big-endian reads; false past the end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t size() const { return bytes_.size(); }
  bool Has(size_t at, size_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  bool U8(size_t at, uint32_t& v) const {
    if (!Has(at, 1)) return false;
    v = bytes_[at];
    return true;
  }
  bool U16LE(size_t at, uint32_t& v) const {
    if (!Has(at, 2)) return false;
    v = bytes_[at] | bytes_[at + 1] << 8;
    return true;
  }
  bool U16BE(size_t at, uint32_t& v) const {
    if (!Has(at, 2)) return false;
    v = bytes_[at] << 8 | bytes_[at + 1];
    return true;
  }
  bool U32LE(size_t at, uint32_t& v) const {
    if (!Has(at, 4)) return false;
    v = static_cast<uint32_t>(bytes_[at]) | static_cast<uint32_t>(bytes_[at + 1]) << 8 |
        static_cast<uint32_t>(bytes_[at + 2]) << 16 | static_cast<uint32_t>(bytes_[at + 3]) << 24;
    return true;
  }
  bool U32BE(size_t at, uint32_t& v) const {
    if (!Has(at, 4)) return false;
    v = static_cast<uint32_t>(bytes_[at]) << 24 | static_cast<uint32_t>(bytes_[at + 1]) << 16 |
        static_cast<uint32_t>(bytes_[at + 2]) << 8 | static_cast<uint32_t>(bytes_[at + 3]);
    return true;
  }
  const uint8_t* At(size_t at) const { return bytes_.data() + at; }

 private:
  std::span<const uint8_t> bytes_;
};

bool Positive(uint32_t v) {
  return v > 0 && v <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
}

bool MeasurePng(const Reader& r, ImageSize& size) {
  // Signature, then the IHDR chunk: length 13, type, width, height, five
  // more bytes, CRC over type and data.
  for (size_t i = 0; i < 8; ++i) {
    uint32_t b = 0;
    if (!r.U8(i, b) || b != kPngSignature[i]) return false;
  }
  uint32_t length = 0, width = 0, height = 0, crc = 0;
  if (!r.U32BE(8, length) || length != 13 || !r.Has(12, 4 + 13 + 4)) return false;
  if (r.At(12)[0] != 'I' || r.At(12)[1] != 'H' || r.At(12)[2] != 'D' || r.At(12)[3] != 'R') {
    return false;
  }
  r.U32BE(16, width);
  r.U32BE(20, height);
  r.U32BE(29, crc);
  if (Crc32Buffer(r.At(12), 4 + 13) != crc) return false;
  if (!Positive(width) || !Positive(height)) return false;
  size = {static_cast<int32_t>(width), static_cast<int32_t>(height)};
  return true;
}

bool MeasureIco(const Reader& r, ImageSize& size) {
  uint32_t reserved = 0, type = 0, count = 0;
  if (!r.U16LE(0, reserved) || !r.U16LE(2, type) || !r.U16LE(4, count)) return false;
  if (reserved != 0 || type != 1 || count == 0) return false;
  if (!r.Has(6, static_cast<size_t>(count) * 16)) return false;
  bool found = false;
  int32_t best_w = 0, best_h = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 6 + static_cast<size_t>(i) * 16;
    uint32_t w = 0, h = 0, bytes = 0, offset = 0;
    r.U8(entry, w);
    r.U8(entry + 1, h);
    r.U32LE(entry + 8, bytes);
    r.U32LE(entry + 12, offset);
    // An entry whose image lies outside the file cannot be shown.
    if (bytes == 0 || !r.Has(offset, bytes)) continue;
    const int32_t width = w == 0 ? 256 : static_cast<int32_t>(w);
    const int32_t height = h == 0 ? 256 : static_cast<int32_t>(h);
    if (!found) {
      found = true;
      best_w = width;
      best_h = height;
      continue;
    }
    if (best_w == kIconDisplaySize && best_h == kIconDisplaySize) continue;
    if (width == kIconDisplaySize && height == kIconDisplaySize) {
      best_w = width;
      best_h = height;
      continue;
    }
    const int32_t d = std::abs(width - kIconDisplaySize);
    const int32_t best_d = std::abs(best_w - kIconDisplaySize);
    if (d < best_d || (d == best_d && width > best_w)) {
      best_w = width;
      best_h = height;
    }
  }
  if (!found) return false;
  size = {best_w, best_h};
  return true;
}

bool IsStartOfFrame(uint32_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool MeasureJpeg(const Reader& r, ImageSize& size) {
  uint32_t a = 0, b = 0;
  if (!r.U8(0, a) || !r.U8(1, b) || a != 0xFF || b != 0xD8) return false;
  size_t at = 2;
  // Each step moves forward by at least one byte, so the walk ends.
  for (;;) {
    uint32_t byte = 0;
    if (!r.U8(at, byte) || byte != 0xFF) return false;
    uint32_t marker = 0xFF;
    while (marker == 0xFF) {  // fill bytes
      ++at;
      if (!r.U8(at, marker)) return false;
    }
    ++at;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return false;  // no frame header
    uint32_t length = 0;
    if (!r.U16BE(at, length) || length < 2 || !r.Has(at, length)) return false;
    if (IsStartOfFrame(marker)) {
      uint32_t height = 0, width = 0;
      if (length < 7) return false;
      r.U16BE(at + 3, height);
      r.U16BE(at + 5, width);
      if (height == 0 || width == 0) return false;
      size = {static_cast<int32_t>(width), static_cast<int32_t>(height)};
      return true;
    }
    at += length;
  }
}

bool MeasureBmp(const Reader& r, ImageSize& size) {
  uint32_t b0 = 0, b1 = 0, header = 0;
  if (!r.U8(0, b0) || !r.U8(1, b1) || b0 != 'B' || b1 != 'M') return false;
  if (!r.U32LE(14, header)) return false;
  if (header == 12) {  // OS/2 core header
    uint32_t width = 0, height = 0;
    if (!r.U16LE(18, width) || !r.U16LE(20, height) || width == 0 || height == 0) return false;
    size = {static_cast<int32_t>(width), static_cast<int32_t>(height)};
    return true;
  }
  if (header < 40 || !r.Has(14, 40)) return false;
  uint32_t width = 0, height = 0;
  r.U32LE(18, width);
  r.U32LE(22, height);
  const auto w = static_cast<int32_t>(width);
  auto h = static_cast<int32_t>(height);
  // A negative height marks a top-down bitmap.
  if (h == std::numeric_limits<int32_t>::min() || w <= 0 || h == 0) return false;
  size = {w, h < 0 ? -h : h};
  return true;
}

}  // namespace

ImageFormat SniffImageFormat(std::span<const uint8_t> bytes) {
  const Reader r(bytes);
  uint32_t v = 0;
  if (r.Has(0, 8)) {
    bool png = true;
    for (size_t i = 0; i < 8; ++i) png = png && bytes[i] == kPngSignature[i];
    if (png) return ImageFormat::kPng;
  }
  if (r.U16BE(0, v) && v == 0xFFD8) return ImageFormat::kJpeg;
  if (r.U16BE(0, v) && v == 0x424D) return ImageFormat::kBmp;
  if (r.U32LE(0, v) && v == 0x00010000) return ImageFormat::kIco;
  return ImageFormat::kUnknown;
}

ImageFormat ImageFormatOfClass(std::string_view graphic_class) {
  if (AsciiEqualNoCase(graphic_class, "TPngImage") ||
      AsciiEqualNoCase(graphic_class, "TPNGObject")) {
    return ImageFormat::kPng;
  }
  if (AsciiEqualNoCase(graphic_class, "TIcon")) return ImageFormat::kIco;
  if (AsciiEqualNoCase(graphic_class, "TJPEGImage")) return ImageFormat::kJpeg;
  if (AsciiEqualNoCase(graphic_class, "TBitmap")) return ImageFormat::kBmp;
  return ImageFormat::kUnknown;
}

ImageFormat ImageFormatOfExtension(std::string_view extension) {
  if (AsciiEqualNoCase(extension, ".png")) return ImageFormat::kPng;
  if (AsciiEqualNoCase(extension, ".ico")) return ImageFormat::kIco;
  for (const char* jpeg : {".jpg", ".jpeg", ".jpe", ".jfif"}) {
    if (AsciiEqualNoCase(extension, jpeg)) return ImageFormat::kJpeg;
  }
  if (AsciiEqualNoCase(extension, ".bmp")) return ImageFormat::kBmp;
  return ImageFormat::kUnknown;
}

std::string GraphicClassOf(ImageFormat format) {
  switch (format) {
    case ImageFormat::kPng:
      return "TPngImage";
    case ImageFormat::kIco:
      return "TIcon";
    case ImageFormat::kJpeg:
      return "TJPEGImage";
    case ImageFormat::kBmp:
      return "TBitmap";
    case ImageFormat::kUnknown:
      break;
  }
  return "";
}

bool MeasureImage(std::span<const uint8_t> bytes, ImageFormat format, ImageSize& size) {
  const Reader r(bytes);
  ImageSize measured;
  bool ok = false;
  switch (format) {
    case ImageFormat::kPng:
      ok = MeasurePng(r, measured);
      break;
    case ImageFormat::kIco:
      ok = MeasureIco(r, measured);
      break;
    case ImageFormat::kJpeg:
      ok = MeasureJpeg(r, measured);
      break;
    case ImageFormat::kBmp:
      ok = MeasureBmp(r, measured);
      break;
    case ImageFormat::kUnknown:
      break;
  }
  if (ok) size = measured;
  return ok;
}

}  // namespace vantor
