// Futures and promises: the outcome of a background task, delivered to callbacks.
//
//   Async([](const Ref<INxPromise>& p) { p->Resolve(std::string("done")); })
//       ->Synchronized()
//       ->OnSuccess([](const std::any& v) { ... })   // on the ui thread
//       ->OnFailure([](const std::string& text) { ... });
//
// A future is shared by the task thread that settles it and the ui thread that
// attaches to it: it is reference counted with atomic counts and handed around
// as Ref<INxFuture> / Ref<INxPromise>; the last reference frees it.
#pragma once

#include <any>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "async/future_result.h"
#include "core/managed_object.h"

namespace vantor {

class INxFuture;
class INxPromise;

using TNxCompletedCallback = std::function<void(const TNxFutureResult&)>;
using TNxSuccessCallback = std::function<void(const std::any&)>;
using TNxFailureCallback = std::function<void(const std::string&)>;
// A task body that settles the promise it is given.
using TNxAsyncPromiseCallback = std::function<void(const Ref<INxPromise>&)>;
// A task body that returns a future whose outcome becomes the task's.
using TNxAsyncCallback = std::function<Ref<INxFuture>()>;
// A continuation that settles the new promise itself.
using TNxThenPromiseCallback = std::function<void(const Ref<INxPromise>&, const std::any&)>;
// A continuation that returns a future whose outcome becomes the new future's.
using TNxThenCallback = std::function<Ref<INxFuture>(const std::any&)>;

// Every operation returns the same future, so calls chain.
class INxFuture : public IXInterface {
 public:
  // Delivers the callbacks on the ui thread from now on.
  virtual Ref<INxFuture> Synchronized() = 0;
  // Stored while pending; called at once, on the attaching thread, once settled.
  virtual Ref<INxFuture> OnCompleted(TNxCompletedCallback callback) = 0;
  // Called only when the future resolves.
  virtual Ref<INxFuture> OnSuccess(TNxSuccessCallback callback) = 0;
  // Called only when the future is rejected.
  virtual Ref<INxFuture> OnFailure(TNxFailureCallback callback) = 0;
  // A new future that follows this one: rejected with this one's text, or settled
  // by the continuation (which an exception from it rejects with its message).
  virtual Ref<INxFuture> Then_(TNxThenCallback callback) = 0;
  virtual Ref<INxFuture> Then_(TNxThenPromiseCallback callback) = 0;
  // A snapshot of the present state.
  virtual TNxFutureResult Result() const = 0;
};

class INxPromise : public INxFuture {
 public:
  // Only the first settlement counts; later ones are ignored.
  virtual void Resolve(std::any value) = 0;
  virtual void Reject(const std::string& text) = 0;
};

// The future's side of the object; the settling operations come with TNxPromise.
// It implements INxPromise (whose future part is INxFuture) so that one object
// carries a single interface table: a promise and its future are the same object.
class TNxFuture : public TXImplements<TXManagedObject, INxPromise> {
 public:
  Ref<INxFuture> Synchronized() override;
  Ref<INxFuture> OnCompleted(TNxCompletedCallback callback) override;
  Ref<INxFuture> OnSuccess(TNxSuccessCallback callback) override;
  Ref<INxFuture> OnFailure(TNxFailureCallback callback) override;
  Ref<INxFuture> Then_(TNxThenCallback callback) override;
  Ref<INxFuture> Then_(TNxThenPromiseCallback callback) override;
  TNxFutureResult Result() const override;

 protected:
  TNxFuture() : TXImplements(TXLifetime::AtomicCounted) {}

  // Stores the result and delivers what is attached: the success or failure
  // callbacks, then the completed ones, each once. Through platform::Synchronise
  // when the future is synchronised, so the settling thread waits for them. An
  // exception from a callback does not stop the others; the first one is raised
  // again here once all have run.
  void SetResult(TNxFutureResult result);

 private:
  Ref<INxFuture> Self();
  void DeliverAttached();

  mutable std::mutex mutex_;
  TNxFutureResult result_;
  bool synchronised_ = false;
  // Set from settling until everything attached so far has been delivered. A
  // callback attached meanwhile joins the delivery instead of running at once,
  // so the order success/failure-then-completed holds and nothing is lost.
  bool delivering_ = false;
  std::vector<TNxSuccessCallback> on_success_;
  std::vector<TNxFailureCallback> on_failure_;
  std::vector<TNxCompletedCallback> on_completed_;
};

class TNxPromise final : public TNxFuture {
 public:
  // A new pending promise; its only reference is the one returned.
  static Ref<TNxPromise> Create();

  void Resolve(std::any value) override;
  void Reject(const std::string& text) override;
};

}  // namespace vantor
