// Names of languages as the operating system spells them, by language id.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

enum class TNxLocaleFormat : uint8_t {
  lgfId,            // the id as 4 upper-case hex digits ("041A")
  lgfIso,           // ISO 639 language name ("hr")
  lgfIsoLgCountry,  // ISO 639 "-" ISO 3166 ("hr-HR")
  lgfEng,           // English language name ("Croatian")
  lgfNative,        // native language name ("hrvatski")
};

// The language id of every text table until a language is selected, and the one
// the available languages put first.
inline constexpr uint32_t kDefaultLgID = 9;

class TXAPLocale {
 public:
  // Records the user's default language id from the operating system.
  TXAPLocale();

  // Id 0 gives "0000", "00", "00-00", "Neutral", "Neutral".
  std::string LocaleName(uint32_t lg_id, TNxLocaleFormat format) const;
  uint32_t UserDefaultLgID() const { return user_default_lg_id_; }

 private:
  uint32_t user_default_lg_id_;
};

// The process-wide instance.
TXAPLocale& APLocale();

// Four hex digits of an id (more when it needs them).
std::string LgIdHex(uint32_t lg_id, bool upper_case);

}  // namespace vantor
