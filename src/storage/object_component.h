// TXObjectComponent: the wrapper every stored object travels in. It publishes
// ObjClassName (the wrapped object's class name) and Obj (the object).
//
// While locked, a class name met in the data is ignored, so a load cannot swap
// the class. Reading Obj when the wrapper holds nothing but has a class creates
// an instance; the wrapper keeps it until TakeCreated hands it over. The
// wrapper never owns an object given to SetObj.
#pragma once

#include <memory>
#include <string>

#include "storage/persistent.h"

namespace vantor {

class TXObjectComponent : public TXComponent {
  VANTOR_PERSISTENT_CLASS(TXObjectComponent, TXComponent);

  const std::string& GetObjClassName() const { return class_name_; }
  // Ignored while locked. Otherwise, when the name differs: empties Obj and
  // looks the class up among the registered classes (none for "").
  void SetObjClassName(const std::string& name);

  TXPersistent* GetObj() const { return obj_; }
  // Takes class and class name from the object (or clears both).
  void SetObj(TXPersistent* object);
  // The object to read into: the one set, or a new instance of the class
  // (kept by the wrapper) when none is set; nullptr without a class.
  TXPersistent* ObjForReading();

  const TXClass* ObjClass() const { return class_; }
  // Sets the class directly (before reading collection items): empties Obj.
  void SetObjClass(const TXClass* cls);

  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  bool Reuse() const { return reuse_; }
  void SetReuse(bool reuse) { reuse_ = reuse; }

  // The object the wrapper created while reading, handed to the caller.
  std::unique_ptr<TXPersistent> TakeCreated();

 private:
  void DropObj();

  std::string class_name_;
  const TXClass* class_ = nullptr;
  TXPersistent* obj_ = nullptr;
  std::unique_ptr<TXPersistent> created_;
  bool locked_ = false;
  bool reuse_ = false;
};

}  // namespace vantor
