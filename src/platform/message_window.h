// The engine's hidden window: a wake-up that can be posted from any thread and
// is handled later on the thread that created the window, inside its message
// loop.
//
// Posting twice before the loop gets to it wakes the handler once: handling a
// wake-up first removes every further wake-up waiting for the same window (on
// win32 the posted WM_APP+200 messages; a WM_QUIT taken out on the way is posted
// again so the loop still ends). The handler is expected to drain whatever the
// posts stood for.
//
// win32: a message-only window owned by the creating thread. posix: a target of
// the ui thread's main-loop dispatcher (handled on the ui thread).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace vantor::platform {

// The window message of a wake-up: WM_APP+200, both parameters 0.
inline constexpr unsigned kWakeMessage = 0x8000 + 200;

class MessageWindow {
 public:
  // `on_wake` runs on the creating thread (posix: the ui thread) for every
  // handled wake-up. An exception it raises leaves the message loop call that
  // handled the wake-up (RunMessageLoop / ProcessPendingMessages).
  explicit MessageWindow(std::function<void()> on_wake);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Any thread. Returns false when the wake-up could not be posted.
  bool PostWake();
  // The window handle (HWND) on win32; an opaque id on posix.
  uintptr_t Handle() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vantor::platform
