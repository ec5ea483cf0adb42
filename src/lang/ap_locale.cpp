#include "lang/ap_locale.h"

#include "platform/locale.h"

namespace vantor {

std::string LgIdHex(uint32_t lg_id, bool upper_case) {
  const char* digits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), digits[lg_id & 0xF]);
    lg_id >>= 4;
  } while (lg_id != 0);
  if (out.size() < 4) out.insert(0, 4 - out.size(), '0');
  return out;
}

TXAPLocale::TXAPLocale() : user_default_lg_id_(platform::UserDefaultLanguageId()) {}

std::string TXAPLocale::LocaleName(uint32_t lg_id, TNxLocaleFormat format) const {
  switch (format) {
    case TNxLocaleFormat::lgfId:
      return LgIdHex(lg_id, true);
    case TNxLocaleFormat::lgfIso:
      return lg_id == 0 ? "00" : platform::LocaleIso639Name(lg_id);
    case TNxLocaleFormat::lgfIsoLgCountry:
      if (lg_id == 0) return "00-00";
      return platform::LocaleIso639Name(lg_id) + "-" + platform::LocaleIso3166Name(lg_id);
    case TNxLocaleFormat::lgfEng:
      return lg_id == 0 ? "Neutral" : platform::LocaleEnglishName(lg_id);
    case TNxLocaleFormat::lgfNative:
      return lg_id == 0 ? "Neutral" : platform::LocaleNativeName(lg_id);
  }
  return {};
}

TXAPLocale& APLocale() {
  static TXAPLocale locale;
  return locale;
}

}  // namespace vantor
