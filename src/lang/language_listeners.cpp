#include "lang/language_listeners.h"

#include <algorithm>
#include <vector>

namespace vantor {
namespace {

struct ListenerEntry {
  LanguageListenerId Id;
  const void* Instance;
  LanguageHandler Handler;
};

struct ListenerList {
  std::vector<ListenerEntry> entries;
  LanguageListenerId next_id = 1;
  int suspended = 0;
  bool pending = false;
};

ListenerList& Listeners() {
  static ListenerList list;
  return list;
}

void CallSwallowing(const LanguageHandler& handler) {
  try {
    if (handler) handler();
  } catch (...) {
    // One subscriber's failure must not keep the others on the old language.
  }
}

}  // namespace

LanguageListenerId RegisterLanguageListener(const void* instance, LanguageHandler handler) {
  auto& list = Listeners();
  const LanguageListenerId id = list.next_id++;
  list.entries.push_back(ListenerEntry{id, instance, handler});
  if (list.suspended == 0) CallSwallowing(handler);
  return id;
}

void UnregisterLanguageListener(const void* instance) {
  auto& entries = Listeners().entries;
  std::erase_if(entries, [&](const ListenerEntry& e) { return e.Instance == instance; });
}

void UnregisterLanguageListenerId(LanguageListenerId id) {
  auto& entries = Listeners().entries;
  std::erase_if(entries, [&](const ListenerEntry& e) { return e.Id == id; });
}

void NotifyLanguageListeners() {
  auto& list = Listeners();
  if (list.suspended > 0) return;
  // Handlers may subscribe or unsubscribe while we go: walk a snapshot of the ids
  // and call each handler through a copy, since its entry may vanish meanwhile.
  std::vector<LanguageListenerId> ids;
  ids.reserve(list.entries.size());
  for (const auto& entry : list.entries) ids.push_back(entry.Id);
  for (const LanguageListenerId id : ids) {
    const auto it = std::find_if(list.entries.begin(), list.entries.end(),
                                 [&](const ListenerEntry& e) { return e.Id == id; });
    if (it == list.entries.end()) continue;
    const LanguageHandler handler = it->Handler;
    CallSwallowing(handler);
  }
}

void BeginLanguageUpdate() {
  ++Listeners().suspended;
}

void EndLanguageUpdate(bool notify) {
  auto& list = Listeners();
  if (list.suspended == 0) {
    if (notify) NotifyLanguageListeners();
    return;
  }
  if (notify) list.pending = true;
  if (--list.suspended > 0) return;
  const bool announce = list.pending;
  list.pending = false;
  if (announce) NotifyLanguageListeners();
}

bool LanguageUpdateSuspended() {
  return Listeners().suspended > 0;
}

size_t LanguageListenerCount() {
  return Listeners().entries.size();
}

void ResetLanguageListenersForTesting() {
  auto& list = Listeners();
  list.entries.clear();
  list.suspended = 0;
  list.pending = false;
}

LanguageListener& LanguageListener::operator=(LanguageListener&& other) noexcept {
  if (this != &other) {
    Reset();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void LanguageListener::Reset() {
  if (id_ != 0) UnregisterLanguageListenerId(id_);
  id_ = 0;
}

}  // namespace vantor
