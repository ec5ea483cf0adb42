// The classes a setup script is made of, as the registry knows them: nothing
// here lists them, so a class the registry lacks is missing from the tests too.
#pragma once

#include <vector>

#include "setup/custom_item.h"
#include "setup/install.h"
#include "setup/undo.h"
#include "storage/class_registry.h"
#include "storage/persistent_class.h"

namespace vantor {

// The roots TXInstall and TXUndo, then every registered item class by name.
inline std::vector<const TXClass*> ScriptClasses() {
  std::vector<const TXClass*> classes = {&TXInstall::StaticClass(), &TXUndo::StaticClass()};
  for (const TXClass* cls : RegisteredClasses()) {
    if (cls->InheritsFrom(TXUICustomItem::StaticClass())) classes.push_back(cls);
  }
  return classes;
}

}  // namespace vantor
