#include "core/engine.h"

#include <utility>

#include "platform/message_window.h"

namespace vantor {

// --- TXMessageQueue -----------------------------------------------------------

void TXMessageQueue::Push(TXObject* sender, Ref<IXMessage> message) {
  std::lock_guard lock(monitor_);
  items_.emplace_back(sender, std::move(message));
}

bool TXMessageQueue::Pop(TXObject*& sender, Ref<IXMessage>& message) {
  std::lock_guard lock(monitor_);
  if (items_.empty()) return false;
  sender = items_.front().first;
  message = std::move(items_.front().second);
  items_.pop_front();
  return true;
}

void TXMessageQueue::RemoveMessagesOf(const TXObject* sender) {
  std::deque<Item> dropped;  // released after unlocking
  std::lock_guard lock(monitor_);
  std::deque<Item> kept;
  for (Item& item : items_) (item.first == sender ? dropped : kept).push_back(std::move(item));
  items_.swap(kept);
}

void TXMessageQueue::Clear() {
  std::deque<Item> dropped;
  std::lock_guard lock(monitor_);
  items_.swap(dropped);
}

size_t TXMessageQueue::Count() const {
  std::lock_guard lock(monitor_);
  return items_.size();
}

// --- TXCustomEngine -------------------------------------------------------------

TXCustomEngine::TXCustomEngine(std::string name)
    : TXImplements(std::move(name)),
      window_(std::make_unique<platform::MessageWindow>([this] { DrainOnWake(); })) {
  SetEngine(this);
}

TXCustomEngine::~TXCustomEngine() {
  {
    std::lock_guard lock(bound_mutex_);
    for (TXObservable* observable : bound_) {
      observable->engine_ = nullptr;
      observable->engine_is_self_ = false;
    }
    bound_.clear();
  }
  SetEngine(nullptr);
  window_.reset();
  queue_.Clear();
}

void TXCustomEngine::Bound(TXObservable& observable) {
  std::lock_guard lock(bound_mutex_);
  bound_.push_back(&observable);
}

void TXCustomEngine::Unbound(TXObservable& observable) {
  std::lock_guard lock(bound_mutex_);
  std::erase(bound_, &observable);
}

void TXCustomEngine::RemoveMessagesOf(const TXObject* sender) {
  queue_.RemoveMessagesOf(sender);
}

void TXCustomEngine::PostSync(TXObject* sender, IXMessage& message) {
  queue_.Push(sender, Ref<IXMessage>(&message));
  Drain();
}

void TXCustomEngine::PostAsync(TXObject* sender, IXMessage& message) {
  queue_.Push(sender, Ref<IXMessage>(&message));
  window_->PostWake();
}

IXGear* TXCustomEngine::FindGear(const std::string& name) const {
  for (IXGear* gear : gears_)
    if (gear->Name() == name) return gear;
  return nullptr;
}

void TXCustomEngine::Drain() {
  TXObject* sender = nullptr;
  Ref<IXMessage> message;
  while (queue_.Pop(sender, message)) {
    Deliver(sender, *message);
    message.reset();
  }
}

void TXCustomEngine::DrainOnWake() {
  try {
    Drain();
  } catch (...) {
    // The wake-ups of what is still queued were merged into this one: without a
    // new one those messages would wait for an unrelated post.
    if (queue_.Count() > 0) window_->PostWake();
    throw;
  }
}

void TXCustomEngine::Deliver(TXObject* sender, IXMessage& message) {
  // Only notifications are queued in this program; anything else is dropped.
  auto* notification = dynamic_cast<IXNotification*>(&message);
  auto* observable = dynamic_cast<IXObservable*>(sender);
  if (notification != nullptr && observable != nullptr) observable->Notify(*notification);
}

uintptr_t TXCustomEngine::WindowHandle() const {
  return window_->Handle();
}

}  // namespace vantor
