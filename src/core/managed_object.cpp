#include "core/managed_object.h"

namespace vantor {

TXManagedObject::TXManagedObject(TXLifetime mode)
    : state_(mode == TXLifetime::Owned ? TXObjectState::Alive : TXObjectState::Constructing),
      mode_(mode) {}

TXManagedObject::~TXManagedObject() = default;

int32_t TXManagedObject::AddReference() {
  switch (mode_) {
    case TXLifetime::Owned:
      return -1;
    case TXLifetime::Counted: {
      const int32_t count = count_.load(std::memory_order_relaxed) + 1;
      count_.store(count, std::memory_order_relaxed);
      return count;
    }
    case TXLifetime::AtomicCounted:
      return count_.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  return -1;
}

int32_t TXManagedObject::ReleaseReference() {
  int32_t count;
  switch (mode_) {
    case TXLifetime::Owned:
      return -1;
    case TXLifetime::Counted:
      count = count_.load(std::memory_order_relaxed) - 1;
      count_.store(count, std::memory_order_relaxed);
      break;
    case TXLifetime::AtomicCounted:
      count = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
      break;
    default:
      return -1;
  }
  // References taken and dropped by the destructor must not free it twice.
  if (count == 0 && state_ == TXObjectState::Alive) {
    state_ = TXObjectState::Destroying;
    delete this;
  }
  return count;
}

}  // namespace vantor
