// Locale data of the operating system, by Windows language id (9 English,
// 7 German, 0x041A Croatian; a primary-language id without a sub-language stands
// for the language in general).
//
// win32: the system's NLS (GetLocaleInfo); posix: ICU's locale data.
#pragma once

#include <cstdint>
#include <string>

namespace vantor::platform {

// ISO 639 language name ("hr"); empty for an unknown id.
std::string LocaleIso639Name(uint32_t lang_id);
// ISO 3166 country name ("HR"); for a primary-language id, the country where the
// language is chiefly spoken. Empty for an unknown id.
std::string LocaleIso3166Name(uint32_t lang_id);
// The language's name in English ("Croatian"); empty for an unknown id.
std::string LocaleEnglishName(uint32_t lang_id);
// The language's name in itself ("hrvatski"); empty for an unknown id.
std::string LocaleNativeName(uint32_t lang_id);
// The user's default language id.
uint32_t UserDefaultLanguageId();

}  // namespace vantor::platform
