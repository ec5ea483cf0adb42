#include "wizard/wizard_page_state.h"

#include "core/aspects.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "wizard/custom_frame.h"
#include "wizard/wizard_engine.h"

namespace vantor {

TXWizardPageState::TXWizardPageState(IXEngine* engine, TXCustomFrame& frame) : frame_(frame) {
  SetEngine(engine);
  frame_.Hide();
  frame_.Observable().SubscribeAll(TXNotifyHandler(this, &TXWizardPageState::ForwardHandler));
  // The frame is filled and read through the operations it has; a plain frame
  // only has the data ones, an install frame the page data ones as well.
  Subscribe<TXDialogInitDataAspect>(&frame_, &TXCustomFrame::ProcessInitDataNotification);
  if (auto* install_frame = dynamic_cast<TXCustomInstallFrame*>(&frame_))
    Subscribe<TXDialogInitPageDataAspect>(install_frame,
                                          &TXCustomInstallFrame::ProcessInitPageDataNotification);
  Subscribe<TXDialogUpdateDataAspect>(&frame_, &TXCustomFrame::ProcessUpdateDataNotification);
  if (auto* install_frame = dynamic_cast<TXCustomInstallFrame*>(&frame_))
    Subscribe<TXDialogUpdatePageDataAspect>(
        install_frame, &TXCustomInstallFrame::ProcessUpdatePageDataNotification);
}

TXWizardPageState::~TXWizardPageState() = default;

void TXWizardPageState::SetHeader(const std::string& title, const std::string& subtitle,
                                  bool flag) {
  Notify(*MakeNotification<TXWizardHeaderChangedAspect>(title, subtitle, flag));
}

void TXWizardPageState::SetControl(const std::string& name, const std::string& caption,
                                   bool enabled, bool visible) {
  Notify(*MakeNotification<TXWizardControlChangedAspect>(name, caption, visible, enabled));
}

void TXWizardPageState::HideBack() {
  Notify(*MakeNotification<TXWizardPreviousButtonChangedAspect>(std::string(), false, false));
}

void TXWizardPageState::ShowBack() {
  Notify(*MakeNotification<TXWizardPreviousButtonChangedAspect>(
      "< " + CurrentLg().GetText(kTextBack), true, true));
}

void TXWizardPageState::HideNext() {
  Notify(*MakeNotification<TXWizardNextButtonChangedAspect>(std::string(), false, false));
}

void TXWizardPageState::ShowNext() {
  Notify(*MakeNotification<TXWizardNextButtonChangedAspect>(CurrentLg().GetText(kTextNext) + " >",
                                                            true, true));
}

void TXWizardPageState::SetNext(const std::string& caption, bool enabled) {
  Notify(*MakeNotification<TXWizardNextButtonChangedAspect>(caption, true, enabled));
}

void TXWizardPageState::HideCancel() {
  Notify(*MakeNotification<TXWizardCancelButtonChangedAspect>(std::string(), false, false));
}

void TXWizardPageState::SetCancel(const std::string& caption) {
  Notify(*MakeNotification<TXWizardCancelButtonChangedAspect>(caption, true, true));
}

TXInstallWizardPageState::TXInstallWizardPageState(TXInstallWizardEngine& engine,
                                                   TXCustomInstallFrame& frame)
    : TXWizardPageState(&engine, frame), engine_(engine) {}

TXCustomInstallFrame& TXInstallWizardPageState::InstallFrame() const {
  return static_cast<TXCustomInstallFrame&>(Frame());
}

}  // namespace vantor
