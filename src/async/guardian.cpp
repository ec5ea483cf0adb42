#include "async/guardian.h"

#include <utility>

namespace vantor {

bool TNxGuardian::IsAlive() const {
  return alive_.load();
}

void TNxGuardian::Dismiss() {
  alive_.store(false);
}

void TNxGuardian::Queue(platform::Closure closure) {
  platform::Queue([self = Ref<TNxGuardian>(this), closure = std::move(closure)] {
    if (self->IsAlive() && closure) closure();
  });
}

}  // namespace vantor
