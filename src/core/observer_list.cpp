#include "core/observer_list.h"

#include <utility>

#include "core/notification.h"

namespace vantor {

void TXObserverDataList::Subscribe(const std::string& name, const TXAspectClass& aspect_class,
                                   TXNotifyHandler handler) {
  std::lock_guard lock(monitor_);
  for (const TXObserverData& entry : entries_)
    if (entry.AspectClass == &aspect_class && entry.Handler == handler) return;
  entries_.push_back({&aspect_class, std::move(handler), name});
}

template <class Match>
void TXObserverDataList::Remove(Match match) {
  std::lock_guard lock(monitor_);
  for (size_t i = entries_.size(); i-- > 0;) {
    TXObserverData& entry = entries_[i];
    if (entry.AspectClass == &TXDeletedObserverAspect::ClassType() || !match(entry)) continue;
    if (depth_ < 1) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // A delivery walks the list by index: taking the entry out would shift
      // the ones it has not reached yet.
      entry.AspectClass = &TXDeletedObserverAspect::ClassType();
      has_deleted_ = true;
    }
  }
}

void TXObserverDataList::Unsubscribe(const TXAspectClass& aspect_class,
                                     const TXNotifyHandler& handler) {
  Remove([&](const TXObserverData& entry) {
    return entry.AspectClass == &aspect_class && entry.Handler == handler;
  });
}

void TXObserverDataList::UnsubscribeHandler(const TXNotifyHandler& handler) {
  Remove([&](const TXObserverData& entry) { return entry.Handler == handler; });
}

void TXObserverDataList::RemoveObserver(const void* object) {
  if (object == nullptr) return;
  Remove([&](const TXObserverData& entry) { return entry.Handler.Object() == object; });
}

void TXObserverDataList::Purge() {
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].AspectClass == &TXDeletedObserverAspect::ClassType())
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  has_deleted_ = false;
}

void TXObserverDataList::Notify(IXNotification& notification) {
  std::lock_guard lock(monitor_);
  ++depth_;
  // Runs also when a handler raises, before the exception leaves.
  struct DepthGuard {
    TXObserverDataList& list;
    ~DepthGuard() {
      if (list.has_deleted_ && list.depth_ == 1) list.Purge();
      --list.depth_;
    }
  } guard{*this};

  const TXCustomAspect& aspect = notification.Aspect();
  const TXAspectClass& aspect_class = aspect.ClassInfo();
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // By reference: only appending and marking happen while a delivery runs,
    // and a deque keeps its elements in place on push_back.
    const TXObserverData& entry = entries_[i];
    if (entry.AspectClass != &aspect_class) {
      if (!aspect_class.InheritsFrom(*entry.AspectClass)) continue;
      if (!entry.Name.empty() && notification.Name() != entry.Name) continue;
    }
    entry.Handler(notification);
  }
}

size_t TXObserverDataList::Count() const {
  std::lock_guard lock(monitor_);
  return entries_.size();
}

size_t TXObserverDataList::ActiveCount() const {
  std::lock_guard lock(monitor_);
  size_t active = 0;
  for (const TXObserverData& entry : entries_)
    if (entry.AspectClass != &TXDeletedObserverAspect::ClassType()) ++active;
  return active;
}

int32_t TXObserverDataList::IterationDepth() const {
  std::lock_guard lock(monitor_);
  return depth_;
}

}  // namespace vantor
