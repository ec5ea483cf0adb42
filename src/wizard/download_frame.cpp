#include "wizard/download_frame.h"

#include "core/aspects.h"
#include "core/notification.h"
#include "wizard/install_aspects.h"
#include "wizard/view_gear.h"
#include "wizard/wizard_engine.h"

namespace vantor {

TXInstallDownloadFrm::TXInstallDownloadFrm(TXInstallWizardEngine* engine)
    : TXInstallWorkingFrm(engine) {
  Control("MainProgressBar").Visible = false;
  if (engine == nullptr) return;
  host_ = std::make_shared<TXEngineDownloadHost>(*engine);
  host_->OnRaise = [this](TXCustomAspect& aspect) { Raise(aspect); };
  host_->OnCancelButtonChanged = [this](const std::string& caption, bool visible, bool enabled) {
    Notify(*MakeNotification<TXWizardCancelButtonChangedAspect>(caption, visible, enabled));
  };
  steps_ = std::make_unique<TXDownloadSteps>(std::shared_ptr<IXDownloadHost>(host_));
  steps_->SetOnViewChanged([this](const TXDownloadView& view) { Show(view); });
}

TXInstallDownloadFrm::~TXInstallDownloadFrm() {
  steps_.reset();
  // A background step may still hold the host: it must not call back here.
  if (host_) {
    host_->OnRaise = nullptr;
    host_->OnCancelButtonChanged = nullptr;
  }
}

void TXInstallDownloadFrm::ProcessInitPageDataNotification(IXNotification& notification) {
  if (steps_) steps_->ProcessInitPageDataNotification(&notification.Aspect());
}

void TXInstallDownloadFrm::Show(const TXDownloadView& view) {
  TXControlModel& bar = Control("MainProgressBar");
  bar.Visible = view.ProgressVisible;
  bar.Marquee = view.ProgressMarquee;
  bar.Position = view.ProgressPosition;
  Control("WorkingTitle").Caption = view.WorkingTitle;
  SetSubTitle(view.MainSubTitle);  // announces the change
}

void TXInstallDownloadFrm::Raise(TXCustomAspect& aspect) {
  // A fresh notification of the same class: the wizard keeps none of ours.
  if (aspect.As<TXInstallCompletedAspect>()) {
    Notify(*MakeNotification<TXInstallCompletedAspect>());
  } else if (aspect.As<TXDownloadCompletedAspect>()) {
    Notify(*MakeNotification<TXDownloadCompletedAspect>());
  } else if (aspect.As<TXInstallRetryAspect>()) {
    Notify(*MakeNotification<TXInstallRetryAspect>());
  }
}

std::unique_ptr<TXCustomInstallFrame> CreateDownloadFrame(TXInstallWizardEngine& engine) {
  return TXCustomFrame::Create<TXInstallDownloadFrm>(&engine);
}

}  // namespace vantor
