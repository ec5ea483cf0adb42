// The Finish page: the server's subtitle under the title; its Cancel button
// closes the wizard.
#pragma once

#include <string>

#include "wizard/custom_frame.h"

namespace vantor {

class TXInstallFinishFrm : public TXCustomInstallFrame {
 public:
  explicit TXInstallFinishFrm(TXInstallWizardEngine* engine);
  void ApplyLanguage() override;
  // The server's subtitle, and the program launches when the wizard closes;
  // after a failed run the failure instead, and nothing launches.
  void ProcessInitPageDataNotification(IXNotification& notification) override;

  // The failure of the run that led here; empty after a successful one. Set by
  // the page state before the frame fills.
  void SetFailure(const std::string& text) { failure_ = text; }

 private:
  std::string failure_;
};

}  // namespace vantor
