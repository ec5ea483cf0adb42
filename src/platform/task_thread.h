// A thread for one short-lived background task that nobody waits for.
#pragma once

#include <functional>

namespace vantor::platform {

// Runs `run` on a new thread of its own and returns at once; the thread ends
// with the closure and frees itself. Throws std::system_error when the system
// cannot make a thread. `run` must not let an exception escape: at the top of a
// thread that ends the whole process.
//
// win32 does not use std::thread(...).detach(): with the mingw-w64 winpthreads
// runtime, detaching a thread that is already ending races with the thread's
// own clean-up, and under load the next thread can lose its start-up and vanish
// without running. A native thread whose handle is closed at once has no detach
// step at all.
void StartDetachedThread(std::function<void()> run);

}  // namespace vantor::platform
