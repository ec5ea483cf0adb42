#include "platform/locale.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

std::string LocaleInfo(LCID lcid, LCTYPE type) {
  wchar_t buffer[256];
  const int length = GetLocaleInfoW(lcid, type, buffer, 256);
  if (length <= 1) return {};
  return win32::WideToUtf8(std::wstring_view(buffer, static_cast<size_t>(length - 1)));
}

// A primary-language id names the language in general; systems that do not know
// neutral locales answer for the language's default sub-language instead.
std::string Lookup(uint32_t lang_id, LCTYPE type) {
  if (lang_id == 0 || lang_id > 0xFFFF) return {};
  const auto lang = static_cast<LANGID>(lang_id);
  std::string text = LocaleInfo(MAKELCID(lang, SORT_DEFAULT), type);
  if (text.empty() && SUBLANGID(lang) == 0) {
    text =
        LocaleInfo(MAKELCID(MAKELANGID(PRIMARYLANGID(lang), SUBLANG_DEFAULT), SORT_DEFAULT), type);
  }
  return text;
}

}  // namespace

std::string LocaleIso639Name(uint32_t lang_id) {
  return Lookup(lang_id, LOCALE_SISO639LANGNAME);
}

std::string LocaleIso3166Name(uint32_t lang_id) {
  if (lang_id == 0 || lang_id > 0xFFFF) return {};
  const auto lang = static_cast<LANGID>(lang_id);
  // A neutral locale has no country of its own: take its default sub-language's.
  if (SUBLANGID(lang) == 0) {
    std::string text =
        LocaleInfo(MAKELCID(MAKELANGID(PRIMARYLANGID(lang), SUBLANG_DEFAULT), SORT_DEFAULT),
                   LOCALE_SISO3166CTRYNAME);
    if (!text.empty()) return text;
  }
  return Lookup(lang_id, LOCALE_SISO3166CTRYNAME);
}

std::string LocaleEnglishName(uint32_t lang_id) {
  return Lookup(lang_id, LOCALE_SENGLANGUAGE);
}

std::string LocaleNativeName(uint32_t lang_id) {
  return Lookup(lang_id, LOCALE_SNATIVELANGNAME);
}

uint32_t UserDefaultLanguageId() {
  return GetUserDefaultLangID();
}

}  // namespace vantor::platform
