#include "wizard/welcome_frame.h"

#include "core/aspects.h"
#include "wizard/wizard_engine.h"
#include "wizard/working_frame.h"

namespace vantor {

TXInstallWelcomeFrm::TXInstallWelcomeFrm(TXInstallWizardEngine* engine)
    : TXCustomInstallFrame(engine) {
  SetSize(kDefaultWidth, TXInstallWorkingFrm::kFrameHeight);
  AddLogoAndTitle();
}

void TXInstallWelcomeFrm::ApplyLanguage() {
  if (Engine() != nullptr) Control("MainTitle").Caption = Engine()->MainTitle;
  Changed();
}

void TXInstallWelcomeFrm::ProcessInitPageDataNotification(IXNotification&) {
  TXInstallWizardEngine* engine = Engine();
  if (engine == nullptr) return;
  engine->ResetInstall();
  if (!engine->IsRestarted()) return;
  // Once: the next Welcome page waits for the user again.
  engine->Switches = TNxParams();
  // Posted, not delivered now: the page change in progress must end first.
  if (engine->WizardHost != nullptr)
    engine->WizardHost->NotifyPosted(*MakeNotification<TXActionNextAspect>());
}

}  // namespace vantor
