// The word list of a language file: "KEY=VALUE" lines, CR LF after each, where KEY
// is the text's 32-bit key as eight upper-case hexadecimal digits and VALUE is the
// text's UTF-8 bytes, each written as two digits of the word digit alphabet.
//
// Language files arrive from the server, so reading is forgiving and bounded:
// lines that do not parse are skipped, nothing is sorted, and the first of two
// equal keys is the one that counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// One word: a key and its still-encoded value, in file order.
struct TXW {
  uint32_t Key = 0;
  std::string Value;
};

// Digit value = position in this alphabet. W comes last, after Z.
inline constexpr std::string_view kWordDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZW";

// Keys with the top bit set are interface texts; the others are language metadata,
// whose texts spell line breaks as the six characters "#13#10".
inline constexpr uint32_t kInterfaceKeyBit = 0x80000000u;

// The text of a value: two digits per byte. Never fails.
std::string EncodeWordValue(std::string_view utf8_text);

// The bytes of a value, pair by pair from the start: a character missing from the
// alphabet counts as digit -1, a trailing single character is ignored, and each
// pair's number keeps its low 8 bits. The bytes are then read as UTF-8 (invalid
// sequences become U+FFFD) and, for metadata keys, "#13#10" becomes CR LF.
std::string DecodeWordValue(uint32_t key, std::string_view value);

// The key text as a number: 1 to 8 hexadecimal digits of either case. False for
// anything else and for 0.
bool ParseWordKey(std::string_view key_text, uint32_t& key);

// "KEY=VALUE\r\n" for each word, keys as eight upper-case hex digits, values encoded.
// The texts are plain UTF-8 (not yet encoded).
struct TXWordText {
  uint32_t Key = 0;
  std::string Text;
};
std::string WriteWordList(const std::vector<TXWordText>& words);

// Appends the words of a word-list buffer to `words`: a byte-order mark (UTF-8 or
// UTF-16) is honoured, otherwise the bytes are taken as Latin-1; lines end at CR
// LF, CR or LF; each line splits at its first "="; lines whose key does not parse
// (or is 0) are skipped. Answers the number of words appended.
size_t ParseWordList(std::string_view buffer, std::vector<TXW>& words);

// Makes a byte string valid UTF-8: each invalid sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace vantor
