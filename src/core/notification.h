// Notifications: the reference-counted envelopes that carry an aspect.
//
// Raising one:
//
//   Ref<IXNotification> note = MakeNotification<TXActionNextAspect>();
//   observable.Notify(*note);   // or NotifyQueued / NotifyPosted
//
// The aspect dies with the notification's last reference. Handlers get the
// notification by reference; one that wants to keep it takes a Ref of its own.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/aspect.h"
#include "core/managed_object.h"

namespace vantor {

// Everything that can be queued on an engine.
class IXMessage : public IXInterface {};

class IXNotification : public IXMessage {
 public:
  static constexpr const char* kGuid = "{5BC47003-9CEE-4E80-91C8-D767148DAD08}";
  virtual const std::string& Name() const = 0;
  // Not owned; may be empty.
  virtual TXObject* Sender() const = 0;
  virtual TXCustomAspect& Aspect() const = 0;
};

class AXNotification : public TXImplements<TXManagedObject, IXNotification> {
 public:
  // Notifications are counted without locking: each one is created, raised and
  // released on one thread. Pass AtomicCounted for one that must cross threads.
  explicit AXNotification(std::unique_ptr<TXCustomAspect> aspect, std::string name = {},
                          TXObject* sender = nullptr, TXLifetime mode = TXLifetime::Counted)
      : TXImplements(mode), name_(std::move(name)), sender_(sender), aspect_(std::move(aspect)) {}

  const std::string& Name() const override { return name_; }
  TXObject* Sender() const override { return sender_; }
  TXCustomAspect& Aspect() const override { return *aspect_; }

 private:
  std::string name_;
  TXObject* sender_;
  std::unique_ptr<TXCustomAspect> aspect_;
};

// A notification whose aspect is known to be a T.
template <class T>
class TXNotification : public AXNotification {
 public:
  explicit TXNotification(std::unique_ptr<T> aspect, std::string name = {},
                          TXObject* sender = nullptr, TXLifetime mode = TXLifetime::Counted)
      : AXNotification(std::move(aspect), std::move(name), sender, mode) {}

  T& TypedAspect() const { return static_cast<T&>(Aspect()); }
};

// A new TXNotification<T> (empty name and sender) around a T built from `args`.
template <class T, class... Args>
Ref<TXNotification<T>> MakeNotification(Args&&... args) {
  return New<TXNotification<T>>(std::make_unique<T>(std::forward<Args>(args)...));
}

// The same with a name and a sender.
template <class T, class... Args>
Ref<TXNotification<T>> MakeNamedNotification(std::string name, TXObject* sender, Args&&... args) {
  return New<TXNotification<T>>(std::make_unique<T>(std::forward<Args>(args)...), std::move(name),
                                sender);
}

}  // namespace vantor
