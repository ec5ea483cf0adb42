#include "async/async.h"

#include <exception>
#include <utility>

#include "platform/task_thread.h"

namespace vantor {

namespace {

constexpr const char* kUnknownException = "Unknown exception";

// Rejecting may run synchronised handlers that raise again on this thread; such
// an exception has nowhere left to go.
void RejectQuietly(const Ref<INxPromise>& promise, const std::string& text) {
  try {
    promise->Reject(text);
  } catch (...) {
  }
}

// The top of a task thread. Nothing may leave it: an exception escaping a
// thread ends the whole process. That includes an exception a handler
// raised while the body's Resolve delivered it through Synchronise.
template <typename Body>
void RunTask(const Ref<INxPromise>& promise, Body& body) noexcept {
  try {
    body();
  } catch (const std::exception& e) {
    RejectQuietly(promise, e.what());
  } catch (...) {
    RejectQuietly(promise, kUnknownException);
  }
}

// Starts `run` on a thread of its own. When no thread can be made, the future is
// rejected with the reason instead of raising into the caller.
template <typename Run>
Ref<INxFuture> StartTask(const Ref<TNxPromise>& promise, Run run) {
  try {
    platform::StartDetachedThread(std::move(run));
  } catch (const std::exception& e) {
    RejectQuietly(promise, e.what());
  }
  return promise;
}

}  // namespace

Ref<INxFuture> Async(TNxAsyncPromiseCallback body) {
  auto promise = TNxPromise::Create();
  return StartTask(promise, [promise, body = std::move(body)]() mutable {
    auto run = [&] {
      if (!body) throw std::logic_error("Async without a task body");
      body(promise);
    };
    RunTask(promise, run);
  });
}

Ref<INxFuture> Async(TNxAsyncCallback body) {
  auto promise = TNxPromise::Create();
  return StartTask(promise, [promise, body = std::move(body)]() mutable {
    auto run = [&] {
      if (!body) throw std::logic_error("Async without a task body");
      Ref<INxFuture> inner = body();
      if (!inner) throw std::logic_error("Async task body returned no future");
      inner->OnSuccess([promise](const std::any& value) { promise->Resolve(value); })
          ->OnFailure([promise](const std::string& text) { promise->Reject(text); });
    };
    RunTask(promise, run);
  });
}

}  // namespace vantor
