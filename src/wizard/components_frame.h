// The Components page: one group per application of the script, each with its
// components, all checked; required entries cannot be cleared.
#pragma once

#include "wizard/choice_frame.h"

namespace vantor {

class TXInstallComponentsFrm : public TXInstallChoiceFrm {
 public:
  explicit TXInstallComponentsFrm(TXInstallWizardEngine* engine);
  void ApplyLanguage() override;
  void ProcessInitPageDataNotification(IXNotification& notification) override;
  // ChosenNames and SelectedComponents from the checked groups and items.
  void ProcessUpdatePageDataNotification(IXNotification& notification) override;

 protected:
  void ControlChanged(TXControlModel& control, int32_t item) override;
  void InstallReset() override;
};

// The group check list's click rule: toggles entry `item`, and a required
// entry stays checked. Out-of-range items are ignored.
void ClickGroupCheckListItem(TXControlModel& list, int32_t item);

}  // namespace vantor
