#include "platform/dll_search.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// Resolved at run time: the import is missing on systems without KB2533623,
// and a missing import would stop the program from starting at all.
SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories() {
  HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return nullptr;
  return reinterpret_cast<SetDefaultDllDirectoriesFn>(
      reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
}

}  // namespace

bool LockDllSearchToSystem32() {
  // An empty string takes the current folder out of the search order.
  ::SetDllDirectoryW(L"");
  SetDefaultDllDirectoriesFn set_defaults = FindSetDefaultDllDirectories();
  return set_defaults != nullptr && set_defaults(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

void* LoadSystemLibrary(const std::string& name) {
  const std::wstring wide_name = win32::Utf8ToWide(name);
  if (wide_name.empty() || wide_name.find_first_of(L"\\/:") != std::wstring::npos) return nullptr;
  // LOAD_LIBRARY_SEARCH_SYSTEM32 is known only where SetDefaultDllDirectories
  // is; elsewhere the full path in the system folder does the same.
  if (FindSetDefaultDllDirectories() != nullptr)
    return ::LoadLibraryExW(wide_name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  wchar_t folder[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + wide_name;
  return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool InitCommonControlsFromSystem(uint32_t classes) {
  using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const auto module = static_cast<HMODULE>(LoadSystemLibrary("comctl32.dll"));
  if (module == nullptr) return false;
  const auto init = reinterpret_cast<Init>(
      reinterpret_cast<void (*)()>(::GetProcAddress(module, "InitCommonControlsEx")));
  INITCOMMONCONTROLSEX controls{sizeof controls, classes};
  return init != nullptr && init(&controls) != FALSE;
}

}  // namespace vantor::platform
