// Loads arbitrary bytes through a container filer with a stream-items group
// (root object, data index, bound data entries, stream items) and an
// object-list group, under a small inflate budget. What loaded without damage
// (and without object-list elements) saves, and saving is a fixpoint: the saved file loads into a
// fresh target that saves to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/error_store.h"
#include "fuzz_budget.h"
#include "storage/container_stream.h"
#include "storage/data_index.h"
#include "storage/filer.h"
#include "storage/memory_stream.h"
#include "storage/object_list.h"
#include "storage/stream_filer.h"
#include "storage/stream_filer_group.h"
#include "storage/stream_item.h"
#include "storage/stream_object.h"

using namespace vantor;

namespace {

struct Target : TXPersistent {
  TXStreamObject root;
  TXStreamCollection streams;
  TXObjectList objects;
  TMemoryStream words;
  std::string text;
};

class RootGroup : public TXRStreamItemsFilerGroup {
 public:
  TMemoryStream* words = nullptr;
  std::string* text = nullptr;
  bool BindRootData() override {
    if (auto* entry = DataIndex().DataIndex.Find("Words")) entry->Bind(words);
    if (auto* entry = DataIndex().DataIndex.Find("Text")) entry->Bind(text);
    return true;
  }
};

class FuzzFiler : public TXRStreamFiler {
 public:
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override {
    TXRStreamFiler::Attach(object, mode, options);
    auto* target = static_cast<Target*>(object);
    auto& streams = AddGroup<RootGroup>("Streams", &target->root, &target->streams);
    streams.words = &target->words;
    streams.text = &target->text;
    AddGroup<TXRStreamFilerGroup>("Objects", nullptr, &target->objects).AcceptedTags = {"obj"};
  }
};

}  // namespace

// Raw container bytes keep their CRCs only by luck, so a mutated XML item is
// nearly always refused before the filer sees it. With an odd first byte the
// input is a recipe instead: headers of items that a real container writer
// stores (valid CRCs, compressed where the id says so). Each header:
// group byte (even: "Streams", odd: "Objects"), kind byte, item count byte,
// then per item an id byte (taken as -1..-8 or 0..) and a length byte.
void WriteRecipe(const uint8_t* data, size_t size, TMemoryStream& out) {
  TXQStream container;
  if (!container.Open(out, rmCreate | rmWrite)) return;
  container.AddGroup("Streams");
  container.AddGroup("Objects");
  size_t at = 0;
  auto next = [&]() -> int { return at < size ? data[at++] : -1; };
  while (at + 3 <= size) {
    const char* group = (next() & 1) ? "Objects" : "Streams";
    const uint32_t kind = static_cast<uint32_t>(next());
    const int count = next() % 8;
    if (!container.BeginHeader(group, kind, false, nullptr, count)) return;
    for (int i = 0; i < count; ++i) {
      const int id_byte = next();
      const int length = next();
      if (id_byte < 0 || length < 0) break;
      const int32_t id = (id_byte & 0x80) ? -(id_byte & 0x07) - 1 : (id_byte & 0x7F);
      const size_t take = std::min<size_t>(static_cast<size_t>(length), size - at);
      TReadOnlyMemoryStream item(data + at, take);
      at += take;
      container.WriteItem(id, item);
    }
    container.EndHeader();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TMemoryStream recipe;
  TReadOnlyMemoryStream raw(data + 1, size - 1);
  TStream* input = &raw;
  if (data[0] & 1) {
    WriteRecipe(data + 1, size - 1, recipe);
    input = &recipe;
  }
  Target target;
  ClearError();
  if (fuzz::WithBudget(
          [&] { return LoadFromStream(*input, FilerClassOf<FuzzFiler>(), &target); }) &&
      GetErrorCode() == 0 && target.objects.Count() == 0) {
    // (Object-list elements are written under their own class's tag, which
    // the group's accepted tags need not include: they are left out here.)
    TMemoryStream first;
    if (SaveToStream(first, FilerClassOf<FuzzFiler>(), &target)) {
      Target again;
      if (!fuzz::WithBudget(
              [&] { return LoadFromStream(first, FilerClassOf<FuzzFiler>(), &again); })) {
        __builtin_trap();
      }
      TMemoryStream second;
      if (!SaveToStream(second, FilerClassOf<FuzzFiler>(), &again)) __builtin_trap();
      if (second.Bytes() != first.Bytes()) __builtin_trap();
    }
  }
  ClearError();
  return 0;
}
