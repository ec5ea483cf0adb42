#include "platform/dll_search.h"

namespace vantor::platform {

// Shared objects are found through the loader's own trusted paths; there is
// nothing to lock.
bool LockDllSearchToSystem32() {
  return true;
}

void* LoadSystemLibrary(const std::string&) {
  return nullptr;
}

bool InitCommonControlsFromSystem(uint32_t) {
  return false;
}

}  // namespace vantor::platform
