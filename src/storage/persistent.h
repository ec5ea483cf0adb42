// The base classes of every object stored by its published properties.
//
// A persistent class publishes its properties in one table, its TXClass (see
// persistent_class.h for how to declare one). Everything generic reads that
// table: the XML object form (object_xml.h), CopyFrom, Equals and Clear.
// Each class opens its body with VANTOR_PERSISTENT_CLASS(Class, Parent), which
// declares StaticClass and the ClassInfo override together: a class cannot
// have a table without reporting it, nor store itself under its parent's name.
//
// Objects are built in one step: the constructor creates owned parts and sets
// initial values (member initialisers), so a fresh instance is the "cleared"
// state. Persistent objects are identities, never copied by value: use
// CopyFrom or Clone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vantor {

class TXClass;
class TXCollection;
class TXObjectList;
template <class T>
class TXClassBuilder;

// The declaration half of a persistent class; VANTOR_CLASS_TABLE (in
// persistent_class.h) writes the other half, the table, in the class's .cpp.
// Leaves the class body in a public section.
#define VANTOR_PERSISTENT_CLASS(Class, ParentClass)     \
 public:                                                \
  using Inherited = ParentClass;                        \
  static const ::vantor::TXClass& StaticClass();        \
  const ::vantor::TXClass& ClassInfo() const override { \
    return StaticClass();                               \
  }                                                     \
  static void PublishProperties(::vantor::TXClassBuilder<Class>& table)

class TXPersistent {
 public:
  TXPersistent() = default;
  TXPersistent(const TXPersistent&) = delete;
  TXPersistent& operator=(const TXPersistent&) = delete;
  virtual ~TXPersistent() = default;

  static const TXClass& StaticClass();
  virtual const TXClass& ClassInfo() const { return StaticClass(); }
  const std::string& ClassName() const;

  // Copies every published property of the classes both objects share (so
  // normally all of them), owned sub-objects recursively, collection items and
  // object-list elements (recreated by class), and the custom binary
  // properties the source has data for. Classes with data beyond their table
  // override it and call the parent's version.
  virtual void CopyFrom(const TXPersistent& source);
  // Same class and every published property equal, recursively; collections
  // and object lists element by element; custom binary data byte for byte.
  virtual bool Equals(const TXPersistent& other) const;
  // Resets every published property to the value a fresh instance has
  // (CopyFrom a new object of the same class); collections and object lists
  // become empty. Never call it from a constructor.
  virtual void Clear();

  // A new object of the same class with the same data; nullptr when the class
  // cannot be created.
  std::unique_ptr<TXPersistent> Clone() const;

  // Collections and object lists read and write their elements differently.
  virtual TXCollection* AsCollection() { return nullptr; }
  virtual const TXCollection* AsCollection() const { return nullptr; }
  virtual TXObjectList* AsObjectList() { return nullptr; }
  virtual const TXObjectList* AsObjectList() const { return nullptr; }
};

// Where two objects differ first, as a property path ("AppItems[2].Title",
// "<class>", "Data<binary>"); empty when they are equal. For test messages.
std::string FirstDifference(const TXPersistent& a, const TXPersistent& b);

// Adds the language id LgID (32-bit unsigned, 0 = valid for every language,
// declared default 0).
class TXLocalizedPersistent : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXLocalizedPersistent, TXPersistent);

  uint32_t LgID = 0;
};

// A named object with no owner. Name is published but not stored (the XML form
// carries it as the name attribute of the root element); Tag declares 0.
class TXComponent : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXComponent, TXPersistent);

  std::string Name;
  int32_t Tag = 0;
};

}  // namespace vantor
