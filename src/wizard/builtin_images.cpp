#include "wizard/builtin_images.h"

extern const unsigned char kImage_icon_ico[];
extern const unsigned long kImage_icon_ico_size;
extern const unsigned char kImage_bg_png[];
extern const unsigned long kImage_bg_png_size;
extern const unsigned char kImage_logo_png[];
extern const unsigned long kImage_logo_png_size;
extern const unsigned char kImage_logo_x2_png[];
extern const unsigned long kImage_logo_x2_png_size;

namespace vantor {

std::span<const TXBuiltinImage> BuiltinImages() {
  static const TXBuiltinImage kImages[] = {
      {"icon", "TIcon", {kImage_icon_ico, kImage_icon_ico_size}},
      {"bg", "TPngImage", {kImage_bg_png, kImage_bg_png_size}},
      {"logo", "TPngImage", {kImage_logo_png, kImage_logo_png_size}},
      {"logo_x2", "TPngImage", {kImage_logo_x2_png, kImage_logo_x2_png_size}},
  };
  return kImages;
}

}  // namespace vantor
