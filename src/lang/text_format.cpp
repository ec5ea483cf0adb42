#include "lang/text_format.h"

#include <limits>

namespace vantor {
namespace {

// Bounds what a downloaded text can make us allocate ("%999999999d").
constexpr size_t kMaxWidth = 4096;

size_t CodePointCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text) {
    if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// The first `count` code points of text.
std::string_view CodePointPrefix(std::string_view text, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

// Reads up to a few decimal digits; false when the number is larger than kMaxWidth.
bool ReadNumber(std::string_view pattern, size_t& pos, size_t& value) {
  value = 0;
  while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
    value = value * 10 + static_cast<size_t>(pattern[pos] - '0');
    if (value > kMaxWidth) return false;
    ++pos;
  }
  return true;
}

std::string Digits(uint64_t value, unsigned base) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[value % base]);
    value /= base;
  } while (value != 0);
  return out;
}

// Negative numbers shown as unsigned take their 32-bit form when they fit an
// int32, as the 32-bit program that wrote these texts would show them.
uint64_t AsUnsigned(int64_t value) {
  if (value >= 0) return static_cast<uint64_t>(value);
  if (value >= std::numeric_limits<int32_t>::min()) {
    return static_cast<uint32_t>(static_cast<int32_t>(value));
  }
  return static_cast<uint64_t>(value);
}

}  // namespace

bool FormatLanguageText(std::string_view pattern, std::span<const FormatArg> args,
                        std::string& out) {
  out.clear();
  size_t next_arg = 0;
  size_t pos = 0;
  while (pos < pattern.size()) {
    const size_t percent = pattern.find('%', pos);
    if (percent == std::string_view::npos) {
      out.append(pattern.substr(pos));
      break;
    }
    out.append(pattern.substr(pos, percent - pos));
    pos = percent + 1;
    if (pos >= pattern.size()) return false;
    if (pattern[pos] == '%') {
      out.push_back('%');
      ++pos;
      continue;
    }
    // [index ":"] ["-"] [width] ["." precision] type
    size_t number = 0;
    const size_t number_start = pos;
    if (!ReadNumber(pattern, pos, number)) return false;
    size_t width = 0;
    if (pos < pattern.size() && pattern[pos] == ':' && pos > number_start) {
      next_arg = number;
      ++pos;
    } else {
      pos = number_start;
    }
    bool left = false;
    if (pos < pattern.size() && pattern[pos] == '-') {
      left = true;
      ++pos;
    }
    if (!ReadNumber(pattern, pos, width)) return false;
    bool has_precision = false;
    size_t precision = 0;
    if (pos < pattern.size() && pattern[pos] == '.') {
      ++pos;
      has_precision = true;
      if (!ReadNumber(pattern, pos, precision)) return false;
    }
    if (pos >= pattern.size()) return false;
    const char type = static_cast<char>(pattern[pos] | 0x20);  // either case
    ++pos;
    if (next_arg >= args.size()) return false;
    const FormatArg& arg = args[next_arg++];

    std::string field;
    switch (type) {
      case 's':
        if (arg.IsInteger()) return false;
        field = has_precision ? std::string(CodePointPrefix(arg.Text(), precision)) : arg.Text();
        break;
      case 'd':
      case 'u':
      case 'x': {
        if (!arg.IsInteger()) return false;
        const int64_t value = arg.Integer();
        bool negative = false;
        uint64_t magnitude;
        if (type == 'd') {
          negative = value < 0;
          magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        } else {
          magnitude = AsUnsigned(value);
        }
        std::string digits = Digits(magnitude, type == 'x' ? 16 : 10);
        if (has_precision && digits.size() < precision) {
          digits.insert(0, precision - digits.size(), '0');
        }
        field = negative ? "-" + digits : digits;
        break;
      }
      default:
        return false;
    }
    const size_t length = CodePointCount(field);
    if (length < width) {
      if (left) {
        field.append(width - length, ' ');
      } else {
        field.insert(0, width - length, ' ');
      }
    }
    out += field;
  }
  return true;
}

std::string FormatOrKeep(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  if (!FormatLanguageText(pattern, args, out)) return std::string(pattern);
  return out;
}

}  // namespace vantor
