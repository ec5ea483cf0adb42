#include "lang/base64.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(Base64, DecodesGroupsOfFourWithPadding) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", ""},        {"TQ==", "M"},        {"TWE=", "Ma"},
      {"TWFu", "Man"}, {"TWFuTQ==", "ManM"}, {"+/+/", "\xFB\xFF\xBF"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(Base64Decode(c.text, bytes)) << c.text;
    EXPECT_EQ(Text(bytes), c.expected) << c.text;
  }
}

TEST(Base64, AnyBadGroupSpoilsTheWholeText) {
  const char* bad[] = {
      "TWFu\r\nTWFu",  // a line break shifts the groups
      "TWFu TWFu",     // so does a space
      "TWF",           // incomplete group
      "TWFuT",
      "TW-u",      // URL-safe alphabet is not ours
      "T===",      // "=" in second place
      "TQ=A",      // data after padding
      "TQ==TWFu",  // padding only in the last group
      "====",
  };
  for (const char* text : bad) {
    std::vector<uint8_t> bytes{1};
    EXPECT_FALSE(Base64Decode(text, bytes)) << text;
    EXPECT_TRUE(bytes.empty()) << text;
  }
}

TEST(Base64, EncodeRoundTripsAllLengths) {
  std::vector<uint8_t> data;
  for (int n = 0; n < 300; ++n) {
    const std::string text = Base64Encode(data);
    EXPECT_EQ(text.size() % 4, 0u);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Base64Decode(text, back));
    EXPECT_EQ(back, data);
    data.push_back(static_cast<uint8_t>(n * 37));
  }
}

}  // namespace
}  // namespace vantor
