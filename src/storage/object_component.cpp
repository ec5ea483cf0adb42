#include "storage/object_component.h"

#include "storage/class_registry.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

// Obj: writing sees the object as set; reading asks the wrapper, which may
// create one from its class.
class ObjAccess final : public TXPropertyAccess {
 public:
  const TXPersistent* GetObject(const TXPersistent& object) const override {
    return static_cast<const TXObjectComponent&>(object).GetObj();
  }
  TXPersistent* GetObject(TXPersistent& object) const override {
    return static_cast<TXObjectComponent&>(object).ObjForReading();
  }
};

}  // namespace

VANTOR_CLASS_TABLE(TXObjectComponent, table) {
  table
      .Property("ObjClassName", &TXObjectComponent::GetObjClassName,
                &TXObjectComponent::SetObjClassName)
      .Custom("Obj", TXPropertyKind::kObject, std::make_shared<ObjAccess>());
}

void TXObjectComponent::SetObjClassName(const std::string& name) {
  if (locked_ || name == class_name_) return;
  DropObj();
  class_name_ = name;
  class_ = FindClass(name);
}

void TXObjectComponent::SetObj(TXPersistent* object) {
  if (object == obj_) return;
  if (object == nullptr || object != created_.get()) created_.reset();
  obj_ = object;
  class_ = object != nullptr ? &object->ClassInfo() : nullptr;
  class_name_ = object != nullptr ? object->ClassName() : std::string();
}

TXPersistent* TXObjectComponent::ObjForReading() {
  if (obj_ != nullptr && (reuse_ || obj_ == created_.get())) return obj_;
  if (class_ == nullptr || !class_->CanCreate()) return obj_;
  created_ = class_->Create();
  if (created_ != nullptr) obj_ = created_.get();
  return obj_;
}

void TXObjectComponent::SetObjClass(const TXClass* cls) {
  DropObj();
  class_ = cls;
  class_name_ = cls != nullptr ? cls->Name() : std::string();
}

std::unique_ptr<TXPersistent> TXObjectComponent::TakeCreated() {
  if (created_ != nullptr && obj_ == created_.get()) obj_ = nullptr;
  return std::move(created_);
}

void TXObjectComponent::DropObj() {
  obj_ = nullptr;
  created_.reset();
}

}  // namespace vantor
