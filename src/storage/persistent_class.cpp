#include "storage/persistent_class.h"

#include "storage/ascii_case.h"

namespace vantor {

TXClass::TXClass(std::string name, const TXClass* parent, Factory factory)
    : name_(std::move(name)), parent_(parent), factory_(factory) {}

void TXClass::AddProperty(TXProperty property) {
  if (FindProperty(property.Name()) != nullptr) {
    throw std::logic_error("property " + property.Name() + " published twice by " + name_);
  }
  properties_.push_back(std::move(property));
}

bool TXClass::InheritsFrom(const TXClass& ancestor) const {
  for (const TXClass* cls = this; cls != nullptr; cls = cls->parent_) {
    if (cls == &ancestor) return true;
  }
  return false;
}

const TXProperty* TXClass::FindProperty(std::string_view name) const {
  for (const TXProperty& property : properties_) {
    if (AsciiEqualNoCase(property.Name(), name)) return &property;
  }
  return nullptr;
}

std::unique_ptr<TXPersistent> TXClass::Create() const {
  if (factory_ == nullptr) return nullptr;
  try {
    return factory_();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace vantor
