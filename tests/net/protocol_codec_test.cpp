#include "net/protocol_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

TEST(ExtractBetween, FirstOpeningThenFirstClosingAfterIt) {
  struct Case {
    std::string text;
    int64_t start;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"x<a>one</a><a>two</a>", 1, "one"},
      {"x<a>one</a><a>two</a>", 0, "one"},   // 0 counts as 1
      {"x<a>one</a><a>two</a>", -7, "one"},  // so does a negative start
      {"x<a>one</a><a>two</a>", 2, "one"},   // "<a>" starts at position 2
      {"x<a>one</a><a>two</a>", 3, "two"},   // past the first opening
      {"x<a>one</a><a>two</a>", 99, ""},     // beyond the end
      {"<a>open", 1, ""},                    // no closing marker
      {"one</a>", 1, ""},                    // no opening marker
      {"</a><a>in</a>", 1, "in"},            // a closing marker before the opening one
      {"<a></a>", 1, ""},                    // empty content
      {"<a>1<a>2</a>3</a>", 1, "1<a>2"},     // no nesting
      {"<A>x</A>", 1, ""},                   // case-sensitive
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractBetween("<a>", "</a>", c.text, c.start), c.expected)
        << c.text << " from " << c.start;
  }
}

TEST(ParseDecimal, OnlyPlainDecimalIntegers) {
  EXPECT_EQ(ParseDecimal("1"), 1);
  EXPECT_EQ(ParseDecimal("+7"), 7);
  EXPECT_EQ(ParseDecimal("-3"), -3);
  EXPECT_EQ(ParseDecimal("007"), 7);
  for (const char* bad : {"", "+", "-", "+-1", " 1", "1 ", "1x", "0x1", "2147483648", "1.0"}) {
    EXPECT_FALSE(ParseDecimal(bad)) << bad;
  }
}

TEST(Envelope, StatusFormatAndErrorCode) {
  struct Case {
    std::string body;
    TXEnvelopeStatus status;
    uint8_t format;
    std::string payload;
    int32_t error;
  };
  const std::vector<Case> cases = {
      {"<cgi_status><code>1</code><format>0</format></cgi_status><cgi_data>abc</cgi_data>",
       TXEnvelopeStatus::Payload, 0, "abc", 0},
      // A warning printed before the blocks, blocks in the other order.
      {"Warning: x\n<cgi_data>abc</cgi_data>junk<cgi_status><format>3</format><code>1</code>"
       "</cgi_status>",
       TXEnvelopeStatus::Payload, 3, "abc", 0},
      // The payload runs to the LAST closing marker.
      {"<cgi_status><code>1</code></cgi_status><cgi_data>a</cgi_data><cgi_data>b</cgi_data>",
       TXEnvelopeStatus::Payload, 0, "a</cgi_data><cgi_data>b", 0},
      // Unknown format: raw, read as 2; no format tag: raw, 0; not a number: 0.
      {"<cgi_status><code>1</code><format>7</format></cgi_status><cgi_data>0A</cgi_data>",
       TXEnvelopeStatus::Payload, 2, "0A", 0},
      {"<cgi_status><code>1</code><format>-1</format></cgi_status><cgi_data>0A</cgi_data>",
       TXEnvelopeStatus::Payload, 2, "0A", 0},
      {"<cgi_status><code>1</code></cgi_status><cgi_data>0A</cgi_data>", TXEnvelopeStatus::Payload,
       0, "0A", 0},
      {"<cgi_status><code>1</code><format>one</format></cgi_status><cgi_data>0A</cgi_data>",
       TXEnvelopeStatus::Payload, 0, "0A", 0},
      // Format 1 decodes.
      {"<cgi_status><code>1</code><format>1</format></cgi_status><cgi_data>0A0B</cgi_data>",
       TXEnvelopeStatus::Payload, 1, "\x0A\x0B", 0},
      // Status 1 without a data block, or with its closing marker before the opening one.
      {"<cgi_status><code>1</code></cgi_status>", TXEnvelopeStatus::Payload, 0, "", 0},
      {"</cgi_data><cgi_status><code>1</code></cgi_status><cgi_data>x", TXEnvelopeStatus::Payload,
       0, "", 0},
      // Status 2: success without payload even when a data block is present.
      {"<cgi_status><code>2</code><format>1</format></cgi_status><cgi_data>0A</cgi_data>",
       TXEnvelopeStatus::NoPayload, 0, "", -1},
      {"<cgi_status><code>3</code></cgi_status><cgi_data>x</cgi_data>", TXEnvelopeStatus::Refused,
       0, "", 1003},
      // Invalid: unknown, non-numeric, missing code, missing or unclosed status block,
      // markers in another case, a code outside the status block.
      {"<cgi_status><code>4</code></cgi_status>", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"<cgi_status><code>0</code></cgi_status>", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"<cgi_status><code>x</code></cgi_status>", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"<cgi_status><code></code></cgi_status>", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"<cgi_status></cgi_status><cgi_data>x</cgi_data>", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"<cgi_status><code>1</code>", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"<CGI_STATUS><code>1</code></CGI_STATUS>", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"<code>1</code><cgi_status></cgi_status>", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"", TXEnvelopeStatus::Invalid, 0, "", 44},
      {"<html>404 Not Found</html>", TXEnvelopeStatus::Invalid, 0, "", 44},
  };
  for (const auto& c : cases) {
    const TXEnvelope envelope = ParseEnvelopeText(c.body);
    EXPECT_EQ(envelope.Status, c.status) << c.body;
    EXPECT_EQ(envelope.Format, c.format) << c.body;
    EXPECT_EQ(envelope.Payload, c.payload) << c.body;
    EXPECT_EQ(envelope.ErrorCode(), c.error) << c.body;
    EXPECT_EQ(envelope.Ok(), c.error == 0 || c.error == -1) << c.body;
  }
}

TEST(Envelope, WriteReadsBackForEveryStatusAndFormat) {
  const std::string text = "Grüße, Ćevapi & <b>\r\n 5.4";
  for (uint8_t format = 0; format <= 3; ++format) {
    std::string body;
    ASSERT_TRUE(WriteEnvelope(TXEnvelopeStatus::Payload, format, text, body));
    const TXEnvelope envelope = ParseEnvelopeText("leading noise " + body + " trailing");
    EXPECT_EQ(envelope.Status, TXEnvelopeStatus::Payload);
    EXPECT_EQ(envelope.Format, format);
    EXPECT_EQ(envelope.Payload, text) << int(format);
  }
  for (auto status :
       {TXEnvelopeStatus::NoPayload, TXEnvelopeStatus::Refused, TXEnvelopeStatus::Invalid}) {
    std::string body;
    ASSERT_TRUE(WriteEnvelope(status, 1, "ignored", body));
    const TXEnvelope envelope = ParseEnvelopeText(body);
    EXPECT_EQ(envelope.Status, status);
    EXPECT_EQ(envelope.Payload, "");
  }
  // A raw payload holding the closing marker survives: the parser takes the last one.
  std::string body;
  ASSERT_TRUE(WriteEnvelope(TXEnvelopeStatus::Payload, 0, "a</cgi_data>b", body));
  EXPECT_EQ(ParseEnvelopeText(body).Payload, "a</cgi_data>b");
  // Text format 1 cannot carry fails to write and leaves no half body.
  body = "old";
  EXPECT_FALSE(WriteEnvelope(TXEnvelopeStatus::Payload, 1, "\xE2\x82\xAC", body));
  EXPECT_TRUE(body.empty());
}

TEST(DigitPairs, Decode) {
  struct Case {
    std::string raw;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"0A0B", "\x0A\x0B"},
      {"2O", "\x4A"},                // 25*2+24 = 74 'J'
      {"3A 3B", "\x55 \x56"},        // a space between pairs passes through
      {"\b\n\r 3A", "\b\n\r \x55"},  // all four pass-through characters
      {"3A3", "\x55"},               // a lone final character is dropped
      {"3", ""},
      {"", ""},
      {"OO", "\xC9\xB0"},  // 624 = U+0270, the largest value
      {"6F", "\xC2\xA5"},  // 165 = U+00A5 as two UTF-8 bytes
      {"5A", "\xC2\x87"},  // 5*25+10 = 135 = U+0087
      // Characters outside the 29 have the digit value 0.
      {"3a", "\x4B"},  // 75 + 0
      {"z3", "\x03"},
      {"\t\t", std::string(1, '\0')},
      {"P0", std::string(1, '\0')},
      // A pass-through character in second place is a digit (value 0), not copied.
      {"3 ", "\x4B"},
      {"\xFF"
       "A",
       "\x0A"},  // a high byte counts 0 too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeDigitPairs(c.raw), c.expected) << c.raw;
  }
}

TEST(DigitPairs, EncodeCarriesExactlyU0000ToU0270) {
  // Every code point that can be carried round-trips, one at a time and all together.
  std::string all;
  for (uint32_t cp = 0; cp <= 0x270; ++cp) {
    std::string one;
    if (cp < 0x80) {
      one.push_back(static_cast<char>(cp));
    } else {
      one.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      one.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    const auto encoded = EncodeDigitPairs(one);
    ASSERT_TRUE(encoded) << cp;
    const bool pass = cp == 8 || cp == 10 || cp == 13 || cp == 32;
    EXPECT_EQ(encoded->size(), pass ? 1u : 2u) << cp;
    EXPECT_EQ(DecodeDigitPairs(*encoded), one) << cp;
    all += one;
  }
  EXPECT_EQ(DecodeDigitPairs(*EncodeDigitPairs(all)), all);
  EXPECT_EQ(*EncodeDigitPairs("J \n"), "2O \n");
  // U+0271, the euro sign, an emoji, overlong, truncated and stray continuation bytes.
  for (const char* bad :
       {"\xC9\xB1", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC0\x80", "\xC3", "\x80", "a\xC3"}) {
    EXPECT_FALSE(EncodeDigitPairs(bad)) << bad;
  }
}

}  // namespace
}  // namespace vantor
