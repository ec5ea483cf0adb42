#include "lang/ap_locale.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(APLocale, IdZeroIsNeutral) {
  const TXAPLocale& locale = APLocale();
  EXPECT_EQ(locale.LocaleName(0, TNxLocaleFormat::lgfId), "0000");
  EXPECT_EQ(locale.LocaleName(0, TNxLocaleFormat::lgfIso), "00");
  EXPECT_EQ(locale.LocaleName(0, TNxLocaleFormat::lgfIsoLgCountry), "00-00");
  EXPECT_EQ(locale.LocaleName(0, TNxLocaleFormat::lgfEng), "Neutral");
  EXPECT_EQ(locale.LocaleName(0, TNxLocaleFormat::lgfNative), "Neutral");
}

TEST(APLocale, NamesOfTheBuiltInLanguages) {
  struct Case {
    uint32_t id;
    const char* hex;
    const char* iso;
    const char* iso_country;
    const char* english;
    const char* native;
  } cases[] = {
      {9, "0009", "en", "en-US", "English", "English"},
      {7, "0007", "de", "de-DE", "German", "Deutsch"},
      {1050, "041A", "hr", "hr-HR", "Croatian", "hrvatski"},
      {0x0409, "0409", "en", "en-US", "English", "English"},
  };
  const TXAPLocale& locale = APLocale();
  for (const auto& c : cases) {
    EXPECT_EQ(locale.LocaleName(c.id, TNxLocaleFormat::lgfId), c.hex) << c.id;
    EXPECT_EQ(locale.LocaleName(c.id, TNxLocaleFormat::lgfIso), c.iso) << c.id;
    EXPECT_EQ(locale.LocaleName(c.id, TNxLocaleFormat::lgfIsoLgCountry), c.iso_country) << c.id;
    EXPECT_EQ(locale.LocaleName(c.id, TNxLocaleFormat::lgfEng), c.english) << c.id;
    EXPECT_EQ(locale.LocaleName(c.id, TNxLocaleFormat::lgfNative), c.native) << c.id;
  }
}

TEST(APLocale, UnknownIdsGiveEmptyNamesAndUserDefaultIsAnId) {
  const TXAPLocale& locale = APLocale();
  EXPECT_EQ(locale.LocaleName(0xFFFF, TNxLocaleFormat::lgfIso), "");
  EXPECT_EQ(locale.LocaleName(0xFFFF, TNxLocaleFormat::lgfEng), "");
  EXPECT_EQ(locale.LocaleName(0x12345, TNxLocaleFormat::lgfId), "12345");
  EXPECT_NE(locale.UserDefaultLgID(), 0u);
  EXPECT_LE(locale.UserDefaultLgID(), 0xFFFFu);
}

}  // namespace
}  // namespace vantor
