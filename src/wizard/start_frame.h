// The Start page: a summary of the choices before installing.
#pragma once

#include "wizard/choice_frame.h"

namespace vantor {

class TXInstallStartFrm : public TXInstallChoiceFrm {
 public:
  explicit TXInstallStartFrm(TXInstallWizardEngine* engine);
  void ApplyLanguage() override;
  // Rebuilds the summary on every entry.
  void ProcessInitPageDataNotification(IXNotification& notification) override;
};

}  // namespace vantor
