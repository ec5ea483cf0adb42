// Identifier tables of enumerations and the set type built on them.
//
// Stored objects name enumeration values and set members by identifier, so the
// persistence needs each published enumeration's identifiers in ordinal order.
// Declare the enumeration and its identifiers in one go, so they cannot drift:
//
//   VANTOR_PUBLISHED_ENUM(TXUIErrorOptions, uint8_t, eoIgnore, eoShow, eoAbort);
//
// Ordinals count from 0 without gaps (the macro refuses "= value"). A set type over such an
// enumeration is either TXSet<E, Storage> below or any class with `using Element = E;`, a `Bits()`
// accessor and a static `FromBits(bits)` (bit n = member with ordinal n); a class that cannot add
// `Element` specialises SetElement instead:
//
//   template <>
//   struct SetElement<TXUIConditions> {
//     using type = TXUICondition;
//   };
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vantor {

template <typename E>
struct EnumIdentifiers;

namespace enum_detail {

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The comma-separated items of an enumerator list as the preprocessor
// spells it ("a, b, c"), blanks trimmed, a trailing empty item dropped.
template <size_t N>
constexpr std::array<std::string_view, N> SplitEnumerators(std::string_view list) {
  std::array<std::string_view, N> names{};
  size_t count = 0;
  size_t begin = 0;
  while (begin <= list.size() && count < N) {
    size_t end = list.find(',', begin);
    if (end == std::string_view::npos) end = list.size();
    size_t first = begin;
    size_t last = end;
    while (first < last && IsBlank(list[first])) ++first;
    while (last > first && IsBlank(list[last - 1])) --last;
    if (last > first) names[count++] = list.substr(first, last - first);
    begin = end + 1;
  }
  return names;
}

constexpr size_t CountEnumerators(std::string_view list) {
  size_t count = 0;
  bool in_item = false;
  for (char c : list) {
    if (c == ',') {
      in_item = false;
    } else if (!IsBlank(c) && !in_item) {
      in_item = true;
      ++count;
    }
  }
  return count;
}

// Plain identifiers only: an explicit value would break "ordinal = position".
constexpr bool AllPlainIdentifiers(std::string_view list) {
  for (char c : list) {
    bool ok = c == ',' || c == '_' || IsBlank(c) || (c >= '0' && c <= '9') ||
              (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!ok) return false;
  }
  return true;
}

}  // namespace enum_detail

// Declares enumeration E over Underlying with the given members and its
// identifier table, from the one list.
#define VANTOR_PUBLISHED_ENUM(E, Underlying, ...)                                                \
  enum E : Underlying { __VA_ARGS__ };                                                           \
  template <>                                                                                    \
  struct EnumIdentifiers<E> {                                                                    \
    static constexpr std::string_view kList = #__VA_ARGS__;                                      \
    static_assert(::vantor::enum_detail::AllPlainIdentifiers(kList),                             \
                  "published enumerations take their ordinals from their order");                \
    static constexpr auto kNames =                                                               \
        ::vantor::enum_detail::SplitEnumerators<::vantor::enum_detail::CountEnumerators(kList)>( \
            kList);                                                                              \
  }

template <typename E>
concept PublishedEnum = std::is_enum_v<E> && requires {
  { EnumIdentifiers<E>::kNames.size() } -> std::convertible_to<size_t>;
  { EnumIdentifiers<E>::kNames[0] } -> std::convertible_to<std::string_view>;
};

// The element enumeration of a set type.
template <typename S>
struct SetElement {};
template <typename S>
requires requires {
  typename S::Element;
}
struct SetElement<S> {
  using type = typename S::Element;
};

template <typename S>
concept PublishedSet = requires(const S& set) {
  typename SetElement<S>::type;
  { set.Bits() } -> std::convertible_to<uint64_t>;
  S::FromBits(set.Bits());
}
&&PublishedEnum<typename SetElement<S>::type>;

// The identifiers of E in ordinal order, as a view that outlives every caller.
template <PublishedEnum E>
std::span<const std::string_view> EnumNames() {
  static constexpr auto kCopy = [] {
    std::array<std::string_view, EnumIdentifiers<E>::kNames.size()> copy{};
    for (size_t i = 0; i < copy.size(); ++i) copy[i] = EnumIdentifiers<E>::kNames[i];
    return copy;
  }();
  return kCopy;
}

// "" for an ordinal outside the table.
template <PublishedEnum E>
std::string_view EnumName(E value) {
  auto names = EnumNames<E>();
  auto ordinal = static_cast<size_t>(value);
  return ordinal < names.size() ? names[ordinal] : std::string_view();
}

// Identifier lookup as the stored form does it (ASCII case-insensitive); -1
// when unknown.
int FindIdentifier(std::span<const std::string_view> names, std::string_view text);

template <PublishedEnum E>
bool ParseEnum(std::string_view text, E& value) {
  int ordinal = FindIdentifier(EnumNames<E>(), text);
  if (ordinal < 0) return false;
  value = static_cast<E>(ordinal);
  return true;
}

// A set of members of E held in the bits of Storage.
template <PublishedEnum E, typename Storage = uint32_t>
class TXSet {
 public:
  using Element = E;

  constexpr TXSet() = default;
  constexpr TXSet(std::initializer_list<E> members) {
    for (E member : members) Include(member);
  }
  static constexpr TXSet FromBits(Storage bits) {
    TXSet result;
    result.bits_ = bits;
    return result;
  }

  constexpr Storage Bits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool Contains(E member) const {
    return Index(member) < kWidth && ((bits_ >> Index(member)) & 1u) != 0;
  }
  constexpr void Include(E member) {
    if (Index(member) < kWidth) bits_ = static_cast<Storage>(bits_ | (Storage{1} << Index(member)));
  }
  constexpr void Exclude(E member) {
    if (Index(member) < kWidth)
      bits_ = static_cast<Storage>(bits_ & ~(Storage{1} << Index(member)));
  }
  constexpr bool operator==(const TXSet&) const = default;

 private:
  static constexpr size_t kWidth = sizeof(Storage) * 8;
  static constexpr size_t Index(E member) { return static_cast<size_t>(member); }
  Storage bits_ = 0;
};

}  // namespace vantor
