// Observables: objects that deliver notifications to their subscribers.
//
// Subscribing a member function:
//
//   observable.Subscribe<TXActionNextAspect>(this, &Page::OnNext);
//   void Page::OnNext(IXNotification& note) { ... }
//
// An observable may be bound to an engine (SetEngine); NotifyQueued and
// NotifyPosted then go through the engine's queue. Observables are owned
// objects: references to them count nothing, their owner deletes them. Do not
// delete an observable from inside one of its own deliveries. An engine that
// goes away first unbinds the observables still bound to it.
#pragma once

#include <string>

#include "core/aspect.h"
#include "core/managed_object.h"
#include "core/notification.h"
#include "core/notify_handler.h"
#include "core/observer_list.h"

namespace vantor {

class IXEngine;

class IXObservable : public IXInterface {
 public:
  static constexpr const char* kGuid = "{B20EF935-64CA-4664-8996-8386C69F511A}";

  // With a name filter: for subscriptions to an ancestor of the aspect's class,
  // only notifications of that name are delivered.
  virtual void Subscribe(const std::string& name, const TXAspectClass& aspect_class,
                         TXNotifyHandler handler) = 0;
  virtual void Subscribe(const TXAspectClass& aspect_class, TXNotifyHandler handler) = 0;
  virtual void SubscribeAll(TXNotifyHandler handler) = 0;
  virtual void Unsubscribe(const TXAspectClass& aspect_class, const TXNotifyHandler& handler) = 0;
  virtual void UnsubscribeHandler(const TXNotifyHandler& handler) = 0;
  // Every subscription whose handler belongs to the object with this identity
  // (ObjectIdentity); RemoveObserver(pointer) below computes it.
  virtual void RemoveObserverIdentity(const void* object) = 0;
  // Delivers now, on the calling thread.
  virtual void Notify(IXNotification& notification) = 0;
  // Through the bound engine's queue, drained at once on the calling thread.
  virtual void NotifyQueued(IXNotification& notification) = 0;
  // Through the bound engine's queue and window: later, on the engine's thread.
  virtual void NotifyPosted(IXNotification& notification) = 0;
  // The component containing this observable; empty for a plain one.
  virtual TXObject* Owner() const = 0;

  template <class A, class C, class M>
  void Subscribe(C* object, void (M::*method)(IXNotification&)) {
    Subscribe(A::ClassType(), TXNotifyHandler(object, method));
  }
  template <class A, class C, class M>
  void Subscribe(const std::string& name, C* object, void (M::*method)(IXNotification&)) {
    Subscribe(name, A::ClassType(), TXNotifyHandler(object, method));
  }
  template <class A, class C, class M>
  void Unsubscribe(C* object, void (M::*method)(IXNotification&)) {
    Unsubscribe(A::ClassType(), TXNotifyHandler(object, method));
  }
  // An object or an interface pointer; nothing happens for nullptr.
  template <class C>
  void RemoveObserver(const C* object) {
    if (object != nullptr) RemoveObserverIdentity(ObjectIdentity(object));
  }
};

// Receives notifications forwarded from observables it observes.
class IXNotifiable : public IXInterface {
 public:
  static constexpr const char* kGuid = "{116CC764-855B-44F2-89B8-6AA5E0C15A43}";
  virtual void Notify(IXNotification& notification) = 0;
};

// Subscribes its own IXNotifiable::Notify to other observables.
class IXObserver : public IXInterface {
 public:
  static constexpr const char* kGuid = "{A203CEA8-516D-48E2-BB7F-FC63B18ACCCC}";
  virtual void Observe(IXObservable& observable, const std::string& name,
                       const TXAspectClass& aspect_class) = 0;
  virtual void Observe(IXObservable& observable, const TXAspectClass& aspect_class) = 0;
};

// What an observable offers to send arbitrary messages through its engine.
class IXGearable : public IXObservable {
 public:
  static constexpr const char* kGuid = "{3BD733B8-803C-4773-8654-AB0F7F6D64E9}";
  // The bound engine's PostAsync / PostSync with this observable as sender.
  // Without an engine a notification is delivered at once, anything else dropped.
  virtual void PostAsync(IXMessage& message) = 0;
  virtual void PostSync(IXMessage& message) = 0;
};

class TXObservable : public TXImplements<TXManagedObject, IXGearable> {
 public:
  TXObservable();
  // Unbinds first, so nothing queued for it is delivered after it is gone.
  ~TXObservable() override;

  using IXObservable::RemoveObserver;
  using IXObservable::Subscribe;
  using IXObservable::Unsubscribe;

  void Subscribe(const std::string& name, const TXAspectClass& aspect_class,
                 TXNotifyHandler handler) override;
  void Subscribe(const TXAspectClass& aspect_class, TXNotifyHandler handler) override;
  void SubscribeAll(TXNotifyHandler handler) override;
  void Unsubscribe(const TXAspectClass& aspect_class, const TXNotifyHandler& handler) override;
  void UnsubscribeHandler(const TXNotifyHandler& handler) override;
  void RemoveObserverIdentity(const void* object) override;
  void Notify(IXNotification& notification) override;
  void NotifyQueued(IXNotification& notification) override;
  void NotifyPosted(IXNotification& notification) override;
  TXObject* Owner() const override { return nullptr; }

  void PostAsync(IXMessage& message) override;
  void PostSync(IXMessage& message) override;

  // Binds or re-binds to an engine (nullptr: none). Whatever the previous
  // engine still holds for this observable is discarded.
  void SetEngine(IXEngine* engine);
  IXEngine* Engine() const { return engine_; }

  TXObserverDataList& Observers() { return observers_; }

 private:
  friend class TXCustomEngine;

  IXEngine* engine_ = nullptr;
  // The engine is this very object: it has no queue of its own to clean.
  bool engine_is_self_ = false;
  TXObserverDataList observers_;
};

// An observable that belongs to a component (a skinned window's observable
// belongs to the window) and names it as its owner.
class TXContainedObservable : public TXObservable {
 public:
  explicit TXContainedObservable(TXObject* owner) : owner_(owner) {}
  TXObject* Owner() const override { return owner_; }

 private:
  TXObject* owner_;
};

}  // namespace vantor
