#include "platform/file_version.h"

#include <windows.h>

#include <vector>

#include "platform/win32/wide_text.h"

namespace vantor::platform {

bool ReadFileVersion(const std::string& path, FixedFileVersion& out) {
  out = {};
  const std::wstring wide = win32::Utf8ToWide(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &ignored);
  if (size == 0) return false;
  std::vector<BYTE> info(size);
  if (!GetFileVersionInfoW(wide.c_str(), 0, size, info.data())) return false;
  void* value = nullptr;
  UINT value_size = 0;
  if (!VerQueryValueW(info.data(), L"\\", &value, &value_size) || value == nullptr ||
      value_size < sizeof(VS_FIXEDFILEINFO)) {
    return false;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  if (fixed->dwSignature != VS_FFI_SIGNATURE) return false;
  out.file_version_ms = fixed->dwFileVersionMS;
  out.file_version_ls = fixed->dwFileVersionLS;
  out.product_version_ms = fixed->dwProductVersionMS;
  out.product_version_ls = fixed->dwProductVersionLS;
  return true;
}

}  // namespace vantor::platform
