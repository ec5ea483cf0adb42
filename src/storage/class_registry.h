// The process-wide class registry: persistent classes by name, so that stored
// data naming a class (ObjClassName, object-list elements) can recreate it.
//
// Register at start-up, before any load, with one function per layer that
// lists its classes in order (static registrar objects in a static library
// may never be linked in):
//
//   void RegisterSetupClasses() {
//     RegisterClasses({&TXInstall::StaticClass(), &TXUndo::StaticClass(), ...});
//   }
//
// Only registered classes are ever created from stored data.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "storage/persistent.h"

namespace vantor {

// Registers cls under its name (ASCII case-insensitive). Registering the same
// class again is fine. False when another class has the name, or when a
// created instance does not report cls as its ClassInfo (a missing override).
bool RegisterClass(const TXClass& cls);
// Registers each; false when any of them failed.
bool RegisterClasses(std::initializer_list<const TXClass*> classes);
template <class T>
bool RegisterClass() {
  return RegisterClass(T::StaticClass());
}

// nullptr for an unknown or empty name.
const TXClass* FindClass(std::string_view name);
// A new instance of the named class; nullptr when unknown or not creatable.
std::unique_ptr<TXPersistent> CreateObject(std::string_view class_name);

}  // namespace vantor
