#include "platform/ui_thread.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/posix/ui_thread_loop.h"

namespace vantor::platform {
namespace {

struct Entry {
  uint64_t wake_target = 0;  // 0: a closure
  Closure fn;
};

struct Loop {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Entry> queue;
  // Like WM_QUIT: a flag seen only once nothing else waits, so work posted
  // before the quit still runs.
  bool quit_pending = false;
  int quit_code = 0;
  std::optional<std::thread::id> ui_thread;
  uint64_t next_target = 1;
  std::unordered_map<uint64_t, std::shared_ptr<std::function<void()>>> targets;
};

Loop& TheLoop() {
  // Never destroyed: background threads may still post during process exit.
  static Loop* loop = new Loop();
  return *loop;
}

bool IsUiThreadLocked(Loop& loop) {
  if (!loop.ui_thread) loop.ui_thread = std::this_thread::get_id();
  return *loop.ui_thread == std::this_thread::get_id();
}

// Takes the oldest entry out and runs it outside the lock. Expects a non-empty
// queue; returns with the lock released.
void RunOne(Loop& loop, std::unique_lock<std::mutex>& lock) {
  Entry entry = std::move(loop.queue.front());
  loop.queue.pop_front();
  if (entry.wake_target != 0) {
    std::erase_if(loop.queue,
                  [&](const Entry& other) { return other.wake_target == entry.wake_target; });
    auto found = loop.targets.find(entry.wake_target);
    if (found == loop.targets.end()) {  // its window is gone
      lock.unlock();
      return;
    }
    entry.fn = [handler = found->second] { (*handler)(); };
  }
  lock.unlock();
  entry.fn();
}

void Post(Entry entry) {
  Loop& loop = TheLoop();
  {
    std::lock_guard lock(loop.mutex);
    loop.queue.push_back(std::move(entry));
  }
  loop.wake.notify_all();
}

}  // namespace

void SetUiThread() {
  Loop& loop = TheLoop();
  std::lock_guard lock(loop.mutex);
  loop.ui_thread = std::this_thread::get_id();
}

bool IsUiThread() {
  Loop& loop = TheLoop();
  std::lock_guard lock(loop.mutex);
  return IsUiThreadLocked(loop);
}

void Synchronise(Closure fn) {
  if (IsUiThread()) {
    fn();
    return;
  }
  struct Call {
    std::mutex mutex;
    std::condition_variable done_signal;
    bool done = false;
    std::exception_ptr error;
  };
  auto call = std::make_shared<Call>();
  Post({0, [call, fn = std::move(fn)]() mutable {
          std::exception_ptr error;
          try {
            fn();
          } catch (...) {
            error = std::current_exception();
          }
          // The captures belong to the waiting caller: release them before it resumes.
          fn = nullptr;
          std::lock_guard lock(call->mutex);
          call->error = std::move(error);
          call->done = true;
          call->done_signal.notify_all();
        }});
  std::unique_lock lock(call->mutex);
  call->done_signal.wait(lock, [&] { return call->done; });
  if (std::exception_ptr error = std::move(call->error)) {
    lock.unlock();
    std::rethrow_exception(error);
  }
}

void Queue(Closure fn) {
  if (IsUiThread()) {
    fn();
    return;
  }
  Post({0, std::move(fn)});
}

int RunMessageLoop() {
  Loop& loop = TheLoop();
  std::unique_lock lock(loop.mutex);
  for (;;) {
    loop.wake.wait(lock, [&] { return !loop.queue.empty() || loop.quit_pending; });
    if (loop.queue.empty()) {
      loop.quit_pending = false;
      return loop.quit_code;
    }
    RunOne(loop, lock);
    lock.lock();
  }
}

void Quit(int exit_code) {
  Loop& loop = TheLoop();
  {
    std::lock_guard lock(loop.mutex);
    loop.quit_pending = true;
    loop.quit_code = exit_code;
  }
  loop.wake.notify_all();
}

bool ProcessPendingMessages() {
  Loop& loop = TheLoop();
  bool ran = false;
  std::unique_lock lock(loop.mutex);
  while (!loop.queue.empty()) {
    ran = true;
    RunOne(loop, lock);
    lock.lock();
  }
  return ran;
}

namespace posix {

uint64_t RegisterWakeTarget(std::function<void()> on_wake) {
  Loop& loop = TheLoop();
  std::lock_guard lock(loop.mutex);
  const uint64_t target = loop.next_target++;
  loop.targets.emplace(target, std::make_shared<std::function<void()>>(std::move(on_wake)));
  return target;
}

void UnregisterWakeTarget(uint64_t target) {
  Loop& loop = TheLoop();
  std::lock_guard lock(loop.mutex);
  loop.targets.erase(target);
  std::erase_if(loop.queue, [&](const Entry& entry) { return entry.wake_target == target; });
}

void PostWake(uint64_t target) {
  Post({target, nullptr});
}

}  // namespace posix
}  // namespace vantor::platform
