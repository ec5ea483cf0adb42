#include "async/worker.h"

#include <utility>

#include "async/task_aspects.h"
#include "core/aspects.h"
#include "core/notification.h"

namespace vantor {

TXCustomWorker::TXCustomWorker(std::string name) : name_(std::move(name)) {}

// The progress goes first, and with it the subscription that points here.
TXCustomWorker::~TXCustomWorker() {
  progress_.reset();
}

bool TXCustomWorker::Succeeded() const {
  return terminated_ && error_.Code == kErrSuccess;
}

IXProgress& TXCustomWorker::Progress() {
  if (progress_) return *progress_;
  return TXEmptyProgress::Instance();
}

void TXCustomWorker::Reset() {
  terminated_ = false;
  error_ = TXErrorData();
}

void TXCustomWorker::Terminate(const TXErrorData& error) {
  terminated_ = true;
  error_ = error;
  DoTerminated();
}

void TXCustomWorker::Fail(const TXErrorData& error) {
  if (!terminated_) Terminate(error);
  auto aspect = std::make_unique<TXOperationTerminatedAspect>();
  aspect->Message = name_;
  aspect->ErrorData = error;
  Ref<IXNotification> notification =
      New<TXNotification<TXOperationTerminatedAspect>>(std::move(aspect), std::string(), this);
  Notify(*notification);
  NotifyTaskTerminated();
}

void TXCustomWorker::Succeed() {
  // Overwriting a stored failure would report a failed operation as a success.
  if (!terminated_) {
    TXErrorData success;
    success.Code = kErrSuccess;
    Terminate(success);
  }
  NotifyTaskTerminated();
}

void TXCustomWorker::NotifyTaskTerminated() {
  Ref<IXNotification> notification =
      MakeNamedNotification<TXTaskTerminatedAspect>(std::string(), this);
  Notify(*notification);
}

void TXCustomWorker::SetProgress(std::unique_ptr<TXProgress> progress) {
  progress_ = std::move(progress);
  if (progress_) progress_->SubscribeAll(TXNotifyHandler(this, &TXCustomWorker::RelayProgress));
}

void TXCustomWorker::RelayProgress(IXNotification& notification) {
  Notify(notification);
}

}  // namespace vantor
