#include "platform/machine_root.h"

#include <mutex>

namespace vantor::platform {
namespace {

std::mutex& RootLock() {
  static std::mutex lock;
  return lock;
}

std::string& RootValue() {
  static std::string root;
  return root;
}

}  // namespace

void SetMachineRoot(const std::string& root) {
  std::string trimmed = root;
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
    trimmed.pop_back();
  std::lock_guard guard(RootLock());
  RootValue() = trimmed;
}

std::string MachineRoot() {
  std::lock_guard guard(RootLock());
  return RootValue();
}

}  // namespace vantor::platform
