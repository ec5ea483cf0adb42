// Reads arbitrary bytes as the XML object form: into an existing object, as a
// new object of the recorded class and as a collection item. Whatever loads
// must store again, and the round trip is a fixpoint: what was stored loads
// into a fresh object that stores the same text (a value that changes on the
// way back, such as an explicit value mistaken for the default, is caught).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "../tests/storage/persistent_test_classes.h"
#include "core/error_store.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  static const bool registered = RegisterTestClasses();
  (void)registered;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string stored;

  // Stores, loads the text into a fresh object of the same class and stores
  // again: both texts must agree.
  auto fixpoint = [](const TXPersistent& loaded, std::unique_ptr<TXPersistent> fresh) {
    std::string first;
    if (!StoreObject(loaded, first)) __builtin_trap();
    if (!fresh || !LoadIntoObject(first, *fresh)) __builtin_trap();
    std::string second;
    if (!StoreObject(*fresh, second) || second != first) __builtin_trap();
  };

  TXTestObject object;
  if (LoadIntoObject(input, object)) fixpoint(object, std::make_unique<TXTestObject>());

  TXTestDrawing drawing;
  if (LoadIntoObject(input, drawing)) fixpoint(drawing, std::make_unique<TXTestDrawing>());

  if (auto created = LoadNewObject(input)) {
    if (!StoreObject(*created, stored)) __builtin_trap();
    if (LoadNewObject(stored) == nullptr) __builtin_trap();
    fixpoint(*created, created->ClassInfo().Create());
  }

  TXCollectionOf<TXTestItem> items;
  LoadCollectionItem(items, input);
  ClearError();
  return 0;
}
