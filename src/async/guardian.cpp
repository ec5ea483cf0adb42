#include "async/guardian.h"

#include <utility>

namespace vantor {

std::shared_ptr<TNxGuardian> TNxGuardian::Create() {
  return std::shared_ptr<TNxGuardian>(new TNxGuardian());
}

bool TNxGuardian::IsAlive() const {
  return alive_.load();
}

void TNxGuardian::Dismiss() {
  alive_.store(false);
}

void TNxGuardian::Queue(platform::Closure closure) {
  platform::Queue([self = shared_from_this(), closure = std::move(closure)] {
    if (self->IsAlive() && closure) closure();
  });
}

}  // namespace vantor
