// Loads arbitrary bytes as a setup script through TXInstallFiler (and the
// same bytes as an uninstall record through TXUninstallFiler), then sorts the
// script: nothing may crash, read out of bounds or grow without bound,
// whatever the container, the item XML and the content records hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/error_store.h"
#include "setup/install_filer.h"
#include "storage/data_box.h"
#include "storage/data_index.h"
#include "storage/memory_stream.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  {
    TMemoryStream stream(bytes);
    TXInstallPackage package;
    LoadFromStream(stream, FilerClassOf<TXInstallFiler>(), &package);
    package.Install.SortItems();
    for (int i = 0; i < package.Install.Items.Count(); ++i) {
      (void)package.Install.Items.Item(i).GetTarget();
    }
  }
  {
    TMemoryStream stream(bytes);
    TXUndo record;
    LoadFromStream(stream, FilerClassOf<TXUninstallFiler>(), &record);
  }
  ClearError();
  return 0;
}
