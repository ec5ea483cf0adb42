#include "platform/text_case.h"

#include <windows.h>

#include <climits>

#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

bool IsValidUtf8(std::string_view text) {
  return text.size() <= INT_MAX &&
         MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                             static_cast<int>(text.size()), nullptr, 0) > 0;
}

std::string MapCase(std::string_view text, DWORD flag) {
  if (text.empty()) return {};
  if (!IsValidUtf8(text)) {
    // Converting would replace the bad bytes; map the ASCII letters only.
    std::string result(text);
    for (char& c : result) {
      if (flag == LCMAP_UPPERCASE && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (flag == LCMAP_LOWERCASE && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
  }
  std::wstring wide = win32::Utf8ToWide(text);
  std::wstring mapped(wide.size(), L'\0');
  const int length =
      LCMapStringEx(LOCALE_NAME_INVARIANT, flag, wide.c_str(), static_cast<int>(wide.size()),
                    mapped.data(), static_cast<int>(mapped.size()), nullptr, nullptr, 0);
  if (length <= 0) return std::string(text);
  mapped.resize(static_cast<size_t>(length));
  return win32::WideToUtf8(mapped);
}

}  // namespace

std::string UpperCaseText(std::string_view text) {
  return MapCase(text, LCMAP_UPPERCASE);
}

std::string LowerCaseText(std::string_view text) {
  return MapCase(text, LCMAP_LOWERCASE);
}

}  // namespace vantor::platform
