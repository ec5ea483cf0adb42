#include "wizard/command_line.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace vantor {

// The system's text, not argv: its quoting is what the switches are read by,
// and argv carries only the ANSI code page.
std::string ProcessCommandLine(int, char**) {
  return platform::win32::WideToUtf8(::GetCommandLineW());
}

}  // namespace vantor
