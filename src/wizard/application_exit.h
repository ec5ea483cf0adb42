// Ending the application from inside a handler: the process ends once control
// returns to the message loop. A confirmation dialog's "Stop" or "Exit Setup"
// and the self-restart end the program this way, without any end action.
#pragma once

#include <functional>

namespace vantor {

// What TerminateApplication does; empty: quit the ui thread's message loop.
// Tests and the silent program put their own here.
extern std::function<void()> TerminateApplicationProc;

void TerminateApplication();
// Whether TerminateApplication was called since the last reset.
bool ApplicationTerminated();
void ResetApplicationTerminated();

}  // namespace vantor
