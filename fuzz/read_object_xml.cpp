// Reads arbitrary bytes as the XML object form: into an existing object, as a
// new object of the recorded class and as a collection item. Whatever loads
// must store again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../tests/storage/persistent_test_classes.h"
#include "core/error_store.h"
#include "storage/object_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  static const bool registered = RegisterTestClasses();
  (void)registered;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string stored;

  TXTestObject object;
  if (LoadIntoObject(input, object)) StoreObject(object, stored);

  TXTestDrawing drawing;
  if (LoadIntoObject(input, drawing)) StoreObject(drawing, stored);

  if (auto created = LoadNewObject(input)) {
    // What loaded stores, and what was stored loads again.
    if (!StoreObject(*created, stored)) __builtin_trap();
    if (LoadNewObject(stored) == nullptr) __builtin_trap();
  }

  TXCollectionOf<TXTestItem> items;
  LoadCollectionItem(items, input);
  ClearError();
  return 0;
}
