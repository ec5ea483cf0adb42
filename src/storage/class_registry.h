// The process-wide class registry: persistent classes by name, so that stored
// data naming a class (ObjClassName, object-list elements) can recreate it.
//
// A class written with VANTOR_CLASS_TABLE (persistent_class.h) registers
// itself when its table is built, which happens at the latest while the
// program starts. RegisterClass is for classes declared by hand (tests).
//
// Only registered classes are ever created from stored data.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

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

// Registers a class whose table was just built. Throws std::logic_error when
// another class has the name: two tables under one name would make stored
// data ambiguous, a mistake to stop at start-up, not a state to run in.
void RegisterClassTable(const TXClass& cls);
// Every registered class, by name.
std::vector<const TXClass*> RegisteredClasses();

// nullptr for an unknown or empty name.
const TXClass* FindClass(std::string_view name);
// A new instance of the named class; nullptr when unknown or not creatable.
std::unique_ptr<TXPersistent> CreateObject(std::string_view class_name);

}  // namespace vantor
