#include "wizard/finish_frame.h"

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "wizard/wizard_engine.h"
#include "wizard/working_frame.h"

namespace vantor {

TXInstallFinishFrm::TXInstallFinishFrm(TXInstallWizardEngine* engine)
    : TXCustomInstallFrame(engine) {
  SetSize(kDefaultWidth, TXInstallWorkingFrm::kFrameHeight);
  AddLogoAndTitle();
  Model().Add({.Name = "FinishTitle",
               .Kind = TXControlKind::Label,
               .Left = 360,
               .Top = 165,
               .Width = 240,
               .Height = 48});
  AddSubTitle();
}

void TXInstallFinishFrm::ApplyLanguage() {
  Control("FinishTitle").Caption = CurrentLg().GetText(kTextFinishTitle);
  // The product title follows the language (a downloaded language names it).
  if (Engine() != nullptr) Control("MainTitle").Caption = Engine()->MainTitle;
  Changed();
}

void TXInstallFinishFrm::ProcessInitPageDataNotification(IXNotification&) {
  TXInstallWizardEngine* engine = Engine();
  if (engine == nullptr) return;
  bool failed = !failure_.empty();
  Control("FinishTitle").Visible = !failed;
  Control("MainSubTitle").Caption = failed ? failure_ : engine->Subtitle;
  if (!failed) engine->LaunchOnExit = true;
  Changed();
}

}  // namespace vantor
