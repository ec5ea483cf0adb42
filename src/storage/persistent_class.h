// TXClass: a persistent class's name, parent, factory and its one table of
// published properties (parent's first, then its own in declaration order).
//
// A class is its declaration (header):
//
//   class TXUIRegValItem : public TXUICustomRegValItem {
//     VANTOR_PERSISTENT_CLASS(TXUIRegValItem, TXUICustomRegValItem);
//
//     std::string Value;                        // published names as members
//     TXUIRegValues ValueType = optrBoolean;    // initial values in place
//   };
//
// and its table (.cpp), only the class's own properties, in published order:
//
//   VANTOR_CLASS_TABLE(TXUIRegValItem, table) {
//     table.Property("Value", &TXUIRegValItem::Value).Expanded()  // string: left out when empty
//         .Property("ValueType", &TXUIRegValItem::ValueType);     // no default: always written
//   }
//
// Nothing else: the table is built and the class registered by name
// (class_registry.h) when the program starts.
//
// The kind follows the member type (table in property.h); an enumeration needs
// EnumIdentifiers<E> (enum_info.h). Modifiers apply to the property just added:
//
//   .Property("LgID", &TXUICustomItem::LgID).Default(0)    // left out when 0
//   .Property("Name", &TXComponent::Name).NotStored()
//   .Property("FileName", &T::FileName).Expanded()         // path macros replaced before use
//   .Property("Title", &T::GetTitle, &T::SetTitle)         // getter and setter
//   .Property("Design", &T::Design)                        // owned object (value or unique_ptr)
//   .Property("Data", &T::DataObject)                      // object by getter: TXFoo* () const
//   .Interface("Source", &T::SourceObject)                 // object behind an interface
//   .Binary("Data", &T::HasData, &T::WriteData, &T::ReadData)  // custom binary property
//
// Without .Default an ordinal property (integer, enumeration, Boolean, set) is
// always written; strings are left out when empty, floats and 64-bit integers
// when zero.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "storage/class_registry.h"
#include "storage/property.h"

namespace vantor {

template <class T>
class TXClassBuilder;

class TXClass {
 public:
  using Factory = std::unique_ptr<TXPersistent> (*)();

  TXClass(TXClass&&) = default;
  TXClass(const TXClass&) = delete;
  TXClass& operator=(const TXClass&) = delete;

  // The table of T, starting with a copy of Parent's.
  template <class T, class Parent>
  static TXClassBuilder<T> Derive(std::string name);
  // A class without a parent table (only TXPersistent itself).
  template <class T>
  static TXClassBuilder<T> Root(std::string name);

  const std::string& Name() const { return name_; }
  const TXClass* Parent() const { return parent_; }
  // True for this class and its descendants.
  bool InheritsFrom(const TXClass& ancestor) const;

  // All published properties, inherited ones first.
  const std::vector<TXProperty>& Properties() const { return properties_; }
  // ASCII case-insensitive; nullptr when the class has no such property.
  const TXProperty* FindProperty(std::string_view name) const;
  const std::vector<TXBinaryProperty>& BinaryProperties() const { return binary_; }

  bool CanCreate() const { return factory_ != nullptr; }
  // A new instance (default constructor); nullptr for abstract classes and
  // when the constructor throws.
  std::unique_ptr<TXPersistent> Create() const;

 private:
  template <class T>
  friend class TXClassBuilder;
  TXClass(std::string name, const TXClass* parent, Factory factory);
  void AddProperty(TXProperty property);

  std::string name_;
  const TXClass* parent_ = nullptr;
  Factory factory_ = nullptr;
  std::vector<TXProperty> properties_;
  std::vector<TXBinaryProperty> binary_;
};

namespace property_detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class M>
struct UniquePtrTraits : std::false_type {};
template <class X, class D>
struct UniquePtrTraits<std::unique_ptr<X, D>> : std::true_type {
  using Element = X;
};

template <class V>
constexpr bool IsCharType() {
  return std::is_same_v<V, char> || std::is_same_v<V, wchar_t> || std::is_same_v<V, char8_t> ||
         std::is_same_v<V, char16_t> || std::is_same_v<V, char32_t>;
}

// The kind of a value property of type V.
template <class V>
constexpr TXPropertyKind ValueKind() {
  if constexpr (std::is_same_v<V, bool>) {
    return TXPropertyKind::kBoolean;
  } else if constexpr (PublishedEnum<V>) {
    return TXPropertyKind::kEnumeration;
  } else if constexpr (std::is_enum_v<V>) {
    static_assert(kAlwaysFalse<V>, "a published enumeration needs EnumIdentifiers<E>");
    return TXPropertyKind::kEnumeration;
  } else if constexpr (PublishedSet<V>) {
    return TXPropertyKind::kSet;
  } else if constexpr (std::is_integral_v<V>) {
    static_assert(!IsCharType<V>(), "character properties are not persisted");
    return sizeof(V) <= 4 ? TXPropertyKind::kInteger : TXPropertyKind::kInt64;
  } else if constexpr (std::is_floating_point_v<V>) {
    return TXPropertyKind::kFloat;
  } else if constexpr (std::is_same_v<V, std::string>) {
    return TXPropertyKind::kString;
  } else {
    static_assert(kAlwaysFalse<V>, "this member type cannot be a published property");
    return TXPropertyKind::kString;
  }
}

template <class V>
std::span<const std::string_view> IdentifiersOf() {
  if constexpr (std::is_same_v<V, bool>) {
    static constexpr std::string_view kBool[] = {"False", "True"};
    return kBool;
  } else if constexpr (PublishedEnum<V>) {
    return EnumNames<V>();
  } else if constexpr (PublishedSet<V>) {
    return EnumNames<typename SetElement<V>::type>();
  } else {
    return {};
  }
}

template <class V>
int64_t ToOrdinal(const V& value) {
  if constexpr (PublishedSet<V>) {
    return static_cast<int64_t>(value.Bits());
  } else if constexpr (std::is_enum_v<V>) {
    return static_cast<int64_t>(static_cast<std::underlying_type_t<V>>(value));
  } else {
    return static_cast<int64_t>(value);
  }
}

template <class V>
V FromOrdinal(int64_t ordinal) {
  if constexpr (PublishedSet<V>) {
    using Bits = std::remove_cvref_t<decltype(std::declval<const V&>().Bits())>;
    return V::FromBits(static_cast<Bits>(ordinal));
  } else if constexpr (std::is_same_v<V, bool>) {
    return ordinal != 0;
  } else {
    return static_cast<V>(ordinal);
  }
}

// Value access through a Policy that provides Get(const TXPersistent&) and
// Set(TXPersistent&, V).
template <class V, class Policy>
class ValueAccess final : public TXPropertyAccess {
 public:
  explicit ValueAccess(Policy policy) : policy_(std::move(policy)) {}
  static constexpr TXPropertyKind kKind = ValueKind<V>();
  static constexpr bool kOrdinal =
      kKind != TXPropertyKind::kFloat && kKind != TXPropertyKind::kString;

  int64_t GetOrdinal(const TXPersistent& object) const override {
    if constexpr (kOrdinal) return ToOrdinal<V>(policy_.Get(object));
    return 0;
  }
  void SetOrdinal(TXPersistent& object, int64_t value) const override {
    if constexpr (kOrdinal) policy_.Set(object, FromOrdinal<V>(value));
  }
  double GetFloat(const TXPersistent& object) const override {
    if constexpr (kKind == TXPropertyKind::kFloat) return static_cast<double>(policy_.Get(object));
    return 0;
  }
  void SetFloat(TXPersistent& object, double value) const override {
    if constexpr (kKind == TXPropertyKind::kFloat) policy_.Set(object, static_cast<V>(value));
  }
  std::string GetString(const TXPersistent& object) const override {
    if constexpr (kKind == TXPropertyKind::kString) return policy_.Get(object);
    return {};
  }
  void SetString(TXPersistent& object, std::string value) const override {
    if constexpr (kKind == TXPropertyKind::kString) policy_.Set(object, std::move(value));
  }

 private:
  Policy policy_;
};

// The access classes hold members as members of TXPersistent (a member
// pointer converts to one of a base, and the object's TXPersistent part is
// the class's own), so they are made once per member type, not once per
// property: a class table of a few hundred properties would otherwise carry
// as many classes with their virtual tables and type names.
template <class C, class M>
M TXPersistent::*PersistentMember(M C::*member) {
  static_assert(std::is_base_of_v<TXPersistent, C>, "the member's class must be a TXPersistent");
  return static_cast<M TXPersistent::*>(member);
}

template <class V>
struct MemberPolicy {
  V TXPersistent::*member;
  const V& Get(const TXPersistent& object) const { return object.*member; }
  void Set(TXPersistent& object, V value) const { object.*member = std::move(value); }
};

template <class R, class A>
struct GetSetPolicy {
  R (TXPersistent::*get)() const;
  void (TXPersistent::*set)(A);
  R Get(const TXPersistent& object) const { return (object.*get)(); }
  template <class V>
  void Set(TXPersistent& object, V&& value) const {
    (object.*set)(std::forward<V>(value));
  }
};

template <class L>
class MemberListAccess final : public TXPropertyAccess {
 public:
  explicit MemberListAccess(L TXPersistent::*member) : member_(member) {}
  const TXStringList* GetList(const TXPersistent& object) const override {
    return &(object.*member_);
  }
  TXStringList* GetList(TXPersistent& object) const override { return &(object.*member_); }

 private:
  L TXPersistent::*member_;
};

template <class M>
class MemberObjectAccess final : public TXPropertyAccess {
 public:
  explicit MemberObjectAccess(M TXPersistent::*member) : member_(member) {}
  const TXPersistent* GetObject(const TXPersistent& object) const override {
    return &(object.*member_);
  }
  TXPersistent* GetObject(TXPersistent& object) const override { return &(object.*member_); }

 private:
  M TXPersistent::*member_;
};

template <class P>
class OwnedObjectAccess final : public TXPropertyAccess {
 public:
  explicit OwnedObjectAccess(P TXPersistent::*member) : member_(member) {}
  const TXPersistent* GetObject(const TXPersistent& object) const override {
    return (object.*member_).get();
  }
  TXPersistent* GetObject(TXPersistent& object) const override { return (object.*member_).get(); }
  bool SetObject(TXPersistent& object, std::unique_ptr<TXPersistent> value) const override {
    using Element = typename UniquePtrTraits<P>::Element;
    if (value == nullptr) {
      (object.*member_).reset();
      return true;
    }
    auto* typed = dynamic_cast<Element*>(value.get());
    if (typed == nullptr) return false;
    value.release();
    (object.*member_).reset(typed);
    return true;
  }

 private:
  P TXPersistent::*member_;
};

template <class X>
class GetterObjectAccess final : public TXPropertyAccess {
 public:
  explicit GetterObjectAccess(X* (TXPersistent::*get)() const) : get_(get) {}
  const TXPersistent* GetObject(const TXPersistent& object) const override {
    if constexpr (std::is_base_of_v<TXPersistent, X>) return Call(object);
    return nullptr;
  }
  TXPersistent* GetObject(TXPersistent& object) const override {
    if constexpr (std::is_base_of_v<TXPersistent, X>) return Call(object);
    return nullptr;
  }
  const TXStringList* GetList(const TXPersistent& object) const override {
    if constexpr (std::is_base_of_v<TXStringList, X>) return Call(object);
    return nullptr;
  }
  TXStringList* GetList(TXPersistent& object) const override {
    if constexpr (std::is_base_of_v<TXStringList, X>) return Call(object);
    return nullptr;
  }

 private:
  X* Call(const TXPersistent& object) const { return (object.*get_)(); }
  X* (TXPersistent::*get_)() const;
};

}  // namespace property_detail

template <class T>
class TXClassBuilder {
 public:
  // A data member: value kinds, string lists, owned objects (by value or
  // std::unique_ptr).
  template <class C, class M>
  requires(!std::is_function_v<M>) TXClassBuilder& Property(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or a parent");
    using namespace property_detail;
    if constexpr (std::is_base_of_v<TXStringList, M>) {
      Add(TXProperty(std::move(name), TXPropertyKind::kStringList,
                     std::make_shared<MemberListAccess<M>>(PersistentMember(member))));
    } else if constexpr (std::is_base_of_v<TXPersistent, M>) {
      Add(TXProperty(std::move(name), TXPropertyKind::kObject,
                     std::make_shared<MemberObjectAccess<M>>(PersistentMember(member))));
    } else if constexpr (UniquePtrTraits<M>::value) {
      static_assert(std::is_base_of_v<TXPersistent, typename UniquePtrTraits<M>::Element>,
                    "an owned object property must hold a TXPersistent");
      Add(TXProperty(std::move(name), TXPropertyKind::kObject,
                     std::make_shared<OwnedObjectAccess<M>>(PersistentMember(member))));
    } else {
      AddValue<M>(std::move(name), std::make_shared<ValueAccess<M, MemberPolicy<M>>>(
                                       MemberPolicy<M>{PersistentMember(member)}));
    }
    return *this;
  }

  // A value property read and written through a getter and a setter.
  template <class C, class R, class A>
  TXClassBuilder& Property(std::string name, R (C::*get)() const, void (C::*set)(A)) {
    static_assert(std::is_base_of_v<C, T>, "the accessors must belong to the class or a parent");
    using namespace property_detail;
    using V = std::remove_cvref_t<R>;
    using Policy = GetSetPolicy<R, A>;
    AddValue<V>(std::move(name), std::make_shared<ValueAccess<V, Policy>>(
                                     Policy{PersistentMember(get), PersistentMember(set)}));
    return *this;
  }

  // An object or string list reached through a getter (never replaced).
  template <class C, class X>
  TXClassBuilder& Property(std::string name, X* (C::*get)() const) {
    static_assert(std::is_base_of_v<C, T>, "the getter must belong to the class or a parent");
    static_assert(std::is_base_of_v<TXPersistent, X> || std::is_base_of_v<TXStringList, X>,
                  "a getter property must give a TXPersistent or a TXStringList");
    using namespace property_detail;
    Add(TXProperty(
        std::move(name),
        std::is_base_of_v<TXStringList, X> ? TXPropertyKind::kStringList : TXPropertyKind::kObject,
        std::make_shared<GetterObjectAccess<X>>(PersistentMember(get))));
    return *this;
  }

  // An interface-typed property: the getter gives the implementing object.
  template <class C, class X>
  TXClassBuilder& Interface(std::string name, X* (C::*get)() const) {
    static_assert(std::is_base_of_v<C, T>, "the getter must belong to the class or a parent");
    static_assert(std::is_base_of_v<TXPersistent, X>, "an interface property gives a TXPersistent");
    using namespace property_detail;
    Add(TXProperty(std::move(name), TXPropertyKind::kInterface,
                   std::make_shared<GetterObjectAccess<X>>(PersistentMember(get))));
    return *this;
  }

  // Any kind with hand-written access (special setters such as a wrapper's).
  TXClassBuilder& Custom(std::string name, TXPropertyKind kind,
                         std::shared_ptr<const TXPropertyAccess> access,
                         std::span<const std::string_view> identifiers = {}) {
    Add(TXProperty(std::move(name), kind, std::move(access), identifiers));
    return *this;
  }

  // Declared default of the last ordinal property (integer, enumeration,
  // Boolean or set).
  template <class V>
  TXClassBuilder& Default(V value) {
    if (!Last().IsOrdinal()) throw std::logic_error("Default on a non-ordinal property");
    Last().SetDeclaredDefault(property_detail::ToOrdinal<V>(value));
    return *this;
  }
  // The last property (a string or a string list) names a path or a text
  // that takes path macros: ExpandPaths replaces them before the object is
  // used. Subclasses inherit the mark with the property.
  TXClassBuilder& Expanded() {
    TXPropertyKind kind = Last().Kind();
    if (kind != TXPropertyKind::kString && kind != TXPropertyKind::kStringList) {
      throw std::logic_error("Expanded on a property that holds no text");
    }
    Last().SetExpanded(true);
    return *this;
  }
  // The last property is published but never stored.
  TXClassBuilder& NotStored() {
    Last().SetStored(false);
    return *this;
  }
  // The last property is stored only when the predicate says so.
  template <class C>
  TXClassBuilder& StoredWhen(bool (C::*predicate)() const) {
    static_assert(std::is_base_of_v<C, T>);
    Last().SetStoredWhen([predicate](const TXPersistent& object) {
      return (static_cast<const C&>(static_cast<const T&>(object)).*predicate)();
    });
    return *this;
  }

  // A custom binary property: has_data says whether to write it; write hands
  // out the bytes; read takes them back (only with non-empty data).
  template <class C>
  TXClassBuilder& Binary(std::string name, bool (C::*has_data)() const,
                         void (C::*write)(std::vector<uint8_t>&) const,
                         void (C::*read)(std::span<const uint8_t>)) {
    static_assert(std::is_base_of_v<C, T>);
    cls_.binary_.emplace_back(
        std::move(name),
        [has_data](const TXPersistent& object) {
          return (static_cast<const C&>(static_cast<const T&>(object)).*has_data)();
        },
        [write](const TXPersistent& object, std::vector<uint8_t>& bytes) {
          (static_cast<const C&>(static_cast<const T&>(object)).*write)(bytes);
        },
        [read](TXPersistent& object, std::span<const uint8_t> bytes) {
          (static_cast<C&>(static_cast<T&>(object)).*read)(bytes);
        });
    return *this;
  }

  operator TXClass() { return std::move(cls_); }

 private:
  friend class TXClass;
  TXClassBuilder(std::string name, const TXClass* parent)
      : cls_(std::move(name), parent, MakeFactory()) {}

  static TXClass::Factory MakeFactory() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      return []() -> std::unique_ptr<TXPersistent> { return std::make_unique<T>(); };
    } else {
      return nullptr;
    }
  }

  template <class V>
  void AddValue(std::string name, std::shared_ptr<const TXPropertyAccess> access) {
    using namespace property_detail;
    Add(TXProperty(std::move(name), ValueKind<V>(), std::move(access), IdentifiersOf<V>(),
                   std::is_unsigned_v<V> && !std::is_same_v<V, bool>));
  }
  void Add(TXProperty property) { cls_.AddProperty(std::move(property)); }
  TXProperty& Last() {
    if (cls_.properties_.empty()) throw std::logic_error("modifier before any property");
    return cls_.properties_.back();
  }

  TXClass cls_;
};

template <class T, class Parent>
TXClassBuilder<T> TXClass::Derive(std::string name) {
  static_assert(std::is_base_of_v<Parent, T>, "Derive<T, Parent>: T must derive from Parent");
  static_assert(std::is_base_of_v<TXPersistent, Parent>,
                "persistent classes derive from TXPersistent");
  const TXClass& parent = Parent::StaticClass();
  TXClassBuilder<T> builder(std::move(name), &parent);
  builder.cls_.properties_ = parent.properties_;
  builder.cls_.binary_ = parent.binary_;
  return builder;
}

template <class T>
TXClassBuilder<T> TXClass::Root(std::string name) {
  return TXClassBuilder<T>(std::move(name), nullptr);
}

// The table of T as its VANTOR_CLASS_TABLE publishes it.
template <class T, class Parent>
TXClass BuildClassTable(std::string name, void (*publish)(TXClassBuilder<T>&)) {
  TXClassBuilder<T> table = TXClass::Derive<T, Parent>(std::move(name));
  publish(table);
  return table;
}

}  // namespace vantor

// The table half of a persistent class (see the top of this file). The table
// is built, and the class registered, on first use and in any case while the
// program starts (the layers holding tables are linked whole, so no table is
// left out); a second class of the same name stops the program at start-up.
#define VANTOR_CLASS_TABLE(Class, table)                                                       \
  const ::vantor::TXClass& Class::StaticClass() {                                              \
    static const ::vantor::TXClass cls =                                                       \
        ::vantor::BuildClassTable<Class, Class::Inherited>(#Class, &Class::PublishProperties); \
    [[maybe_unused]] static const bool registered = (::vantor::RegisterClassTable(cls), true); \
    return cls;                                                                                \
  }                                                                                            \
  [[maybe_unused]] static const ::vantor::TXClass& vantor_class_table_##Class =                \
      Class::StaticClass();                                                                    \
  void Class::PublishProperties([[maybe_unused]] ::vantor::TXClassBuilder<Class>& table)
