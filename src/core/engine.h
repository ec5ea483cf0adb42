// Gears and engines.
//
// A gear is a named observable. An engine is a gear with a message queue and a
// hidden window: a notification posted from any thread waits in the queue and
// is delivered later on the thread that created the engine (the ui thread),
// inside its message loop. An engine is bound to itself.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/observable.h"

namespace vantor {
namespace platform {
class MessageWindow;
}

// A gear's own operations. Its observable side is the IXObservable of the
// same object (dynamic_cast, or FindGear<IXObservable>).
class IXGear : public IXInterface {
 public:
  virtual const std::string& Name() const = 0;
  virtual bool Flag() const = 0;
  virtual void SetFlag(bool flag) = 0;
};

// An engine's queue and gear list. The engine is a gear and an observable as
// well, through the other interfaces of the same object.
class IXEngine : public IXInterface {
 public:
  static constexpr const char* kGuid = "{C0552465-21F3-4214-A458-EE828D7C2B4F}";
  // Drops every queued message whose sender is `sender`.
  virtual void RemoveMessagesOf(const TXObject* sender) = 0;
  // Queues the message and drains the queue on the calling thread.
  virtual void PostSync(TXObject* sender, IXMessage& message) = 0;
  // Queues the message and wakes the engine's window; any thread.
  virtual void PostAsync(TXObject* sender, IXMessage& message) = 0;
  // The first gear with exactly this name (case-sensitive), or nullptr.
  virtual IXGear* FindGear(const std::string& name) const = 0;
  virtual const std::vector<IXGear*>& Gears() const = 0;

  // The named gear as interface I, or nullptr when it has none.
  template <class I>
  I* FindGear(const std::string& name) const {
    return dynamic_cast<I*>(FindGear(name));
  }
};

class TXCustomGear : public TXImplements<TXObservable, IXGear> {
 public:
  explicit TXCustomGear(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const override { return name_; }
  bool Flag() const override { return flag_; }
  void SetFlag(bool flag) override { flag_ = flag; }

 private:
  std::string name_;
  bool flag_ = false;
};

class TXGear : public TXCustomGear {
 public:
  using TXCustomGear::TXCustomGear;
};

// First in, first out (sender, message) pairs. Holds a reference to each
// message until it is taken out.
class TXMessageQueue {
 public:
  void Push(TXObject* sender, Ref<IXMessage> message);
  // The oldest pair; false when the queue is empty.
  bool Pop(TXObject*& sender, Ref<IXMessage>& message);
  void RemoveMessagesOf(const TXObject* sender);
  void Clear();
  size_t Count() const;

 private:
  using Item = std::pair<TXObject*, Ref<IXMessage>>;
  mutable std::recursive_mutex monitor_;
  std::deque<Item> items_;
};

class TXCustomEngine : public TXImplements<TXCustomGear, IXEngine> {
 public:
  // Creates the hidden window on the calling thread, which will deliver.
  explicit TXCustomEngine(std::string name = {});
  // Queued messages are released undelivered.
  ~TXCustomEngine() override;

  using IXEngine::FindGear;
  using TXObservable::PostAsync;
  using TXObservable::PostSync;

  void RemoveMessagesOf(const TXObject* sender) override;
  void PostSync(TXObject* sender, IXMessage& message) override;
  void PostAsync(TXObject* sender, IXMessage& message) override;
  IXGear* FindGear(const std::string& name) const override;
  const std::vector<IXGear*>& Gears() const override { return gears_; }

  // Registers a gear for FindGear; the engine does not own it.
  void AddGear(IXGear& gear) { gears_.push_back(&gear); }
  // Delivers everything queued, oldest first, on the calling thread.
  void Drain();

  TXMessageQueue& Queue() { return queue_; }
  // The hidden window's handle (HWND on win32).
  uintptr_t WindowHandle() const;

 private:
  friend class TXObservable;
  // Observables bound to this engine, so that destroying it can unbind them
  // instead of leaving them a dangling engine.
  void Bound(TXObservable& observable);
  void Unbound(TXObservable& observable);

  void DrainOnWake();
  void Deliver(TXObject* sender, IXMessage& message);

  TXMessageQueue queue_;
  std::vector<IXGear*> gears_;
  std::unique_ptr<platform::MessageWindow> window_;
  std::mutex bound_mutex_;
  std::vector<TXObservable*> bound_;
};

class TXEngine : public TXCustomEngine {
 public:
  using TXCustomEngine::TXCustomEngine;
};

}  // namespace vantor
