#include "platform/task_thread.h"

#include <windows.h>

#include <process.h>
#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

namespace vantor::platform {

namespace {

unsigned __stdcall RunTaskThread(void* argument) {
  std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(argument));
  (*run)();
  return 0;
}

}  // namespace

void StartDetachedThread(std::function<void()> run) {
  auto owned = std::make_unique<std::function<void()>>(std::move(run));
  // _beginthreadex rather than CreateThread: the C runtime sets up its
  // per-thread data for the new thread.
  const uintptr_t thread = _beginthreadex(nullptr, 0, RunTaskThread, owned.get(), 0, nullptr);
  if (thread == 0) {
    throw std::system_error(errno, std::generic_category(), "cannot start a task thread");
  }
  owned.release();  // the thread owns the closure now
  CloseHandle(reinterpret_cast<HANDLE>(thread));
}

}  // namespace vantor::platform
