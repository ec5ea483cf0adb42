// The user-interface thread: the one thread that runs the message loop and every
// notification. Background work reaches it through Synchronise (run and wait) or
// Queue (run later, no wait).
//
// win32: a hidden message window owned by the ui thread; posix: a main-loop
// dispatcher with the same contract (post from any thread, run on the loop's thread).
#pragma once

#include <functional>

namespace vantor::platform {

using Closure = std::function<void()>;

// Marks the calling thread as the user-interface thread. Called once at start-up
// (and by test fixtures); the first thread to call any function here becomes the
// ui thread when nobody called this.
void SetUiThread();
bool IsUiThread();

// Runs `fn` on the ui thread and waits for it. An exception that `fn` raises is
// raised again on the calling thread. Runs at once when called on the ui thread.
void Synchronise(Closure fn);

// Runs `fn` on the ui thread without waiting. Runs at once when called on the
// ui thread.
void Queue(Closure fn);

// The message loop of the ui thread: runs until Quit; returns Quit's exit code.
int RunMessageLoop();
// Asks the loop to end (posts WM_QUIT on win32). Callable from the ui thread.
void Quit(int exit_code);
// Runs what is waiting for the ui thread without blocking; returns whether
// anything ran. Tests use this to drain posted work deterministically.
bool ProcessPendingMessages();

}  // namespace vantor::platform
