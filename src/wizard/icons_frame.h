// The Icons page: the program group's name, the existing Start-menu folders
// to pick from, and the desktop shortcut choice.
#pragma once

#include "wizard/choice_frame.h"

namespace vantor {

class TXInstallIconsFrm : public TXInstallChoiceFrm {
 public:
  explicit TXInstallIconsFrm(TXInstallWizardEngine* engine);
  void ApplyLanguage() override;
  void ProcessInitPageDataNotification(IXNotification& notification) override;
  // GroupName and CreateDesktopShortcut from the page.
  void ProcessUpdatePageDataNotification(IXNotification& notification) override;
  void ExistingFoldersListClick();

 protected:
  void ControlChanged(TXControlModel& control, int32_t item) override;
};

}  // namespace vantor
