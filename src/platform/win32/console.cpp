#include "platform/console.h"

#include <windows.h>

namespace vantor::platform {

bool StandardOutputIsTerminal() {
  // Only a console handle has a console mode; files and pipes fail the call.
  DWORD mode = 0;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  return out != nullptr && out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode) != 0;
}

}  // namespace vantor::platform
