#include "lang/word_list.h"

#include <array>

namespace vantor {
namespace {

constexpr std::array<int8_t, 256> MakeDigitTable() {
  std::array<int8_t, 256> table{};
  for (auto& value : table) value = -1;
  for (size_t i = 0; i < kWordDigits.size(); ++i) {
    table[static_cast<uint8_t>(kWordDigits[i])] = static_cast<int8_t>(i);
  }
  return table;
}
constexpr std::array<int8_t, 256> kDigitValue = MakeDigitTable();

void AppendUtf8(std::string& out, uint32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

constexpr uint32_t kReplacement = 0xFFFD;

// Length of the valid UTF-8 sequence at text[pos], or 0 when it is not one.
size_t ValidSequenceLength(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos);
  if (lead < 0x80) return 1;
  size_t length;
  uint32_t code_point;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - pos < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const uint8_t next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return 0;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000) ||
      (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
    return 0;
  }
  return length;
}

std::string Utf16ToUtf8(std::string_view bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](size_t i) -> uint32_t {
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    const auto b1 = static_cast<uint8_t>(bytes[i + 1]);
    return big_endian ? (b0 << 8 | b1) : (b1 << 8 | b0);
  };
  const size_t count = bytes.size() / 2;
  for (size_t i = 0; i < count; ++i) {
    uint32_t first = unit(2 * i);
    if (first >= 0xD800 && first <= 0xDBFF && i + 1 < count) {
      const uint32_t second = unit(2 * (i + 1));
      if (second >= 0xDC00 && second <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
        ++i;
        continue;
      }
    }
    if (first >= 0xD800 && first <= 0xDFFF) first = kReplacement;
    AppendUtf8(out, first);
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(out, static_cast<uint8_t>(c));
  return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
}

}  // namespace

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t length = ValidSequenceLength(bytes, pos);
    if (length == 0) {
      AppendUtf8(out, kReplacement);
      ++pos;
    } else {
      out.append(bytes.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

std::string EncodeWordValue(std::string_view utf8_text) {
  std::string out;
  out.reserve(utf8_text.size() * 2);
  for (const char c : utf8_text) {
    const auto byte = static_cast<uint8_t>(c);
    out.push_back(kWordDigits[byte / 36]);
    out.push_back(kWordDigits[byte % 36]);
  }
  return out;
}

std::string DecodeWordValue(uint32_t key, std::string_view value) {
  // A value holds one character per digit; a character outside ASCII is a whole
  // UTF-8 sequence and counts as digit -1.
  std::string bytes;
  bytes.reserve(value.size() / 2);
  int pending = 0;
  bool have_first = false;
  size_t pos = 0;
  while (pos < value.size()) {
    const auto lead = static_cast<uint8_t>(value[pos]);
    int digit = kDigitValue[lead];
    if (lead >= 0x80) {
      const size_t length = ValidSequenceLength(value, pos);
      pos += length == 0 ? 1 : length;
      digit = -1;
    } else {
      ++pos;
    }
    if (!have_first) {
      pending = digit;
      have_first = true;
    } else {
      const int number = pending * 36 + digit;
      bytes.push_back(static_cast<char>(static_cast<uint8_t>(number & 0xFF)));
      have_first = false;
    }
  }
  std::string text = SanitizeUtf8(bytes);
  if (key < kInterfaceKeyBit) ReplaceAll(text, "#13#10", "\r\n");
  return text;
}

bool ParseWordKey(std::string_view key_text, uint32_t& key) {
  if (key_text.empty() || key_text.size() > 8) return false;
  uint32_t value = 0;
  for (const char c : key_text) {
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return false;
    }
    value = value << 4 | digit;
  }
  if (value == 0) return false;
  key = value;
  return true;
}

std::string WriteWordList(const std::vector<TXWordText>& words) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const auto& word : words) {
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(kHex[(word.Key >> shift) & 0xF]);
    out.push_back('=');
    out += EncodeWordValue(word.Text);
    out += "\r\n";
  }
  return out;
}

size_t ParseWordList(std::string_view buffer, std::vector<TXW>& words) {
  std::string text;
  if (buffer.starts_with("\xEF\xBB\xBF")) {
    text = SanitizeUtf8(buffer.substr(3));
  } else if (buffer.starts_with("\xFF\xFE")) {
    text = Utf16ToUtf8(buffer.substr(2), false);
  } else if (buffer.starts_with("\xFE\xFF")) {
    text = Utf16ToUtf8(buffer.substr(2), true);
  } else {
    text = Latin1ToUtf8(buffer);
  }
  const std::string_view view = text;
  size_t added = 0;
  size_t pos = 0;
  while (pos < view.size()) {
    size_t end = view.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = view.size();
    const std::string_view line = view.substr(pos, end - pos);
    pos = end;
    if (pos < view.size()) {
      pos += (view[pos] == '\r' && pos + 1 < view.size() && view[pos + 1] == '\n') ? 2 : 1;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    uint32_t key;
    if (!ParseWordKey(line.substr(0, equals), key)) continue;
    words.push_back(TXW{key, std::string(line.substr(equals + 1))});
    ++added;
  }
  return added;
}

}  // namespace vantor
