#include "storage/property.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "storage/ascii_case.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A fresh object of the class: what a reader fills, so what a property left
// out of the stored form reads back as. nullptr when the class cannot be
// created. Kept for the life of the process (never destroyed, so no object's
// destructor runs after the tables it uses are gone).
const TXPersistent* FreshObject(const TXClass& cls) {
  static std::mutex mutex;
  static auto* fresh = new std::unordered_map<const TXClass*, std::unique_ptr<TXPersistent>>();
  {
    std::lock_guard lock(mutex);
    if (auto found = fresh->find(&cls); found != fresh->end()) return found->second.get();
  }
  // Created outside the lock: a constructor may itself build other objects.
  std::unique_ptr<TXPersistent> created = cls.Create();
  std::lock_guard lock(mutex);
  return fresh->try_emplace(&cls, std::move(created)).first->second.get();
}

}  // namespace

TXProperty::TXProperty(std::string name, TXPropertyKind kind,
                       std::shared_ptr<const TXPropertyAccess> access,
                       std::span<const std::string_view> identifiers, bool is_unsigned)
    : name_(std::move(name)),
      kind_(kind),
      is_unsigned_(is_unsigned),
      identifiers_(identifiers),
      access_(std::move(access)) {}

bool TXProperty::IsOrdinal() const {
  return kind_ == TXPropertyKind::kInteger || kind_ == TXPropertyKind::kEnumeration ||
         kind_ == TXPropertyKind::kBoolean || kind_ == TXPropertyKind::kSet;
}

bool TXProperty::IsStored(const TXPersistent& object) const {
  return stored_ && (!stored_when_ || stored_when_(object));
}

bool TXProperty::HoldsDefault(const TXPersistent& object) const {
  if (!HoldsKindDefault(object)) return false;
  // A property left out reads back as the value a fresh object holds, which
  // is not always the kind's zero ("open" for a launch operation): leaving out
  // an explicit "" there would turn it into "open" on the way back.
  const TXPersistent* fresh = FreshObject(object.ClassInfo());
  return fresh == nullptr || fresh == &object || ValueEquals(object, *fresh);
}

bool TXProperty::HoldsKindDefault(const TXPersistent& object) const {
  switch (kind_) {
    case TXPropertyKind::kInteger:
    case TXPropertyKind::kEnumeration:
    case TXPropertyKind::kBoolean:
    case TXPropertyKind::kSet:
      return default_.has_value() && access_->GetOrdinal(object) == *default_;
    case TXPropertyKind::kInt64:
      return access_->GetOrdinal(object) == 0;
    case TXPropertyKind::kFloat:
      return access_->GetFloat(object) == 0.0;
    case TXPropertyKind::kString:
      return access_->GetString(object).empty();
    case TXPropertyKind::kStringList:
    case TXPropertyKind::kObject:
    case TXPropertyKind::kInterface:
      return false;
  }
  return false;
}

std::string TXProperty::GetText(const TXPersistent& object) const {
  switch (kind_) {
    case TXPropertyKind::kInteger:
    case TXPropertyKind::kInt64:
      return std::to_string(access_->GetOrdinal(object));
    case TXPropertyKind::kEnumeration:
    case TXPropertyKind::kBoolean: {
      int64_t ordinal = access_->GetOrdinal(object);
      if (ordinal >= 0 && static_cast<uint64_t>(ordinal) < identifiers_.size()) {
        return std::string(identifiers_[static_cast<size_t>(ordinal)]);
      }
      // Not a member: the number reads back as an unknown identifier.
      return std::to_string(ordinal);
    }
    case TXPropertyKind::kFloat:
      return FormatStoredFloat(access_->GetFloat(object));
    case TXPropertyKind::kString:
      return access_->GetString(object);
    case TXPropertyKind::kSet:
      return FormatStoredSet(static_cast<uint64_t>(access_->GetOrdinal(object)), identifiers_);
    case TXPropertyKind::kStringList: {
      const TXStringList* list = access_->GetList(object);
      if (list == nullptr) return {};
      std::string text = list->Text();
      // Reading drops a line break at the very end, so a list whose last line
      // is empty gets one more: otherwise that line would be lost.
      if (!list->Empty() && list->Lines().back().empty()) text += "\r\n";
      return text;
    }
    case TXPropertyKind::kObject:
    case TXPropertyKind::kInterface:
      return {};
  }
  return {};
}

bool TXProperty::SetText(TXPersistent& object, std::string_view text) const {
  switch (kind_) {
    case TXPropertyKind::kInteger: {
      int64_t value = 0;
      int64_t minimum = std::numeric_limits<int32_t>::min();
      int64_t maximum = is_unsigned_ ? int64_t{std::numeric_limits<uint32_t>::max()}
                                     : int64_t{std::numeric_limits<int32_t>::max()};
      if (!ParseStoredInteger(text, minimum, maximum, value)) value = 0;
      access_->SetOrdinal(object, value);
      return true;
    }
    case TXPropertyKind::kInt64: {
      int64_t value = 0;
      if (!ParseStoredInteger(text, std::numeric_limits<int64_t>::min(),
                              std::numeric_limits<int64_t>::max(), value)) {
        value = 0;
      }
      access_->SetOrdinal(object, value);
      return true;
    }
    case TXPropertyKind::kEnumeration:
    case TXPropertyKind::kBoolean: {
      int ordinal = FindIdentifier(identifiers_, TrimSpaces(text));
      if (ordinal < 0) return false;
      access_->SetOrdinal(object, ordinal);
      return true;
    }
    case TXPropertyKind::kFloat:
      access_->SetFloat(object, ParseStoredFloat(text));
      return true;
    case TXPropertyKind::kString:
      access_->SetString(object, std::string(text));
      return true;
    case TXPropertyKind::kSet: {
      uint64_t bits = 0;
      if (!ParseStoredSet(text, identifiers_, bits)) return false;
      access_->SetOrdinal(object, static_cast<int64_t>(bits));
      return true;
    }
    case TXPropertyKind::kStringList: {
      TXStringList* list = access_->GetList(object);
      if (list == nullptr) return false;
      list->SetText(text);
      return true;
    }
    case TXPropertyKind::kObject:
    case TXPropertyKind::kInterface:
      return false;
  }
  return false;
}

void TXProperty::CopyValue(TXPersistent& target, const TXPersistent& source) const {
  switch (kind_) {
    case TXPropertyKind::kInteger:
    case TXPropertyKind::kInt64:
    case TXPropertyKind::kEnumeration:
    case TXPropertyKind::kBoolean:
    case TXPropertyKind::kSet:
      access_->SetOrdinal(target, access_->GetOrdinal(source));
      return;
    case TXPropertyKind::kFloat:
      access_->SetFloat(target, access_->GetFloat(source));
      return;
    case TXPropertyKind::kString:
      access_->SetString(target, access_->GetString(source));
      return;
    case TXPropertyKind::kStringList: {
      const TXStringList* from = access_->GetList(source);
      TXStringList* to = access_->GetList(target);
      if (from != nullptr && to != nullptr && from != to) to->Assign(*from);
      return;
    }
    case TXPropertyKind::kObject:
    case TXPropertyKind::kInterface: {
      const TXPersistent* from = access_->GetObject(source);
      if (from == nullptr) {
        access_->SetObject(target, nullptr);
        return;
      }
      TXPersistent* to = access_->GetObject(target);
      if (to == from) return;
      if (to != nullptr && &to->ClassInfo() == &from->ClassInfo()) {
        to->CopyFrom(*from);
        return;
      }
      // An empty owning slot, or one holding another class: a copy of the
      // source's class when the slot takes it, else the shared properties.
      if (auto copy = from->Clone();
          copy != nullptr && access_->SetObject(target, std::move(copy))) {
        return;
      }
      if (to != nullptr) to->CopyFrom(*from);
      return;
    }
  }
}

bool TXProperty::ValueEquals(const TXPersistent& a, const TXPersistent& b) const {
  switch (kind_) {
    case TXPropertyKind::kInteger:
    case TXPropertyKind::kInt64:
    case TXPropertyKind::kEnumeration:
    case TXPropertyKind::kBoolean:
    case TXPropertyKind::kSet:
      return access_->GetOrdinal(a) == access_->GetOrdinal(b);
    case TXPropertyKind::kFloat: {
      double x = access_->GetFloat(a);
      double y = access_->GetFloat(b);
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case TXPropertyKind::kString:
      return access_->GetString(a) == access_->GetString(b);
    case TXPropertyKind::kStringList: {
      const TXStringList* x = access_->GetList(a);
      const TXStringList* y = access_->GetList(b);
      if (x == nullptr || y == nullptr) return x == y;
      return x->Equals(*y);
    }
    case TXPropertyKind::kObject:
    case TXPropertyKind::kInterface: {
      const TXPersistent* x = access_->GetObject(a);
      const TXPersistent* y = access_->GetObject(b);
      if (x == nullptr || y == nullptr) return x == y;
      return x == y || x->Equals(*y);
    }
  }
  return false;
}

std::string FormatStoredFloat(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  // snprintf rather than std::to_chars with a precision: under static
  // libstdc++ the latter links some 200 KB of tables into the product, and
  // "%.15g" is the same conversion by definition.
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return "0";
  // Stored text always uses '.', whatever the C locale's decimal point.
  for (int i = 0; i < length; ++i) {
    const char c = buffer[i];
    if (!(c >= '0' && c <= '9') && c != '-' && c != '+' && c != 'e') buffer[i] = '.';
  }
  std::string_view text(buffer, static_cast<size_t>(length));
  size_t e = text.find('e');
  if (e == std::string_view::npos) return std::string(text);
  // "1.5e-07" -> "1.5E-7", "1e+20" -> "1E20".
  std::string result(text.substr(0, e));
  result += 'E';
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
    if (exponent.front() == '-') result += '-';
    exponent.remove_prefix(1);
  }
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  result += exponent;
  return result;
}

double ParseStoredFloat(std::string_view text) {
  text = TrimSpaces(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  double value = 0;
  return ParseDecimalFloat(text, value) ? value : 0;
}

// strtod rather than std::from_chars: under static libstdc++ the latter links
// some 40 KB of its own parser into the product, beside the C runtime's. The
// C function takes more than the stored form (leading white space, '+',
// hexadecimal, the locale's decimal point), so the text is checked first.
bool ParseDecimalFloat(std::string_view text, double& value) {
  std::string_view body = text;
  if (!body.empty() && body.front() == '-') body.remove_prefix(1);
  if (body.empty()) return false;
  const char first = static_cast<char>(body.front() | 0x20);
  const bool number = (first >= '0' && first <= '9') || first == '.';
  if (!number && first != 'i' && first != 'n') return false;
  if (body.size() > 1 && body[0] == '0' && (body[1] | 0x20) == 'x') return false;
  std::string copy(text);
  // A program that set a locale of its own may use another decimal point.
  const char* point = std::localeconv()->decimal_point;
  if (point != nullptr && point[0] != '\0' && point[0] != '.' && point[1] == '\0') {
    for (char& c : copy) {
      if (c == '.') c = point[0];
    }
  }
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Overflow, or underflow to zero; a denormal result is a value.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return false;
  value = parsed;
  return true;
}

bool ParseStoredInteger(std::string_view text, int64_t minimum, int64_t maximum, int64_t& value) {
  text = TrimSpaces(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  unsigned base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  uint64_t magnitude = 0;
  for (char c : text) {
    int digit = HexDigit(c);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return false;
    if (__builtin_mul_overflow(magnitude, uint64_t{base}, &magnitude) ||
        __builtin_add_overflow(magnitude, static_cast<uint64_t>(digit), &magnitude)) {
      return false;
    }
  }
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  int64_t result;
  if (negative) {
    if (magnitude > kMaxPositive + 1) return false;
    result = magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                           : -static_cast<int64_t>(magnitude);
  } else {
    if (magnitude > kMaxPositive) return false;
    result = static_cast<int64_t>(magnitude);
  }
  if (result < minimum || result > maximum) return false;
  value = result;
  return true;
}

std::string FormatStoredSet(uint64_t bits, std::span<const std::string_view> identifiers) {
  std::string text = "[";
  bool first = true;
  for (size_t i = 0; i < identifiers.size() && i < 64; ++i) {
    if (((bits >> i) & 1u) == 0) continue;
    if (!first) text += ',';
    text += identifiers[i];
    first = false;
  }
  text += ']';
  return text;
}

bool ParseStoredSet(std::string_view text, std::span<const std::string_view> identifiers,
                    uint64_t& bits) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '[') {
    text.remove_prefix(1);
    if (text.empty() || text.back() != ']') return false;
    text.remove_suffix(1);
  }
  uint64_t result = 0;
  if (!TrimSpaces(text).empty()) {
    size_t start = 0;
    while (true) {
      size_t comma = text.find(',', start);
      std::string_view member = TrimSpaces(
          text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
      int ordinal = FindIdentifier(identifiers, member);
      if (ordinal < 0 || ordinal >= 64) return false;
      result |= uint64_t{1} << ordinal;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  bits = result;
  return true;
}

}  // namespace vantor
