// Measures arbitrary bytes as every picture format, and loads them into an
// image object under the sniffed class.
#include <cstddef>
#include <cstdint>
#include <span>

#include "storage/image_size.h"
#include "storage/stream_object.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (const auto format :
       {ImageFormat::kPng, ImageFormat::kIco, ImageFormat::kJpeg, ImageFormat::kBmp}) {
    ImageSize measured;
    if (MeasureImage(bytes, format, measured) && (measured.width <= 0 || measured.height <= 0)) {
      __builtin_trap();
    }
  }
  TXImageObject image;
  const bool loaded = image.LoadImageData(GraphicClassOf(SniffImageFormat(bytes)), bytes);
  if (!loaded && !image.IsEmpty()) __builtin_trap();
  return 0;
}
