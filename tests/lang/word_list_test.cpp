#include "lang/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/lg.h"

namespace vantor {
namespace {

TEST(WordValue, EncodesEachByteAsTwoDigitsOfTheWordAlphabet) {
  // 'O' = 79 = 2*36+7, 'K' = 75 = 2*36+3; 255 = 7*36+3; 0xE2 = 226 = 6*36+10 ("6A").
  EXPECT_EQ(EncodeWordValue("OK"), "2723");
  EXPECT_EQ(EncodeWordValue("\xFF"), "73");
  EXPECT_EQ(EncodeWordValue(""), "");
  // 35 is the last digit, W: byte 35 = "0W", byte 71 = 36+35 = "1W".
  EXPECT_EQ(EncodeWordValue("\x23\x47"), "0W1W");
  EXPECT_EQ(EncodeWordValue("\xE2\x82\xAC"), "6A3M4S");  // "€": 226, 130, 172
}

TEST(WordValue, RoundTripsEveryByteValueAndUnicodeText) {
  const std::string text = "Überschreiben? Ček – Straße €";
  EXPECT_EQ(DecodeWordValue(0x81000001, EncodeWordValue(text)), text);
  for (int b = 1; b < 128; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(DecodeWordValue(0x81000001, EncodeWordValue(one)), one) << b;
  }
}

TEST(WordValue, DecodingFollowsTheReadersRules) {
  struct Case {
    std::string value;
    std::string expected;
  } cases[] = {
      {"2723", "OK"},
      {"27232", "OK"},         // odd last character dropped
      {"2", ""},               // a lone character is no byte
      {"2w23", "GK"},          // 'w' is outside the alphabet (-1): 2*36-1 = 71 = 'G'
      {"WW", "\x0F"},          // 35*36+35 = 1295, low 8 bits 0x0F
      {"1?", "#"},             // 1*36 + (-1) = 35
      {"?0", "\xEF\xBF\xBD"},  // -36, low 8 bits 0xDC: not UTF-8 on its own
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeWordValue(0x81000001, c.value), c.expected) << c.value;
  }
}

TEST(WordValue, LineBreakEscapeOnlyInMetadataKeys) {
  const std::string encoded = EncodeWordValue("a#13#10b");
  EXPECT_EQ(DecodeWordValue(0x00000001, encoded), "a\r\nb");
  EXPECT_EQ(DecodeWordValue(0x7FFFFFFF, encoded), "a\r\nb");
  EXPECT_EQ(DecodeWordValue(0x80000000, encoded), "a#13#10b");
  EXPECT_EQ(DecodeWordValue(0x86003E97, encoded), "a#13#10b");
}

TEST(WordKey, AcceptsOneToEightHexDigitsAndRejectsZero) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t key;
  } cases[] = {
      {"81004792", true, 0x81004792},
      {"8100bef5", true, 0x8100BEF5},
      {"1", true, 1},
      {"FFFFFFFF", true, 0xFFFFFFFF},
      {"00000000", false, 0},
      {"0", false, 0},
      {"", false, 0},
      {"123456789", false, 0},
      {"12G4", false, 0},
      {" 12", false, 0},
      {"12 ", false, 0},
      {"$12", false, 0},
      {"-1", false, 0},
  };
  for (const auto& c : cases) {
    uint32_t key = 0;
    EXPECT_EQ(ParseWordKey(c.text, key), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(key, c.key) << c.text;
    }
  }
}

TEST(WordList, WritesKeysAsEightUpperCaseHexDigitsWithCrLfAfterEveryLine) {
  const std::string list = WriteWordList({{1, "9"}, {0x8100bef5, "OK"}});
  EXPECT_EQ(list, "00000001=1L\r\n8100BEF5=2723\r\n");
}

TEST(WordList, ReadingSkipsBadLinesAndKeepsFileOrderAndDuplicates) {
  const std::string buffer =
      "00000000=2723\r\n"      // key 0
      "XYZ=2723\r\n"           // not hex
      "no separator here\r\n"  // no "="
      "\r\n"
      "81004792=2723\n"  // LF alone ends a line too
      "81004792=1N1N\r"  // duplicate key, CR alone
      "8100BEF5=\r\n"    // empty value
      "1=1H=X\r\n"       // split at the first "="
      "81000001=2723";   // last line without a line end
  std::vector<TXW> words;
  EXPECT_EQ(ParseWordList(buffer, words), 5u);
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[0].Key, 0x81004792u);
  EXPECT_EQ(words[1].Key, 0x81004792u);
  EXPECT_EQ(words[1].Value, "1N1N");
  EXPECT_EQ(words[2].Value, "");
  EXPECT_EQ(words[3].Key, 1u);
  EXPECT_EQ(words[3].Value, "1H=X");
  EXPECT_EQ(words[4].Key, 0x81000001u);
}

TEST(WordList, HonoursByteOrderMarks) {
  std::vector<TXW> words;
  ParseWordList(
      "\xEF\xBB\xBF"
      "81004792=2723\r\n",
      words);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].Key, 0x81004792u);

  const std::string ascii = "8100BEF5=2723\r\n";
  std::string utf16le = "\xFF\xFE";
  std::string utf16be = "\xFE\xFF";
  for (const char c : ascii) {
    utf16le += c;
    utf16le += '\0';
    utf16be += '\0';
    utf16be += c;
  }
  for (const auto& buffer : {utf16le, utf16be}) {
    std::vector<TXW> read;
    ParseWordList(buffer, read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Key, 0x8100BEF5u);
    EXPECT_EQ(DecodeWordValue(read[0].Key, read[0].Value), "OK");
  }
}

TEST(WordList, NonAsciiCharactersInAValueCountAsOneBadDigitEach) {
  // Without a byte-order mark the bytes are 8-bit text: "\xC9" is one character.
  std::vector<TXW> words;
  ParseWordList(
      "81000001=1\xC9"
      "2723\r\n",
      words);
  ASSERT_EQ(words.size(), 1u);
  // "1" + bad (-1) = 35 = '#', then "27","23" = "OK".
  EXPECT_EQ(DecodeWordValue(words[0].Key, words[0].Value), "#OK");
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
  EXPECT_EQ(SanitizeUtf8("abc"), "abc");
  EXPECT_EQ(SanitizeUtf8("\xC3\xA4"), "\xC3\xA4");
  EXPECT_EQ(SanitizeUtf8("\xC3"), "\xEF\xBF\xBD");
  EXPECT_EQ(SanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong
  EXPECT_EQ(SanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
  EXPECT_EQ(SanitizeUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace vantor
