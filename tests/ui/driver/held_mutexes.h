// Named mutexes the driver owns for a while, as a running program would, so a
// script can show what another program does when it finds one taken.
#pragma once

#include <map>
#include <string>

#include "platform/win32/unique_handle.h"

namespace vantor::uidriver {

class HeldMutexes {
 public:
  // False (with `error`) when this name is held already or cannot be made.
  bool Hold(const std::string& name, std::string& error);
  bool Release(const std::string& name, std::string& error);

 private:
  // Those still held at the end are closed, which abandons them: whoever
  // waits for one then gets it, as after a program that ended.
  std::map<std::string, platform::UniqueKernelHandle> held_;
};

}  // namespace vantor::uidriver
