// The framework's operation worker: the name, outcome and progress of one
// background operation, told to its observers when it ends.
//
//   TXCustomWorker worker("read");
//   worker.Subscribe<TXTaskTerminatedAspect>(this, &Owner::OnDone);
//   ... worker.Progress().StartChild(80) ...
//   ok ? worker.Succeed() : worker.Fail(GetErrorData());
#pragma once

#include <memory>
#include <string>

#include "async/observable_progress.h"
#include "async/progress_interface.h"
#include "core/error_store.h"
#include "core/observable.h"

namespace vantor {

class IXWorker : public IXInterface {
 public:
  virtual const std::string& Name() const = 0;
  // Code 1 after success.
  virtual const TXErrorData& Error() const = 0;
  virtual bool Terminated() const = 0;
  // Terminated with code 1.
  virtual bool Succeeded() const = 0;
  virtual IXProgress& Progress() = 0;

  // Clears the terminated flag and the error.
  virtual void Reset() = 0;
  virtual void Fail(const TXErrorData& error) = 0;
  virtual void Succeed() = 0;
};

class TXCustomWorker : public TXImplements<TXObservable, IXWorker> {
 public:
  explicit TXCustomWorker(std::string name = {});
  ~TXCustomWorker() override;

  const std::string& Name() const override { return name_; }
  const TXErrorData& Error() const override { return error_; }
  bool Terminated() const override { return terminated_; }
  bool Succeeded() const override;
  // The progress given with SetProgress, else the process-wide empty one.
  IXProgress& Progress() override;

  void Reset() override;
  // The first termination stores the error and runs the hook; every call tells
  // the observers: a TXOperationTerminatedAspect with the name and this error,
  // then a TXTaskTerminatedAspect.
  void Fail(const TXErrorData& error) override;
  // Stores success (code 1), runs the hook and tells the observers with a
  // TXTaskTerminatedAspect. A worker that already failed keeps its failure.
  void Succeed() override;

  // Gives the worker an observable progress of its own (nullptr: back to the
  // empty one). Whatever the progress tells its observers, the worker tells its
  // own.
  void SetProgress(std::unique_ptr<TXProgress> progress);

 protected:
  // Runs once per termination, before the observers hear of it.
  virtual void DoTerminated() {}

 private:
  void Terminate(const TXErrorData& error);
  void NotifyTaskTerminated();
  void RelayProgress(IXNotification& notification);

  std::string name_;
  TXErrorData error_;
  bool terminated_ = false;
  std::unique_ptr<TXProgress> progress_;
};

}  // namespace vantor
