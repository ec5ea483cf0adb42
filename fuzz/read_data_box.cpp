// Reads the object form of data boxes from arbitrary text: hexadecimal and
// zlib-compressed payloads, image items and their sizes. What was read
// without damage is stored and read back into a fresh box, which must hold the same bytes and
// store the same text; and an image whose bytes the measurer
// understands gets, when loaded again as a picture of its class, exactly the
// measured Width and Height.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error_store.h"
#include "fuzz_budget.h"
#include "storage/data_box.h"
#include "storage/image_size.h"
#include "storage/object_xml.h"

using namespace vantor;

namespace {

bool SameBytes(const TXStreamObject& a, const TXStreamObject& b) {
  return a.Bytes().size() == b.Bytes().size() &&
         std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin());
}

bool SameBytes(const TXStreamBox& a, const TXStreamBox& b) {
  return SameBytes(a.Data, b.Data);
}

bool SameBytes(const TXImagesBox& a, const TXImagesBox& b) {
  if (a.Images.Count() != b.Images.Count()) return false;
  for (int i = 0; i < a.Images.Count(); ++i) {
    if (!SameBytes(*a.Images.Item(i).GetData(), *b.Images.Item(i).GetData())) return false;
  }
  return true;
}

// Floats read from arbitrary text are stored to 15 digits, so the objects are
// compared by their bytes and their stored text rather than value by value.
template <class Box>
void CheckStoredMatchesRead(const Box& read) {
  std::string first;
  if (!StoreObject(read, first)) __builtin_trap();
  Box back;
  if (!fuzz::WithBudget([&] { return LoadIntoObject(first, back); })) __builtin_trap();
  if (!SameBytes(back, read)) __builtin_trap();
  std::string second;
  if (!StoreObject(back, second) || second != first) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ClearError();
  TXImagesBox images;
  if (fuzz::WithBudget([&] { return LoadIntoObject(text, images); }) && GetErrorCode() == 0) {
    CheckStoredMatchesRead(images);
  }
  for (int i = 0; i < images.Images.Count(); ++i) {
    const TXImageObject* image = images.Images.Item(i).GetData();
    ImageSize measured;
    const ImageFormat format = ImageFormatOfClass(image->DataClass);
    if (!MeasureImage(image->Bytes(), format, measured)) continue;
    TXImageObject reloaded;
    if (!reloaded.LoadImageData(image->DataClass, image->Bytes())) __builtin_trap();
    if (reloaded.Width != measured.width || reloaded.Height != measured.height) __builtin_trap();
    if (reloaded.Size != static_cast<int64_t>(image->Bytes().size())) __builtin_trap();
  }
  ClearError();
  TXStreamBox stream;
  if (fuzz::WithBudget([&] { return LoadIntoObject(text, stream); }) && GetErrorCode() == 0) {
    CheckStoredMatchesRead(stream);
  }
  ClearError();
  return 0;
}
