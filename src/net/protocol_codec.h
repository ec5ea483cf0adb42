// The wire codec of the setup server's form answers, as pure functions shared by
// the installer (which reads answers) and the reference server (which writes them).
//
// An answer body carries, anywhere in it, a status block and a payload block:
//   <cgi_status><code>1</code><format>1</format></cgi_status><cgi_data>...</cgi_data>
// Markers are matched byte for byte; text around the blocks is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// The text between the first `open` at or after `start` (counted from 1; 0 or
// less counts as 1) and the first `close` after it. Empty when either is missing.
std::string ExtractBetween(std::string_view open, std::string_view close, std::string_view text,
                           int64_t start = 1);

// Envelope status: what the server says about its answer.
enum class TXEnvelopeStatus : uint8_t {
  Invalid = 0,    // missing, non-numeric or unknown code
  Payload = 1,    // success with a payload
  NoPayload = 2,  // success, nothing to carry
  Refused = 3,    // the server refused the request
};

// Payload formats. Only DigitPairs changes the bytes; 0, 2 and 3 carry them as they are.
enum : uint8_t {
  kFormatRaw = 0,
  kFormatDigitPairs = 1,
  kFormatRaw2 = 2,
  kFormatRaw3 = 3,
};

struct TXEnvelope {
  TXEnvelopeStatus Status = TXEnvelopeStatus::Invalid;
  uint8_t Format = 0;   // 0..3, read only for status 1
  std::string Payload;  // decoded for format 1, raw otherwise
  bool Ok() const {
    return Status == TXEnvelopeStatus::Payload || Status == TXEnvelopeStatus::NoPayload;
  }
  // The code ParseEnvelope leaves in the error store: 0 (none) for status 1,
  // -1 for 2, 1003 for 3, 44 otherwise.
  int32_t ErrorCode() const;
};

// Reads an answer body. Never throws; an unreadable body is status Invalid.
//  - status: the decimal integer inside <code> of the status block; anything but
//    1, 2 or 3 (also empty or non-numeric text) is Invalid.
//  - format (status 1 only): the integer inside <format>; missing or
//    non-numeric is 0, any value outside 0..3 is 2.
//  - payload (status 1 only): from the first "<cgi_data>" to the LAST
//    "</cgi_data>" of the whole body, so a payload may itself hold the markers.
TXEnvelope ParseEnvelopeText(std::string_view body);

// Writes an answer body that ParseEnvelopeText reads back as the same status,
// format and payload. Format 1 encodes the payload (it must be encodable, see
// EncodeDigitPairs; false otherwise). Status 2 and 3 carry no format and no data.
bool WriteEnvelope(TXEnvelopeStatus status, uint8_t format, std::string_view payload,
                   std::string& body);

// Digit-pair payload, base 25: digits 0-9 are 0..9 and A-O are 10..24. A pair
// d1 d2 stands for the UTF-16 code unit 25*d1+d2 (0..624), appended as UTF-8.
// Backspace, line feed, carriage return and space where a pair would start are
// copied as they are. A final character without a partner is dropped.
//
// Any other character (lower case included) has the digit value 0. That keeps
// the decoder total and in step: a damaged pair still yields exactly one
// character, the pairs after it decode as sent, and no value can leave 0..624.
uint8_t DigitPairValue(char c);
std::string DecodeDigitPairs(std::string_view raw);

// The inverse for UTF-8 text whose characters all lie in U+0000..U+0270. The
// four pass-through characters are written as they are. nullopt for text with a
// character above U+0270 or with a malformed UTF-8 sequence.
std::optional<std::string> EncodeDigitPairs(std::string_view text);

// Strict decimal integer: optional sign, then only digits, within 32 bits.
std::optional<int32_t> ParseDecimal(std::string_view text);

}  // namespace vantor
