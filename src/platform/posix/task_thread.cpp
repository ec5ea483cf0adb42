#include "platform/task_thread.h"

#include <thread>
#include <utility>

namespace vantor::platform {

void StartDetachedThread(std::function<void()> run) {
  std::thread(std::move(run)).detach();
}

}  // namespace vantor::platform
