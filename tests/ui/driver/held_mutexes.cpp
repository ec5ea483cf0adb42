#include "held_mutexes.h"

#include "platform/win32/wide_text.h"

namespace vantor::uidriver {

bool HeldMutexes::Hold(const std::string& name, std::string& error) {
  if (held_.count(name) != 0) {
    error = "already held";
    return false;
  }
  platform::UniqueKernelHandle mutex(
      ::CreateMutexW(nullptr, TRUE, platform::win32::Utf8ToWide(name).c_str()));
  if (!mutex) {
    error = "cannot create the mutex";
    return false;
  }
  held_.emplace(name, std::move(mutex));
  return true;
}

bool HeldMutexes::Release(const std::string& name, std::string& error) {
  auto held = held_.find(name);
  if (held == held_.end()) {
    error = "not held";
    return false;
  }
  ::ReleaseMutex(held->second.get());
  held_.erase(held);
  return true;
}

}  // namespace vantor::uidriver
