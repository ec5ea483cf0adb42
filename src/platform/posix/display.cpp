#include "platform/display.h"

namespace vantor::platform {

// The native build serves tests and tools, which have no screen of their own.
DisplaySize PrimaryDisplaySize() {
  return {};
}

}  // namespace vantor::platform
