#include "platform/system_folders.h"

#include <windows.h>
// windows.h first: shlobj.h needs its types.
#include <shlobj.h>

#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

// Calls a Win32 "fill this buffer" function that returns the length it needs
// when the buffer is too small.
template <typename Fill>
std::string BufferedQuery(Fill fill) {
  std::wstring buffer(MAX_PATH + 1, L'\0');
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD length = fill(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return win32::WideToUtf8(buffer);
    }
    buffer.resize(static_cast<size_t>(length) + 1);
  }
  return {};
}

class Win32SystemFolderSource final : public SystemFolderSource {
 public:
  char Delimiter() const override { return '\\'; }

  std::string ShellFolder(int id) const override {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(
            SHGetFolderPathW(nullptr, id | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) {
      return {};
    }
    return win32::WideToUtf8(path);
  }

  std::optional<std::string> ExpandEnvironment(const std::string& text) const override {
    if (text.empty()) return std::string();
    const std::wstring wide = win32::Utf8ToWide(text);
    std::wstring buffer(wide.size() + MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
      const DWORD needed =
          ExpandEnvironmentStringsW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
      if (needed == 0) return std::nullopt;
      if (needed <= buffer.size()) {
        buffer.resize(needed - 1);  // the count includes the terminator
        return win32::WideToUtf8(buffer);
      }
      buffer.resize(needed);
    }
    return std::nullopt;
  }

  std::string EnvironmentVariable(const std::string& name) const override {
    const std::wstring wide = win32::Utf8ToWide(name);
    return BufferedQuery([&](wchar_t* buffer, DWORD size) {
      return GetEnvironmentVariableW(wide.c_str(), buffer, size);
    });
  }

  std::string WindowsFolder() const override {
    return BufferedQuery(
        [](wchar_t* buffer, DWORD size) { return GetWindowsDirectoryW(buffer, size); });
  }

  std::string SystemFolder() const override {
    return BufferedQuery(
        [](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
  }

  std::string TempFolder() const override {
    const std::string temp =
        BufferedQuery([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
    if (temp.empty()) return {};
    // GetTempPath may answer in 8.3 form (from a short %TMP%); the long form is
    // what the user recognises.
    const std::wstring wide = win32::Utf8ToWide(temp);
    const std::string long_form = BufferedQuery(
        [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(wide.c_str(), buffer, size); });
    return long_form.empty() ? temp : long_form;
  }
};

}  // namespace

const SystemFolderSource& NativeSystemFolderSource() {
  static const Win32SystemFolderSource source;
  return source;
}

}  // namespace vantor::platform
