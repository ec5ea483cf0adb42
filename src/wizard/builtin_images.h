// The four images built into the installer, in the order of the images box:
// the window icon ("icon", 32, 24 and 16 pixels), the window background
// ("bg", 624 x 410) and the page logo at normal and double density ("logo"
// 48 x 48, "logo_x2" 96 x 96). The bytes are the picture files, valid for the
// whole process.
#pragma once

#include <span>

namespace vantor {

struct TXBuiltinImage {
  const char* Name;
  const char* GraphicClass;  // "TIcon", "TPngImage"
  std::span<const unsigned char> Bytes;
};

std::span<const TXBuiltinImage> BuiltinImages();

}  // namespace vantor
