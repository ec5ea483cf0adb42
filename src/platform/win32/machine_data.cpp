#include "platform/machine_root.h"

namespace vantor::platform {

// The real registry, mutexes and initialisation file need no folder of ours.
std::string MachineDataFolder() {
  return MachineRoot();
}

}  // namespace vantor::platform
