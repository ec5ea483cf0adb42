// Loads arbitrary bytes as a setup script package through TXInstallFiler (and
// the same bytes as an uninstall record through TXUninstallFiler), sorts the
// script and asks every item for its target. Whatever loaded without damage
// saves, and saving is a fixpoint: the saved file loads again and saves to the same
// bytes, so nothing read is lost or changed on the way. With an odd first byte
// the rest is a recipe (container_recipe.h) for groups "Data" and "Languages",
// so mutations get past the CRCs to the item headers and object forms.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "container_recipe.h"
#include "core/error_store.h"
#include "fuzz_budget.h"
#include "setup/install_filer.h"
#include "storage/data_box.h"
#include "storage/data_index.h"
#include "storage/memory_stream.h"

using namespace vantor;

namespace {

// Saves, loads what was saved into a fresh object and saves that again: the two
// files must be the same bytes.
template <class Object, class Filer>
void CheckFixpoint(Object& loaded) {
  TMemoryStream first;
  if (!SaveToStream(first, FilerClassOf<Filer>(), &loaded)) return;
  Object again;
  if (!fuzz::WithBudget([&] { return LoadFromStream(first, FilerClassOf<Filer>(), &again); })) {
    __builtin_trap();
  }
  TMemoryStream second;
  if (!SaveToStream(second, FilerClassOf<Filer>(), &again)) __builtin_trap();
  if (second.Bytes() != first.Bytes()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;

  TMemoryStream input;
  if (data[0] & 1) {
    fuzz::WriteRecipe(data + 1, size - 1, {"Data", "Languages"}, TXRFileHeader{}, input);
  } else {
    input.Assign(std::vector<uint8_t>(data + 1, data + size));
  }
  const std::vector<uint8_t> bytes = input.Bytes();
  {
    TMemoryStream stream(bytes);
    TXInstallPackage package;
    ClearError();
    const bool loaded = fuzz::WithBudget(
        [&] { return LoadFromStream(stream, FilerClassOf<TXInstallFiler>(), &package); });
    const bool sound = loaded && GetErrorCode() == 0;
    if (loaded) {
      package.Install.SortItems();
      for (int i = 0; i < package.Install.Items.Count(); ++i) {
        (void)package.Install.Items.Item(i).GetTarget();
      }
      if (sound) CheckFixpoint<TXInstallPackage, TXInstallFiler>(package);
    }
  }
  {
    TMemoryStream stream(bytes);
    TXUndo record;
    ClearError();
    if (fuzz::WithBudget(
            [&] { return LoadFromStream(stream, FilerClassOf<TXUninstallFiler>(), &record); }) &&
        GetErrorCode() == 0) {
      CheckFixpoint<TXUndo, TXUninstallFiler>(record);
    }
  }
  ClearError();
  return 0;
}
