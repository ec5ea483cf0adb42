#include "core/observable.h"

#include "core/engine.h"

namespace vantor {

TXObservable::TXObservable() : TXImplements(TXLifetime::Owned) {}

TXObservable::~TXObservable() {
  SetEngine(nullptr);
}

void TXObservable::Subscribe(const std::string& name, const TXAspectClass& aspect_class,
                             TXNotifyHandler handler) {
  observers_.Subscribe(name, aspect_class, std::move(handler));
}

void TXObservable::Subscribe(const TXAspectClass& aspect_class, TXNotifyHandler handler) {
  observers_.Subscribe(std::string(), aspect_class, std::move(handler));
}

void TXObservable::SubscribeAll(TXNotifyHandler handler) {
  observers_.Subscribe(std::string(), TXAspectClass::Root(), std::move(handler));
}

void TXObservable::Unsubscribe(const TXAspectClass& aspect_class, const TXNotifyHandler& handler) {
  observers_.Unsubscribe(aspect_class, handler);
}

void TXObservable::UnsubscribeHandler(const TXNotifyHandler& handler) {
  observers_.UnsubscribeHandler(handler);
}

void TXObservable::RemoveObserverIdentity(const void* object) {
  observers_.RemoveObserver(object);
}

void TXObservable::Notify(IXNotification& notification) {
  observers_.Notify(notification);
}

void TXObservable::NotifyQueued(IXNotification& notification) {
  if (engine_ != nullptr)
    engine_->PostSync(this, notification);
  else
    Notify(notification);
}

void TXObservable::NotifyPosted(IXNotification& notification) {
  if (engine_ != nullptr)
    engine_->PostAsync(this, notification);
  else
    Notify(notification);
}

void TXObservable::PostAsync(IXMessage& message) {
  if (engine_ != nullptr)
    engine_->PostAsync(this, message);
  else if (auto* notification = dynamic_cast<IXNotification*>(&message))
    Notify(*notification);
}

void TXObservable::PostSync(IXMessage& message) {
  if (engine_ != nullptr)
    engine_->PostSync(this, message);
  else if (auto* notification = dynamic_cast<IXNotification*>(&message))
    Notify(*notification);
}

void TXObservable::SetEngine(IXEngine* engine) {
  if (engine == engine_) return;
  if (engine_ != nullptr && !engine_is_self_) {
    engine_->RemoveMessagesOf(this);
    if (auto* custom = dynamic_cast<TXCustomEngine*>(engine_)) custom->Unbound(*this);
  }
  engine_ = engine;
  engine_is_self_ =
      engine != nullptr && dynamic_cast<const void*>(engine) == dynamic_cast<const void*>(this);
  if (engine_ != nullptr && !engine_is_self_) {
    if (auto* custom = dynamic_cast<TXCustomEngine*>(engine_)) custom->Bound(*this);
  }
}

}  // namespace vantor
