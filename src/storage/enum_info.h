// Identifier tables of enumerations and the set type built on them.
//
// Stored objects name enumeration values and set members by identifier, so the
// persistence needs each published enumeration's identifiers in ordinal order.
// Declare them once, next to the enumeration:
//
//   enum TXUIErrorOptions : uint8_t { eoIgnore, eoShow, eoAbort };
//   template <>
//   struct EnumIdentifiers<TXUIErrorOptions> {
//     static constexpr std::array kNames =
//         std::to_array<std::string_view>({"eoIgnore", "eoShow", "eoAbort"});
//   };
//
// Ordinals count from 0 without gaps. A set type over such an enumeration is
// either TXSet<E, Storage> below or any class with `using Element = E;`, a
// `Bits()` accessor and a static `FromBits(bits)` (bit n = member with ordinal
// n); a class that cannot add `Element` specialises SetElement instead:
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
