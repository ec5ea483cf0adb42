#include "lang/builtin/builtin_languages.h"

extern const unsigned char kBuiltin_en_xlg[];
extern const unsigned long kBuiltin_en_xlg_size;
extern const unsigned char kBuiltin_de_xlg[];
extern const unsigned long kBuiltin_de_xlg_size;
extern const unsigned char kBuiltin_hr_xlg[];
extern const unsigned long kBuiltin_hr_xlg_size;

namespace vantor {

std::span<const TXBuiltinLanguage> BuiltinLanguages() {
  static const TXBuiltinLanguage kLanguages[] = {
      {"en", 9, {kBuiltin_en_xlg, kBuiltin_en_xlg_size}},
      {"de", 7, {kBuiltin_de_xlg, kBuiltin_de_xlg_size}},
      {"hr", 1050, {kBuiltin_hr_xlg, kBuiltin_hr_xlg_size}},
  };
  return kLanguages;
}

}  // namespace vantor
