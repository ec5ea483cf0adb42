#include "platform/locale.h"

#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <string_view>

namespace vantor::platform {
namespace {

constexpr int32_t kCapacity = 157;  // ULOC_FULLNAME_CAPACITY

// The ICU locale of a language id, or empty when ICU does not know the id.
std::string IcuLocale(uint32_t lang_id) {
  if (lang_id == 0 || lang_id > 0xFFFF) return {};
  char buffer[kCapacity] = {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getLocaleForLCID(lang_id, buffer, kCapacity, &status);
  if (U_FAILURE(status) || length <= 0 || length >= kCapacity) return {};
  const std::string locale(buffer, static_cast<size_t>(length));
  if (locale == "root") return {};
  return locale;
}

std::string ToUtf8(const UChar* text, int32_t length) {
  char buffer[512];
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(buffer, sizeof buffer, &written, text, length, &status);
  if (U_FAILURE(status) || written < 0 || written > static_cast<int32_t>(sizeof buffer)) return {};
  return std::string(buffer, static_cast<size_t>(written));
}

std::string DisplayLanguage(const std::string& locale, const char* in_locale) {
  if (locale.empty()) return {};
  UChar buffer[256];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getDisplayLanguage(locale.c_str(), in_locale, buffer, 256, &status);
  // ICU answers the code itself, with a warning, when it has no name for it.
  if (U_FAILURE(status) || length <= 0 || length > 256 || status == U_USING_DEFAULT_WARNING) {
    return {};
  }
  return ToUtf8(buffer, length);
}

}  // namespace

std::string LocaleIso639Name(uint32_t lang_id) {
  const std::string locale = IcuLocale(lang_id);
  if (locale.empty()) return {};
  char buffer[kCapacity] = {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getLanguage(locale.c_str(), buffer, kCapacity, &status);
  if (U_FAILURE(status) || length <= 0 || length >= kCapacity) return {};
  return std::string(buffer, static_cast<size_t>(length));
}

std::string LocaleIso3166Name(uint32_t lang_id) {
  std::string locale = IcuLocale(lang_id);
  if (locale.empty()) return {};
  char buffer[kCapacity] = {};
  UErrorCode status = U_ZERO_ERROR;
  // A neutral id ("en") names no country: take the likely one, as Windows does.
  const int32_t full = uloc_addLikelySubtags(locale.c_str(), buffer, kCapacity, &status);
  if (U_SUCCESS(status) && full > 0 && full < kCapacity) locale.assign(buffer, full);
  status = U_ZERO_ERROR;
  const int32_t length = uloc_getCountry(locale.c_str(), buffer, kCapacity, &status);
  if (U_FAILURE(status) || length <= 0 || length >= kCapacity) return {};
  return std::string(buffer, static_cast<size_t>(length));
}

std::string LocaleEnglishName(uint32_t lang_id) {
  return DisplayLanguage(IcuLocale(lang_id), "en");
}

std::string LocaleNativeName(uint32_t lang_id) {
  const std::string locale = IcuLocale(lang_id);
  return DisplayLanguage(locale, locale.c_str());
}

uint32_t UserDefaultLanguageId() {
  const char* locale = uloc_getDefault();
  const uint32_t id = locale != nullptr ? uloc_getLCID(locale) & 0xFFFF : 0;
  // The C locale (en_US_POSIX, the invariant 0x7F) is no user's language.
  if (id == 0 || id == 0x7F) return 0x0409;
  return id;
}

}  // namespace vantor::platform
