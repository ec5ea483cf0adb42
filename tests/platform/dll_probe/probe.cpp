// vantor-dll-probe: starts like the product (the DLL search locked first, unless
// --no-lock), reads a file version, which loads version.dll on first use, and
// tells by its exit code where version.dll came from:
//   0  the system's    2  not loaded at all    3  the planted one beside the program
#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/dll_search.h"
#include "platform/file_version.h"
#include "platform/win32/wide_text.h"

int wmain(int argc, wchar_t** argv) {
  const bool lock = !(argc > 1 && std::wcscmp(argv[1], L"--no-lock") == 0);
  if (lock) vantor::platform::LockDllSearchToSystem32();
  wchar_t system[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
  vantor::platform::FixedFileVersion version;
  vantor::platform::ReadFileVersion(
      vantor::platform::win32::WideToUtf8(std::wstring(system, length) + L"\\kernel32.dll"),
      version);
  HMODULE loaded = ::GetModuleHandleW(L"version.dll");
  if (loaded == nullptr) return 2;
  return ::GetProcAddress(loaded, "VantorPlanted") != nullptr ? 3 : 0;
}
