#include "lang/language_source.h"

#include <charconv>
#include <set>

namespace vantor {
namespace {

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 'n':
        out += "\r\n";
        break;
      case 't':
        out.push_back('\t');
        break;
      case 's':
        out.push_back(' ');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        return false;
    }
  }
  return true;
}

bool ParseNumber(std::string_view text, uint32_t& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

bool IsHexKey(std::string_view text) {
  if (text.size() != 8) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

// Sets the header property `name` from its source text; false with a message.
bool SetHeaderProperty(TXLgHeader& header, std::string_view name, const std::string& value,
                       std::string& message) {
  const TXProperty* property = TXLgHeader::StaticClass().FindProperty(name);
  // The table matches names in any case; the source format spells them exactly.
  if (property == nullptr || property->Name() != name) {
    message = "unknown property @" + std::string(name);
    return false;
  }
  switch (property->Kind()) {
    case TXPropertyKind::kString:
      property->Access().SetString(header, value);
      return true;
    case TXPropertyKind::kInteger: {
      uint32_t number;
      if (!ParseNumber(value, number)) {
        message = "not a number: " + value;
        return false;
      }
      property->Access().SetOrdinal(header, number);
      return true;
    }
    default:
      message = "unknown property @" + std::string(name);
      return false;
  }
}

}  // namespace

TXLanguageSource::TXLanguageSource() {
  Header.AppID = kLanguageAppID;
  Header.AppVer = kLanguageAppVer;
}

bool ParseLanguageSource(std::string_view text, TXLanguageSource& source, std::string& error) {
  source.Header.Clear();
  source.Header.AppID = kLanguageAppID;
  source.Header.AppVer = kLanguageAppVer;
  source.Words.clear();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (SanitizeUtf8(text) != text) {
    error = "the source is not UTF-8 text";
    return false;
  }
  std::set<uint32_t> seen;
  bool has_lg_id = false;
  size_t line_number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_number;
    const auto fail = [&](const std::string& message) {
      error = "line " + std::to_string(line_number) + ": " + message;
      return false;
    };
    if (line.empty() || line.front() == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return fail("expected KEY = text");
    const std::string_view name = Trim(line.substr(0, equals));
    std::string value;
    if (!Unescape(Trim(line.substr(equals + 1)), value)) return fail("bad escape");

    if (name.starts_with("@")) {
      // The header is stored in the XML object form, which cannot carry the
      // other C0 controls: a value holding one would not read back.
      for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') {
          return fail("control character in the value of " + std::string(name));
        }
      }
      const std::string_view property = name.substr(1);
      std::string message;
      if (!SetHeaderProperty(source.Header, property, value, message)) return fail(message);
      if (property == "LgID") has_lg_id = true;
      continue;
    }
    uint32_t key;
    if (!IsHexKey(name) || !ParseWordKey(name, key)) {
      return fail("a key is eight hexadecimal digits, not 0: " + std::string(name));
    }
    if (!seen.insert(key).second) return fail("key " + std::string(name) + " given twice");
    source.Words.push_back(TXWordText{key, value});
  }
  // Key 1 is what the program reads as the language id; it must agree with LgID.
  std::string key1;
  for (const auto& word : source.Words) {
    if (word.Key == 1) key1 = word.Text;
  }
  if (!has_lg_id) {
    error = "no @LgID";
    return false;
  }
  const uint32_t lg_id = source.Header.LgID;
  if (!key1.empty() && key1 != std::to_string(lg_id)) {
    error = "key 00000001 (" + key1 + ") differs from @LgID (" + std::to_string(lg_id) + ")";
    return false;
  }
  return true;
}

}  // namespace vantor
