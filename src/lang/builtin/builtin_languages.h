// The three language files built into the program, in start-up order: English,
// German, Croatian. Each is a complete language file (container bytes) that
// stays valid for the whole process.
#pragma once

#include <cstdint>
#include <span>

namespace vantor {

struct TXBuiltinLanguage {
  const char* Code;  // "en", "de", "hr"
  uint32_t LgID;     // 9, 7, 1050
  std::span<const uint8_t> Bytes;
};

std::span<const TXBuiltinLanguage> BuiltinLanguages();

}  // namespace vantor
