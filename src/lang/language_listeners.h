// The language-change broadcast: every form, frame and data module that shows text
// subscribes one handler here and re-applies its texts whenever the language
// changes. Process-wide, used on the user-interface thread only (no lock).
//
//   class WelcomeFrame {
//     LanguageListener language_{[this] { ApplyLanguage(); }};  // runs at once
//   };
#pragma once

#include <cstdint>
#include <functional>

namespace vantor {

using LanguageHandler = std::function<void()>;
using LanguageListenerId = uint64_t;

// Appends the pair and, unless announcements are suspended, calls the handler at
// once. `instance` identifies the subscriber for UnregisterLanguageListener; it may
// be null. Answers an id for removing exactly this pair.
LanguageListenerId RegisterLanguageListener(const void* instance, LanguageHandler handler);
// Removes every pair of the instance.
void UnregisterLanguageListener(const void* instance);
// Removes the pair with that id (no-op for an unknown id).
void UnregisterLanguageListenerId(LanguageListenerId id);

// Unless suspended, calls every handler in subscription order. An exception raised
// by one handler is swallowed and the next one is called. A handler removed during
// the round is not called; one added during the round was already called once.
void NotifyLanguageListeners();

// Suspends announcements. Calls may nest: announcements resume at the outermost
// EndLanguageUpdate, which notifies when it or any inner End asked for it.
void BeginLanguageUpdate();
void EndLanguageUpdate(bool notify);
bool LanguageUpdateSuspended();

size_t LanguageListenerCount();
// Tests only: drops every listener and the suspension.
void ResetLanguageListenersForTesting();

// A subscription for the lifetime of its owner.
class LanguageListener {
 public:
  LanguageListener() = default;
  explicit LanguageListener(LanguageHandler handler, const void* instance = nullptr)
      : id_(RegisterLanguageListener(instance, std::move(handler))) {}
  LanguageListener(LanguageListener&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  LanguageListener& operator=(LanguageListener&& other) noexcept;
  LanguageListener(const LanguageListener&) = delete;
  LanguageListener& operator=(const LanguageListener&) = delete;
  ~LanguageListener() { Reset(); }

  void Reset();
  bool Active() const { return id_ != 0; }

 private:
  LanguageListenerId id_ = 0;
};

}  // namespace vantor
