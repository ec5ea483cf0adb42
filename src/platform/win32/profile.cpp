#include "platform/profile.h"

#include <windows.h>

#include <vector>

#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

using win32::Utf8ToWide;

// nullptr for "none", which the profile API reads as "delete".
struct OptionalWide {
  explicit OptionalWide(const std::optional<std::string>& text) {
    if (text) {
      wide = Utf8ToWide(*text);
      present = true;
    }
  }
  const wchar_t* get() const { return present ? wide.c_str() : nullptr; }
  std::wstring wide;
  bool present = false;
};

}  // namespace

bool ProfileWriteString(const std::string& file, const std::string& section,
                        const std::optional<std::string>& key,
                        const std::optional<std::string>& value) {
  const std::wstring wide_section = Utf8ToWide(section);
  const OptionalWide wide_key(key), wide_value(value);
  if (file.empty()) {
    return ::WriteProfileStringW(wide_section.c_str(), wide_key.get(), wide_value.get()) != 0;
  }
  return ::WritePrivateProfileStringW(wide_section.c_str(), wide_key.get(), wide_value.get(),
                                      Utf8ToWide(file).c_str()) != 0;
}

bool ProfileWriteSection(const std::string& file, const std::string& section,
                         const std::optional<std::string>& entries) {
  const std::wstring wide_section = Utf8ToWide(section);
  const wchar_t* data = nullptr;
  std::wstring wide;
  if (entries) {
    // The API takes the entries double-terminated.
    wide = Utf8ToWide(*entries);
    wide.push_back(L'\0');
    wide.push_back(L'\0');
    data = wide.c_str();
  }
  if (file.empty()) return ::WriteProfileSectionW(wide_section.c_str(), data) != 0;
  return ::WritePrivateProfileSectionW(wide_section.c_str(), data, Utf8ToWide(file).c_str()) != 0;
}

std::string ProfileReadString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& fallback) {
  const std::wstring wide_section = Utf8ToWide(section), wide_key = Utf8ToWide(key);
  const std::wstring wide_fallback = Utf8ToWide(fallback);
  std::vector<wchar_t> buffer(32768);
  const DWORD size =
      file.empty()
          ? ::GetProfileStringW(wide_section.c_str(), wide_key.c_str(), wide_fallback.c_str(),
                                buffer.data(), static_cast<DWORD>(buffer.size()))
          : ::GetPrivateProfileStringW(wide_section.c_str(), wide_key.c_str(),
                                       wide_fallback.c_str(), buffer.data(),
                                       static_cast<DWORD>(buffer.size()), Utf8ToWide(file).c_str());
  return win32::WideToUtf8(std::wstring_view(buffer.data(), size));
}

}  // namespace vantor::platform
