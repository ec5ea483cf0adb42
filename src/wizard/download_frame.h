// The download page's frame: the Working frame showing a TXDownloadSteps run
// over the wizard engine. The run starts when the page state raises the
// download action; its outcome goes to the wizard as the frame's
// notifications (download or installation completed, retry) and the Cancel
// button is hidden while the installation runs.
#pragma once

#include <memory>

#include "wizard/download_steps.h"
#include "wizard/engine_download_host.h"
#include "wizard/working_frame.h"

namespace vantor {

class TXInstallDownloadFrm : public TXInstallWorkingFrm {
 public:
  explicit TXInstallDownloadFrm(TXInstallWizardEngine* engine);
  // The steps go first: their guardian keeps late results off this frame.
  ~TXInstallDownloadFrm() override;

  void ProcessInitPageDataNotification(IXNotification& notification) override;

  TXDownloadSteps& Steps() { return *steps_; }

 private:
  void Show(const TXDownloadView& view);
  void Raise(TXCustomAspect& aspect);

  std::shared_ptr<TXEngineDownloadHost> host_;
  std::unique_ptr<TXDownloadSteps> steps_;
};

}  // namespace vantor
