// The Welcome page: the product title and logo over the background picture.
// Entering it starts a new installation attempt.
#pragma once

#include "wizard/custom_frame.h"

namespace vantor {

class TXInstallWelcomeFrm : public TXCustomInstallFrame {
 public:
  explicit TXInstallWelcomeFrm(TXInstallWizardEngine* engine);
  void ApplyLanguage() override;
  // Resets the engine; a restarted installer then moves on by itself, once.
  void ProcessInitPageDataNotification(IXNotification& notification) override;
};

}  // namespace vantor
