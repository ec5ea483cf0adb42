// Published properties: the kinds the stored form knows, and the type-erased
// access to one property of one object.
//
// Declaring classes never use this file directly: TXClassBuilder
// (persistent_class.h) infers the kind from the member or getter type.
//
//   member / getter type                         kind          stored form
//   bool                                         kBoolean      "True" / "False"
//   enum with EnumIdentifiers<E>                 kEnumeration  the identifier
//   (u)int8/16/32_t                              kInteger      decimal
//   (u)int64_t                                   kInt64        decimal
//   float, double (date-times are double days)   kFloat        general, 15 digits
//   std::string (UTF-8)                          kString       the text
//   PublishedSet (TXSet<E>, ...)                 kSet          "[a,b]"
//   TXStringList or a subclass                   kStringList   lines joined by CR LF
//   TXPersistent subclass, by value, unique_ptr  kObject       nested <o>
//     or pointer getter
//   .Interface(...) getter                       kInterface    nested <o>
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/enum_info.h"
#include "storage/persistent.h"
#include "storage/string_list.h"

namespace vantor {

enum class TXPropertyKind : uint8_t {
  kInteger,
  kInt64,
  kEnumeration,
  kBoolean,
  kFloat,
  kString,
  kSet,
  kStringList,
  kObject,
  kInterface,
};

// Reads and writes one property of an object of the declaring class (or a
// subclass). Each kind uses its own pair; the others are never called.
// Ordinal kinds (integers, enumerations, Booleans, sets as bits) go through
// int64; unsigned 32-bit values stay positive.
class TXPropertyAccess {
 public:
  virtual ~TXPropertyAccess() = default;

  virtual int64_t GetOrdinal(const TXPersistent&) const { return 0; }
  virtual void SetOrdinal(TXPersistent&, int64_t) const {}
  virtual double GetFloat(const TXPersistent&) const { return 0; }
  virtual void SetFloat(TXPersistent&, double) const {}
  virtual std::string GetString(const TXPersistent&) const { return {}; }
  virtual void SetString(TXPersistent&, std::string) const {}
  virtual const TXStringList* GetList(const TXPersistent&) const { return nullptr; }
  virtual TXStringList* GetList(TXPersistent&) const { return nullptr; }
  // The held object; nullptr when there is none. The non-const form is used
  // for reading into the object.
  virtual const TXPersistent* GetObject(const TXPersistent&) const { return nullptr; }
  virtual TXPersistent* GetObject(TXPersistent&) const { return nullptr; }
  // Puts a new object (or none) into an owning slot, for CopyFrom of a
  // unique_ptr member. False when the slot cannot take it.
  virtual bool SetObject(TXPersistent&, std::unique_ptr<TXPersistent>) const { return false; }
};

class TXProperty {
 public:
  TXProperty(std::string name, TXPropertyKind kind, std::shared_ptr<const TXPropertyAccess> access,
             std::span<const std::string_view> identifiers = {}, bool is_unsigned = false);

  const std::string& Name() const { return name_; }
  TXPropertyKind Kind() const { return kind_; }
  // Enumeration, Boolean and set identifiers in ordinal order.
  std::span<const std::string_view> Identifiers() const { return identifiers_; }
  const TXPropertyAccess& Access() const { return *access_; }
  bool IsOrdinal() const;
  // Written as a p element's text (everything except objects and interfaces).
  bool IsSimple() const {
    return kind_ != TXPropertyKind::kObject && kind_ != TXPropertyKind::kInterface;
  }
  bool IsUnsigned() const { return is_unsigned_; }

  std::optional<int64_t> DeclaredDefault() const { return default_; }
  void SetDeclaredDefault(std::optional<int64_t> value) { default_ = value; }
  void SetStored(bool stored) { stored_ = stored; }
  // Takes path macros (a string or a string list); see ExpandPaths.
  bool IsExpanded() const { return expanded_; }
  void SetExpanded(bool expanded) { expanded_ = expanded; }
  void SetStoredWhen(std::function<bool(const TXPersistent&)> predicate) {
    stored_when_ = std::move(predicate);
  }

  // The stored specifier for this object.
  bool IsStored(const TXPersistent& object) const;
  // Left out of the stored form: ordinal kinds equal to the declared default
  // (never when none is declared), strings empty, floats and 64-bit integers
  // zero, and in every case only when a fresh object of the class holds the
  // same value (so that reading it back gives what was written). Object,
  // interface and string-list properties never are.
  bool HoldsDefault(const TXPersistent& object) const;

  // The value as the stored form writes it (simple kinds only).
  std::string GetText(const TXPersistent& object) const;
  // Sets the value from stored text: invalid numbers become 0, unknown
  // identifiers leave the property unchanged (the result is then false).
  bool SetText(TXPersistent& object, std::string_view text) const;

  // Value copy and comparison between two objects that both have this property.
  void CopyValue(TXPersistent& target, const TXPersistent& source) const;
  bool ValueEquals(const TXPersistent& a, const TXPersistent& b) const;

 private:
  // The kind's own rule, before the fresh object is asked.
  bool HoldsKindDefault(const TXPersistent& object) const;

  std::string name_;
  TXPropertyKind kind_;
  bool is_unsigned_ = false;
  bool stored_ = true;
  bool expanded_ = false;
  std::function<bool(const TXPersistent&)> stored_when_;
  std::optional<int64_t> default_;
  std::span<const std::string_view> identifiers_;
  std::shared_ptr<const TXPropertyAccess> access_;
};

// A custom binary property (the define-properties mechanism): opaque bytes the
// object hands out and takes back, written as upper-case hexadecimal.
class TXBinaryProperty {
 public:
  using HasDataFn = std::function<bool(const TXPersistent&)>;
  using WriteFn = std::function<void(const TXPersistent&, std::vector<uint8_t>&)>;
  using ReadFn = std::function<void(TXPersistent&, std::span<const uint8_t>)>;

  TXBinaryProperty(std::string name, HasDataFn has_data, WriteFn write, ReadFn read)
      : name_(std::move(name)),
        has_data_(std::move(has_data)),
        write_(std::move(write)),
        read_(std::move(read)) {}

  const std::string& Name() const { return name_; }
  bool HasData(const TXPersistent& object) const { return has_data_(object); }
  void Write(const TXPersistent& object, std::vector<uint8_t>& bytes) const {
    write_(object, bytes);
  }
  void Read(TXPersistent& object, std::span<const uint8_t> bytes) const { read_(object, bytes); }

 private:
  std::string name_;
  HasDataFn has_data_;
  WriteFn write_;
  ReadFn read_;
};

// Value conversions of the stored form, shared with tools that print values.
std::string FormatStoredFloat(double value);     // "2.5", "0.1", "1E20", "1.5E-7"
double ParseStoredFloat(std::string_view text);  // invalid text gives 0
// The whole text as a decimal number ("-1.5E-7", ".5", "INF", "NAN"), with no
// white space, '+' or hexadecimal; false when invalid or outside the range
// of a double.
bool ParseDecimalFloat(std::string_view text, double& value);
// Decimal with optional sign (also "$hex" and "0x" hex); false when invalid
// or outside [minimum, maximum].
bool ParseStoredInteger(std::string_view text, int64_t minimum, int64_t maximum, int64_t& value);
std::string FormatStoredSet(uint64_t bits, std::span<const std::string_view> identifiers);
// False for an unknown identifier or malformed text.
bool ParseStoredSet(std::string_view text, std::span<const std::string_view> identifiers,
                    uint64_t& bits);

}  // namespace vantor
