// The subscriptions of one observable and their delivery.
//
// Entries keep subscription order. A delivery visits the entries present when
// it starts, calling those whose class is the aspect's class or an ancestor of
// it (a name filter counts only for ancestor subscriptions). Handlers may
// subscribe, unsubscribe and raise further notifications while they run: a
// removed entry is only marked until the outermost delivery ends, and entries
// added meanwhile wait for the next delivery.
//
// One re-entrant monitor guards the list and is held while handlers run, so
// another thread that subscribes or delivers on the same list waits.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "core/aspect.h"
#include "core/notify_handler.h"

namespace vantor {

class IXNotification;

struct TXObserverData {
  const TXAspectClass* AspectClass;  // TXAspectClass::Root(): every aspect
  TXNotifyHandler Handler;
  std::string Name;  // the name filter; empty: none
};

class TXObserverDataList {
 public:
  TXObserverDataList() = default;
  TXObserverDataList(const TXObserverDataList&) = delete;
  TXObserverDataList& operator=(const TXObserverDataList&) = delete;

  // Nothing happens when the same class and handler are already subscribed,
  // whatever the name filters.
  void Subscribe(const std::string& name, const TXAspectClass& aspect_class,
                 TXNotifyHandler handler);
  void Unsubscribe(const TXAspectClass& aspect_class, const TXNotifyHandler& handler);
  // Every entry with this handler, whatever its class.
  void UnsubscribeHandler(const TXNotifyHandler& handler);
  // Every entry whose handler belongs to the object (see ObjectIdentity).
  void RemoveObserver(const void* object);

  // Delivers on the calling thread. A handler's exception passes to the
  // caller, with the list left consistent.
  void Notify(IXNotification& notification);

  // Entries, counting those marked deleted that are not purged yet.
  size_t Count() const;
  // Entries still subscribed.
  size_t ActiveCount() const;
  int32_t IterationDepth() const;

 private:
  template <class Match>
  void Remove(Match match);
  void Purge();

  mutable std::recursive_mutex monitor_;
  // A deque: handlers may append while an entry of it is running.
  std::deque<TXObserverData> entries_;
  int32_t depth_ = 0;
  bool has_deleted_ = false;
};

}  // namespace vantor
