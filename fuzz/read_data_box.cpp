// Reads the object form of data boxes from arbitrary text: hexadecimal and
// zlib-compressed payloads, image items and their sizes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/error_store.h"
#include "storage/data_box.h"
#include "storage/object_xml.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ClearError();
  TXImagesBox images;
  LoadIntoObject(text, images);
  for (int i = 0; i < images.Images.Count(); ++i) {
    const TXImageObject* image = images.Images.Item(i).GetData();
    if (image->DataStream.View().size() != image->Bytes().size()) __builtin_trap();
  }
  TXStreamBox stream;
  LoadIntoObject(text, stream);
  // Whatever was read must store again.
  std::string again;
  StoreObject(stream, again);
  return 0;
}
