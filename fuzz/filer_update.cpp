// Updates and appends an uninstall record's groups into arbitrary bytes as
// TXUninstallFiler does with a record on disk: whatever the existing container
// holds (cut off, damaged links, bad CRCs), a write that succeeds keeps every
// byte before the old tail as it was and leaves a container whose directory
// walk ends at an end record (for an append: when the old one's did). With an odd first byte the
// rest is a recipe (container_recipe.h) for a group "Data", so the existing container is valid more
// often and the writes go further.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "container_recipe.h"
#include "core/error_store.h"
#include "fuzz_budget.h"
#include "setup/install_filer.h"
#include "setup/items_file.h"
#include "storage/container_stream.h"
#include "storage/memory_stream.h"

using namespace vantor;

namespace {

enum class Write { kUpdate, kAppend };

// Where the next payload would go in `bytes`, as the write itself finds it;
// -1 when the container cannot be opened that way.
int64_t OldTail(const std::string& bytes, Write how) {
  TMemoryStream copy(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  TXQStream container;
  const bool opened = how == Write::kUpdate
                          ? container.Open(copy, rmRead | rmWrite | rmOpenOrCreate)
                          : container.OpenAppend(copy, rmRead | rmWrite | rmOpenOrCreate);
  return opened ? container.Tail() : -1;
}

bool WalksComplete(const std::string& bytes) {
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  TXQStream container;
  return fuzz::WithBudget([&] { return container.Open(stream, rmRead); }) && container.Complete();
}

void WriteInto(const std::string& original, TXUndo& record, Write how) {
  std::string bytes = original;
  TXUninstallFiler filer;
  filer.Attach(&record, 0, {});
  const bool ok = fuzz::WithBudget([&] {
    return how == Write::kUpdate ? filer.UpdateBytes(bytes) : filer.AppendToBytes(bytes);
  });
  if (!ok) return;
  const int64_t tail = fuzz::WithBudget([&] { return OldTail(original, how); });
  if (tail > 0 && static_cast<size_t>(tail) <= original.size() &&
      (bytes.size() < static_cast<size_t>(tail) ||
       bytes.compare(0, static_cast<size_t>(tail), original, 0, static_cast<size_t>(tail)) != 0)) {
    __builtin_trap();  // a byte before the old tail changed
  }
  // Appending does not read the directory, so it cannot mend a chain that was
  // already broken before the tail; updating walks it first.
  if (how == Write::kAppend && !WalksComplete(original)) return;
  if (!WalksComplete(bytes)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TMemoryStream input;
  if (data[0] & 1) {
    fuzz::WriteRecipe(data + 1, size - 1, {"Data"}, TXRFileHeader{}, input);
  } else {
    input.Assign(std::vector<uint8_t>(data + 1, data + size));
  }
  const std::string original(input.Bytes().begin(), input.Bytes().end());

  TXUndo record;
  auto& item = record.Items.AddNew<TXUIDelFileItem>();
  item.FileName = "C:\\Vantor\\vantor.exe";
  WriteInto(original, record, Write::kUpdate);
  WriteInto(original, record, Write::kAppend);
  ClearError();
  return 0;
}
