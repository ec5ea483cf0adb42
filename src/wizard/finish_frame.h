// The Finish page: the server's subtitle under the title; its Cancel button
// closes the wizard.
#pragma once

#include "wizard/custom_frame.h"

namespace vantor {

class TXInstallFinishFrm : public TXCustomInstallFrame {
 public:
  explicit TXInstallFinishFrm(TXInstallWizardEngine* engine);
  void ApplyLanguage() override;
  void ProcessInitPageDataNotification(IXNotification& notification) override;
};

}  // namespace vantor
