#include "platform/registry.h"

#include <windows.h>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

using win32::Utf8ToWide;
using win32::WideToUtf8;

// The product is a 32-bit program: every build, the 64-bit test build too,
// works in the 32-bit view so both see the keys the product writes.
constexpr REGSAM kView = KEY_WOW64_32KEY;

HKEY RootKey(uint32_t root) {
  // The predefined handles are sign-extended on 64-bit Windows.
  return reinterpret_cast<HKEY>(static_cast<intptr_t>(static_cast<int32_t>(root)));
}

UniqueRegKey Open(uint32_t root, const std::string& key, REGSAM access) {
  UniqueRegKey handle;
  if (::RegOpenKeyExW(RootKey(root), Utf8ToWide(key).c_str(), 0, access | kView,
                      handle.receive()) != ERROR_SUCCESS) {
    handle.reset();
  }
  return handle;
}

std::wstring ToWideData(const RegistryValue& value) {
  std::wstring wide = Utf8ToWide(value.data);
  wide.push_back(L'\0');
  if (value.type == kRegMultiString) wide.push_back(L'\0');
  return wide;
}

bool IsText(uint32_t type) {
  return type == kRegString || type == kRegExpandString || type == kRegMultiString;
}

}  // namespace

bool RegistryKeyExists(uint32_t root, const std::string& key) {
  return static_cast<bool>(Open(root, key, KEY_READ));
}

bool RegistryCreateKey(uint32_t root, const std::string& key) {
  UniqueRegKey handle;
  return ::RegCreateKeyExW(RootKey(root), Utf8ToWide(key).c_str(), 0, nullptr, 0,
                           KEY_ALL_ACCESS | kView, nullptr, handle.receive(),
                           nullptr) == ERROR_SUCCESS;
}

bool RegistryDeleteTree(uint32_t root, const std::string& key) {
  if (key.find_first_not_of('\\') == std::string::npos) return false;
  {
    UniqueRegKey handle = Open(root, key, KEY_ALL_ACCESS);
    if (!handle) return false;
    // Subkeys and values first: a key with subkeys cannot be deleted.
    if (::RegDeleteTreeW(handle.get(), nullptr) != ERROR_SUCCESS) return false;
  }
  return ::RegDeleteKeyExW(RootKey(root), Utf8ToWide(key).c_str(), kView, 0) == ERROR_SUCCESS;
}

bool RegistryRead(uint32_t root, const std::string& key, const std::string& name,
                  RegistryValue& value) {
  UniqueRegKey handle = Open(root, key, KEY_READ);
  if (!handle) return false;
  const std::wstring wide_name = Utf8ToWide(name);
  DWORD type = 0, size = 0;
  if (::RegQueryValueExW(handle.get(), wide_name.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  std::string bytes(size, '\0');
  if (::RegQueryValueExW(handle.get(), wide_name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(bytes.data()), &size) != ERROR_SUCCESS) {
    return false;
  }
  bytes.resize(size);
  value.type = type;
  if (IsText(type)) {
    std::wstring wide(reinterpret_cast<const wchar_t*>(bytes.data()),
                      bytes.size() / sizeof(wchar_t));
    // The stored terminators are not part of the text.
    while (!wide.empty() && wide.back() == L'\0') wide.pop_back();
    value.data = WideToUtf8(wide);
  } else {
    value.data = std::move(bytes);
  }
  return true;
}

bool RegistryValueExists(uint32_t root, const std::string& key, const std::string& name) {
  UniqueRegKey handle = Open(root, key, KEY_READ);
  return handle && ::RegQueryValueExW(handle.get(), Utf8ToWide(name).c_str(), nullptr, nullptr,
                                      nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegistryWrite(uint32_t root, const std::string& key, const std::string& name,
                   const RegistryValue& value) {
  UniqueRegKey handle = Open(root, key, KEY_SET_VALUE);
  if (!handle) return false;
  const std::wstring wide_name = Utf8ToWide(name);
  if (IsText(value.type)) {
    const std::wstring wide = ToWideData(value);
    return ::RegSetValueExW(handle.get(), wide_name.c_str(), 0, value.type,
                            reinterpret_cast<const BYTE*>(wide.data()),
                            static_cast<DWORD>(wide.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
  return ::RegSetValueExW(handle.get(), wide_name.c_str(), 0, value.type,
                          reinterpret_cast<const BYTE*>(value.data.data()),
                          static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

bool RegistryDeleteValue(uint32_t root, const std::string& key, const std::string& name) {
  UniqueRegKey handle = Open(root, key, KEY_SET_VALUE);
  return handle && ::RegDeleteValueW(handle.get(), Utf8ToWide(name).c_str()) == ERROR_SUCCESS;
}

std::optional<std::vector<std::string>> RegistryEnumKeys(uint32_t root, const std::string& key) {
  UniqueRegKey handle = Open(root, key, KEY_READ);
  if (!handle) return std::nullopt;
  std::vector<std::string> names;
  wchar_t name[256];  // key names are at most 255 characters
  for (DWORD i = 0;; ++i) {
    DWORD size = 256;
    if (::RegEnumKeyExW(handle.get(), i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    names.push_back(WideToUtf8(std::wstring_view(name, size)));
  }
  return names;
}

std::optional<std::vector<std::string>> RegistryEnumValues(uint32_t root, const std::string& key) {
  UniqueRegKey handle = Open(root, key, KEY_READ);
  if (!handle) return std::nullopt;
  std::vector<std::string> names;
  std::wstring name(16384, L'\0');  // value names are at most 16383 characters
  for (DWORD i = 0;; ++i) {
    DWORD size = static_cast<DWORD>(name.size());
    if (::RegEnumValueW(handle.get(), i, name.data(), &size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    names.push_back(WideToUtf8(std::wstring_view(name.data(), size)));
  }
  return names;
}

}  // namespace vantor::platform
