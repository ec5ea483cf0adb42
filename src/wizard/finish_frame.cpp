#include "wizard/finish_frame.h"

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "wizard/wizard_engine.h"
#include "wizard/working_frame.h"

namespace vantor {

TXInstallFinishFrm::TXInstallFinishFrm(TXInstallWizardEngine* engine)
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
  Model().Add({.Name = "FinishTitle",
               .Kind = TXControlKind::Label,
               .Left = 360,
               .Top = 165,
               .Width = 240,
               .Height = 48});
  Model().Add({.Name = "MainSubTitle",
               .Kind = TXControlKind::Label,
               .Left = 86,
               .Top = 220,
               .Width = 208,
               .Height = 113});
  if (engine != nullptr) {
    title.Caption = engine->MainTitle;
    title.FontSize = engine->TitleFontSize;
    title.FontColor = engine->TitleFontColor;
  }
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
