// The posix main-loop dispatcher behind ui_thread.h and message_window.h: one
// queue of work for the ui thread, filled from any thread.
#pragma once

#include <cstdint>
#include <functional>

namespace vantor::platform::posix {

// Wake-up targets stand in for windows: each MessageWindow registers a handler
// and posts wake entries naming it.
uint64_t RegisterWakeTarget(std::function<void()> on_wake);
// Forgets the target and drops its waiting wake entries.
void UnregisterWakeTarget(uint64_t target);
// Appends a wake entry. When the loop takes it out, every further wake entry of
// the same target is dropped first, then the target's handler runs once.
void PostWake(uint64_t target);

}  // namespace vantor::platform::posix
