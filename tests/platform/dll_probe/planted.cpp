// A stand-in for a DLL that someone left in a Downloads folder under the name
// of a system DLL: it exports what the program calls (failing every call) and
// a marker the probe looks for.
#include <windows.h>

extern "C" {
__declspec(dllexport) int VantorPlanted() {
  return 1;
}
__declspec(dllexport) DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR, LPDWORD) {
  return 0;
}
__declspec(dllexport) BOOL WINAPI GetFileVersionInfoW(LPCWSTR, DWORD, DWORD, LPVOID) {
  return FALSE;
}
__declspec(dllexport) BOOL WINAPI VerQueryValueW(LPCVOID, LPCWSTR, LPVOID*, PUINT) {
  return FALSE;
}
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
  return TRUE;
}
