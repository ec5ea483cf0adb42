#include "wizard/welcome_frame.h"

#include "core/aspects.h"
#include "wizard/wizard_engine.h"
#include "wizard/working_frame.h"

namespace vantor {

TXInstallWelcomeFrm::TXInstallWelcomeFrm(TXInstallWizardEngine* engine)
    : TXCustomInstallFrame(engine) {
  SetSize(kDefaultWidth, TXInstallWorkingFrm::kFrameHeight);
  Model().Add({.Name = "LogoImage",
               .Kind = TXControlKind::Image,
               .Left = 24,
               .Top = 165,
               .Width = 48,
               .Height = 48,
               .Caption = LogoImageName(DisplayDpi)});
  TXControlModel& title = Model().Add({.Name = "MainTitle",
                                       .Kind = TXControlKind::Label,
                                       .Left = 86,
                                       .Top = 165,
                                       .Width = 220,
                                       .Height = 48});
  if (engine != nullptr) {
    title.Caption = engine->MainTitle;
    title.FontSize = engine->TitleFontSize;
    title.FontColor = engine->TitleFontColor;
  }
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
