#include "storage/persistent.h"

#include <vector>

#include "storage/collection.h"
#include "storage/object_list.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

// The most derived class both objects belong to.
const TXClass* CommonClass(const TXClass& a, const TXClass& b) {
  for (const TXClass* cls = &a; cls != nullptr; cls = cls->Parent()) {
    if (b.InheritsFrom(*cls)) return cls;
  }
  return nullptr;
}

bool BinaryEquals(const TXBinaryProperty& binary, const TXPersistent& a, const TXPersistent& b) {
  bool a_has = binary.HasData(a);
  if (a_has != binary.HasData(b)) return false;
  if (!a_has) return true;
  std::vector<uint8_t> x;
  std::vector<uint8_t> y;
  binary.Write(a, x);
  binary.Write(b, y);
  return x == y;
}

std::string Join(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "." + name;
}

std::string Difference(const TXPersistent& a, const TXPersistent& b, const std::string& path,
                       int depth);

std::string ElementDifference(const TXPersistent& a, const TXPersistent& b, const std::string& path,
                              int depth) {
  if (const TXCollection* x = a.AsCollection()) {
    const TXCollection* y = b.AsCollection();
    if (x->Count() != y->Count()) return path + "<count>";
    for (int i = 0; i < x->Count(); ++i) {
      std::string found =
          Difference(x->Item(i), y->Item(i), path + "[" + std::to_string(i) + "]", depth + 1);
      if (!found.empty()) return found;
    }
  } else if (const TXObjectList* x = a.AsObjectList()) {
    const TXObjectList* y = b.AsObjectList();
    if (x->Count() != y->Count()) return path + "<count>";
    for (int i = 0; i < x->Count(); ++i) {
      std::string found =
          Difference(x->At(i), y->At(i), path + "[" + std::to_string(i) + "]", depth + 1);
      if (!found.empty()) return found;
    }
  }
  return {};
}

std::string Difference(const TXPersistent& a, const TXPersistent& b, const std::string& path,
                       int depth) {
  if (&a == &b) return {};
  const std::string here = path.empty() ? std::string() : path;
  if (&a.ClassInfo() != &b.ClassInfo()) return here + "<class>";
  if (depth > 64) return a.Equals(b) ? std::string() : here + "<deep>";
  const TXClass& cls = a.ClassInfo();
  for (const TXProperty& property : cls.Properties()) {
    if (property.ValueEquals(a, b)) continue;
    std::string name = Join(path, property.Name());
    if (!property.IsSimple()) {
      const TXPersistent* x = property.Access().GetObject(a);
      const TXPersistent* y = property.Access().GetObject(b);
      if (x != nullptr && y != nullptr) {
        std::string found = Difference(*x, *y, name, depth + 1);
        if (!found.empty()) return found;
      }
    }
    return name;
  }
  std::string found = ElementDifference(a, b, path, depth);
  if (!found.empty()) return found;
  for (const TXBinaryProperty& binary : cls.BinaryProperties()) {
    if (!BinaryEquals(binary, a, b)) return Join(path, binary.Name()) + "<binary>";
  }
  if (!a.Equals(b)) return here + "<custom>";
  return {};
}

}  // namespace

const TXClass& TXPersistent::StaticClass() {
  static const TXClass cls = TXClass::Root<TXPersistent>("TXPersistent");
  return cls;
}

const std::string& TXPersistent::ClassName() const {
  return ClassInfo().Name();
}

void TXPersistent::CopyFrom(const TXPersistent& source) {
  if (&source == this) return;
  const TXClass* common = CommonClass(ClassInfo(), source.ClassInfo());
  if (common == nullptr) return;
  for (const TXProperty& property : common->Properties()) property.CopyValue(*this, source);
  if (AsCollection() != nullptr || AsObjectList() != nullptr) return;
  for (const TXBinaryProperty& binary : common->BinaryProperties()) {
    if (!binary.HasData(source)) continue;
    std::vector<uint8_t> bytes;
    binary.Write(source, bytes);
    binary.Read(*this, bytes);
  }
}

bool TXPersistent::Equals(const TXPersistent& other) const {
  if (&other == this) return true;
  if (&ClassInfo() != &other.ClassInfo()) return false;
  const TXClass& cls = ClassInfo();
  for (const TXProperty& property : cls.Properties()) {
    if (!property.ValueEquals(*this, other)) return false;
  }
  for (const TXBinaryProperty& binary : cls.BinaryProperties()) {
    if (!BinaryEquals(binary, *this, other)) return false;
  }
  return true;
}

void TXPersistent::Clear() {
  if (auto fresh = ClassInfo().Create()) CopyFrom(*fresh);
}

std::unique_ptr<TXPersistent> TXPersistent::Clone() const {
  auto copy = ClassInfo().Create();
  if (copy != nullptr) copy->CopyFrom(*this);
  return copy;
}

std::string FirstDifference(const TXPersistent& a, const TXPersistent& b) {
  return Difference(a, b, std::string(), 0);
}

VANTOR_CLASS_TABLE(TXLocalizedPersistent, table) {
  table.Property("LgID", &TXLocalizedPersistent::LgID).Default(0);
}

VANTOR_CLASS_TABLE(TXComponent, table) {
  table.Property("Name", &TXComponent::Name)
      .NotStored()
      .Property("Tag", &TXComponent::Tag)
      .Default(0);
}

}  // namespace vantor
