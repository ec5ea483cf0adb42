#include "net/protocol_codec.h"

#include <charconv>

namespace vantor {
namespace {

constexpr std::string_view kStatusOpen = "<cgi_status>";
constexpr std::string_view kStatusClose = "</cgi_status>";
constexpr std::string_view kCodeOpen = "<code>";
constexpr std::string_view kCodeClose = "</code>";
constexpr std::string_view kFormatOpen = "<format>";
constexpr std::string_view kFormatClose = "</format>";
constexpr std::string_view kDataOpen = "<cgi_data>";
constexpr std::string_view kDataClose = "</cgi_data>";

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNO";
constexpr int kBase = 25;

bool IsPassThrough(uint32_t c) {
  return c == 8 || c == 10 || c == 13 || c == 32;
}

void AppendUtf8(uint32_t unit, std::string& out) {
  // Units are at most 624, so one or two bytes.
  if (unit < 0x80) {
    out.push_back(static_cast<char>(unit));
  } else {
    out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
    out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  }
}

}  // namespace

std::string ExtractBetween(std::string_view open, std::string_view close, std::string_view text,
                           int64_t start) {
  if (start < 1) start = 1;
  const auto from = static_cast<uint64_t>(start - 1);
  if (from > text.size()) return {};
  const size_t open_pos = text.find(open, static_cast<size_t>(from));
  if (open_pos == std::string_view::npos) return {};
  const size_t content = open_pos + open.size();
  const size_t close_pos = text.find(close, content);
  if (close_pos == std::string_view::npos) return {};
  return std::string(text.substr(content, close_pos - content));
}

std::optional<int32_t> ParseDecimal(std::string_view text) {
  bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // from_chars takes a minus itself; "+-1" is not a number.
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int32_t TXEnvelope::ErrorCode() const {
  switch (Status) {
    case TXEnvelopeStatus::Payload:
      return 0;
    case TXEnvelopeStatus::NoPayload:
      return -1;
    case TXEnvelopeStatus::Refused:
      return 1003;
    default:
      return 44;
  }
}

TXEnvelope ParseEnvelopeText(std::string_view body) {
  TXEnvelope envelope;
  const std::string block = ExtractBetween(kStatusOpen, kStatusClose, body);
  const auto code = ParseDecimal(ExtractBetween(kCodeOpen, kCodeClose, block));
  if (!code || *code < 1 || *code > 3) return envelope;
  envelope.Status = static_cast<TXEnvelopeStatus>(*code);
  if (envelope.Status != TXEnvelopeStatus::Payload) return envelope;

  const auto format = ParseDecimal(ExtractBetween(kFormatOpen, kFormatClose, block));
  if (!format) {
    envelope.Format = kFormatRaw;
  } else if (*format < 0 || *format > 3) {
    envelope.Format = kFormatRaw2;
  } else {
    envelope.Format = static_cast<uint8_t>(*format);
  }

  const size_t open_pos = body.find(kDataOpen);
  const size_t close_pos = body.rfind(kDataClose);
  std::string_view raw;
  if (open_pos != std::string_view::npos && close_pos != std::string_view::npos &&
      close_pos >= open_pos + kDataOpen.size()) {
    const size_t begin = open_pos + kDataOpen.size();
    raw = body.substr(begin, close_pos - begin);
  }
  envelope.Payload =
      envelope.Format == kFormatDigitPairs ? DecodeDigitPairs(raw) : std::string(raw);
  return envelope;
}

bool WriteEnvelope(TXEnvelopeStatus status, uint8_t format, std::string_view payload,
                   std::string& body) {
  const int code = static_cast<int>(status);
  body.clear();
  body.append(kStatusOpen).append(kCodeOpen).append(std::to_string(code)).append(kCodeClose);
  if (status != TXEnvelopeStatus::Payload) {
    body.append(kStatusClose);
    return true;
  }
  body.append(kFormatOpen).append(std::to_string(format)).append(kFormatClose);
  body.append(kStatusClose).append(kDataOpen);
  if (format == kFormatDigitPairs) {
    const auto encoded = EncodeDigitPairs(payload);
    if (!encoded) {
      body.clear();
      return false;
    }
    body.append(*encoded);
  } else {
    body.append(payload);
  }
  body.append(kDataClose);
  return true;
}

uint8_t DigitPairValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'O') return static_cast<uint8_t>(c - 'A' + 10);
  return 0;
}

std::string DecodeDigitPairs(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  size_t p = 0;
  while (p < raw.size()) {
    const auto c = static_cast<unsigned char>(raw[p]);
    if (IsPassThrough(c)) {
      out.push_back(static_cast<char>(c));
      ++p;
      continue;
    }
    if (p + 1 >= raw.size()) break;  // a lone final character carries nothing
    AppendUtf8(kBase * DigitPairValue(raw[p]) + DigitPairValue(raw[p + 1]), out);
    p += 2;
  }
  return out;
}

std::optional<std::string> EncodeDigitPairs(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    uint32_t unit;
    if (lead < 0x80) {
      unit = lead;
      i += 1;
    } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size() &&
               (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      unit = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      if (unit < 0x80) return std::nullopt;  // overlong form
      i += 2;
    } else {
      // Longer sequences encode U+0800 and up, beyond what a pair can carry.
      return std::nullopt;
    }
    if (unit >= kBase * kBase) return std::nullopt;
    if (IsPassThrough(unit)) {
      out.push_back(static_cast<char>(unit));
    } else {
      out.push_back(kDigits[unit / kBase]);
      out.push_back(kDigits[unit % kBase]);
    }
  }
  return out;
}

}  // namespace vantor
