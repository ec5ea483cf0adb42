#include "async/future.h"

#include <exception>
#include <utility>

#include "platform/ui_thread.h"

namespace vantor {

namespace {

// Runs one delivered callback; keeps the first exception for the caller.
template <typename Fn>
void CallKeepingFirstError(Fn&& fn, std::exception_ptr& first_error) {
  try {
    fn();
  } catch (...) {
    if (!first_error) first_error = std::current_exception();
  }
}

// Settles `target` as `source` settles.
void Forward(const Ref<INxFuture>& source, const Ref<INxPromise>& target) {
  source->OnSuccess([target](const std::any& value) { target->Resolve(value); })
      ->OnFailure([target](const std::string& text) { target->Reject(text); });
}

}  // namespace

Ref<INxFuture> TNxFuture::Self() {
  return Ref<INxFuture>(this);
}

Ref<INxFuture> TNxFuture::Synchronized() {
  std::lock_guard lock(mutex_);
  synchronised_ = true;
  return Self();
}

Ref<INxFuture> TNxFuture::OnCompleted(TNxCompletedCallback callback) {
  if (!callback) return Self();
  {
    std::lock_guard lock(mutex_);
    if (result_.IsPending() || delivering_) {
      on_completed_.push_back(std::move(callback));
      return Self();
    }
  }
  // Settled and delivered: the result no longer changes, so it is read unlocked.
  callback(result_);
  return Self();
}

Ref<INxFuture> TNxFuture::OnSuccess(TNxSuccessCallback callback) {
  if (!callback) return Self();
  {
    std::lock_guard lock(mutex_);
    if (result_.IsPending() || delivering_) {
      on_success_.push_back(std::move(callback));
      return Self();
    }
  }
  if (result_.IsResolved()) callback(result_.Value());
  return Self();
}

Ref<INxFuture> TNxFuture::OnFailure(TNxFailureCallback callback) {
  if (!callback) return Self();
  {
    std::lock_guard lock(mutex_);
    if (result_.IsPending() || delivering_) {
      on_failure_.push_back(std::move(callback));
      return Self();
    }
  }
  if (result_.IsRejected()) callback(result_.Error());
  return Self();
}

Ref<INxFuture> TNxFuture::Then_(TNxThenCallback callback) {
  auto next = TNxPromise::Create();
  OnSuccess([next, callback = std::move(callback)](const std::any& value) {
    Ref<INxFuture> inner;
    try {
      if (!callback) throw std::logic_error("Then_ without a continuation");
      inner = callback(value);
      if (!inner) throw std::logic_error("Then_ continuation returned no future");
    } catch (const std::exception& e) {
      next->Reject(e.what());
      return;
    }
    Forward(inner, next);
  });
  OnFailure([next](const std::string& text) { next->Reject(text); });
  return next;
}

Ref<INxFuture> TNxFuture::Then_(TNxThenPromiseCallback callback) {
  auto next = TNxPromise::Create();
  OnSuccess([next, callback = std::move(callback)](const std::any& value) {
    try {
      if (!callback) throw std::logic_error("Then_ without a continuation");
      callback(next, value);
    } catch (const std::exception& e) {
      next->Reject(e.what());
    }
  });
  OnFailure([next](const std::string& text) { next->Reject(text); });
  return next;
}

TNxFutureResult TNxFuture::Result() const {
  std::lock_guard lock(mutex_);
  return result_;
}

void TNxFuture::SetResult(TNxFutureResult result) {
  bool synchronised;
  {
    std::lock_guard lock(mutex_);
    if (!result_.IsPending() || result.IsPending()) return;
    result_ = std::move(result);
    delivering_ = true;
    synchronised = synchronised_;
  }
  if (synchronised) {
    platform::Synchronise([self = Ref<TNxFuture>(this)] { self->DeliverAttached(); });
  } else {
    DeliverAttached();
  }
}

void TNxFuture::DeliverAttached() {
  std::exception_ptr first_error;
  for (;;) {
    std::vector<TNxSuccessCallback> on_success;
    std::vector<TNxFailureCallback> on_failure;
    std::vector<TNxCompletedCallback> on_completed;
    {
      std::lock_guard lock(mutex_);
      if (on_success_.empty() && on_failure_.empty() && on_completed_.empty()) {
        delivering_ = false;
        break;
      }
      // Everything is taken out, the members that do not apply too, so that
      // nothing a callback holds outlives the delivery.
      on_success.swap(on_success_);
      on_failure.swap(on_failure_);
      on_completed.swap(on_completed_);
    }
    if (result_.IsResolved()) {
      for (auto& callback : on_success) {
        CallKeepingFirstError([&] { callback(result_.Value()); }, first_error);
      }
    } else {
      for (auto& callback : on_failure) {
        CallKeepingFirstError([&] { callback(result_.Error()); }, first_error);
      }
    }
    for (auto& callback : on_completed) {
      CallKeepingFirstError([&] { callback(result_); }, first_error);
    }
  }
  if (first_error) std::rethrow_exception(first_error);
}

Ref<TNxPromise> TNxPromise::Create() {
  return New<TNxPromise>();
}

void TNxPromise::Resolve(std::any value) {
  SetResult(TNxFutureResult::Resolved(std::move(value)));
}

void TNxPromise::Reject(const std::string& text) {
  SetResult(TNxFutureResult::Rejected(text));
}

}  // namespace vantor
