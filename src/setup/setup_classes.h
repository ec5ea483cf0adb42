// Enters every class of the setup script in the process-wide class registry,
// so that containers naming them can recreate them. Called once at start-up
// (and by tests and tools before they load scripts).
#pragma once

#include <span>

namespace vantor {

class TXClass;

// The roots TXInstall and TXUndo, then every item class in table order.
std::span<const TXClass* const> SetupClasses();

// True when every class was registered.
bool RegisterSetupClasses();

}  // namespace vantor
