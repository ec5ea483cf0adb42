// The base of observables and notifications, with the three lifetime modes.
//
// Owned objects (observables, gears, engines) belong to whoever created them;
// interface references to them count nothing. Reference-counted objects
// (notifications) are made with New<T>() and die with their last Ref.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "core/interface.h"

namespace vantor {

// The root of the framework's objects: what a notification's sender, an
// observable's owner and a queued message's sender are.
class TXObject {
 public:
  virtual ~TXObject() = default;
};

enum class TXLifetime : uint8_t {
  Owned = 0,          // not counted: AddRef/Release return -1, the owner deletes
  Counted = 1,        // counted without locking: one thread at a time
  AtomicCounted = 2,  // counted with atomic increments and decrements
};

enum class TXObjectState : uint8_t { Alive = 0, Constructing = 1, Destroying = 2 };

class TXManagedObject : public TXObject {
 public:
  ~TXManagedObject() override;

  // What the object's interfaces answer to AddRef and Release (see TXImplements).
  int32_t AddReference();
  int32_t ReleaseReference();

  TXLifetime LifetimeMode() const { return mode_; }
  TXObjectState State() const { return state_; }
  int32_t RefCount() const { return count_.load(std::memory_order_relaxed); }

 protected:
  // A counted object starts with one reference, so references taken and
  // dropped inside its constructor cannot free it; New() turns that initial
  // reference into the one it returns. Owned objects are alive at once, as
  // nothing about their lifetime depends on the state.
  explicit TXManagedObject(TXLifetime mode);

 private:
  template <class T, class... Args>
  friend Ref<T> New(Args&&... args);
  void AfterConstruction() { state_ = TXObjectState::Alive; }

  std::atomic<int32_t> count_{1};
  TXObjectState state_;
  const TXLifetime mode_;
};

// `Base` (a TXManagedObject) implementing `Interfaces`, whose AddRef and
// Release all work on the one reference count of the object:
//
//   class AXNotification : public TXImplements<TXManagedObject, IXNotification> { ... };
template <class Base, class... Interfaces>
class TXImplements : public Base, public Interfaces... {
 public:
  using Base::Base;
  int32_t AddRef() override { return this->AddReference(); }
  int32_t Release() override { return this->ReleaseReference(); }
};

// Creates a reference-counted object; the returned reference is its only one.
template <class T, class... Args>
Ref<T> New(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  static_cast<TXManagedObject*>(object)->AfterConstruction();
  return Ref<T>::Adopt(object);
}

}  // namespace vantor
