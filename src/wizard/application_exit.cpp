#include "wizard/application_exit.h"

#include <atomic>

#include "platform/ui_thread.h"

namespace vantor {

std::function<void()> TerminateApplicationProc;

namespace {
std::atomic<bool> terminated{false};
}

void TerminateApplication() {
  terminated = true;
  if (TerminateApplicationProc)
    TerminateApplicationProc();
  else
    platform::Quit(0);
}

bool ApplicationTerminated() {
  return terminated;
}
void ResetApplicationTerminated() {
  terminated = false;
}

}  // namespace vantor
