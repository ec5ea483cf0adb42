// A liveness token: a page holds one from construction to destruction and
// dismisses it first thing when it goes away, so results that arrive late from
// background threads skip a page that no longer exists.
#pragma once

#include <atomic>

#include "core/managed_object.h"
#include "platform/ui_thread.h"

namespace vantor {

class INxGuardian : public IXInterface {
 public:
  virtual bool IsAlive() const = 0;
  // Never undone.
  virtual void Dismiss() = 0;
  // Runs `closure` on the ui thread (at once when called there), but only if the
  // guardian is still alive when it gets its turn.
  virtual void Queue(platform::Closure closure) = 0;
};

// Reference counted (atomically: queued wrappers are released on the ui thread,
// the page's context records on task threads).
class TNxGuardian final : public TXImplements<TXManagedObject, INxGuardian> {
 public:
  TNxGuardian() : TXImplements(TXLifetime::AtomicCounted) {}
  // A new live guardian; its only reference is the one returned.
  static Ref<TNxGuardian> Create() { return New<TNxGuardian>(); }

  bool IsAlive() const override;
  void Dismiss() override;
  // The queued wrapper holds a reference to the guardian, so the guardian
  // outlives every wrapper even when the page that made it is gone.
  void Queue(platform::Closure closure) override;

 private:
  // Read and written on the ui thread; atomic so that a check from another
  // thread is harmless too.
  std::atomic<bool> alive_{true};
};

}  // namespace vantor
