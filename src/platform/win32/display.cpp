#include "platform/display.h"

#include <windows.h>

namespace vantor::platform {

DisplaySize PrimaryDisplaySize() {
  return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace vantor::platform
