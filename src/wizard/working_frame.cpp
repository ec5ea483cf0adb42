#include "wizard/working_frame.h"

#include "wizard/wizard_engine.h"

namespace vantor {

TXInstallWorkingFrm::TXInstallWorkingFrm(TXInstallWizardEngine* engine)
    : TXCustomInstallFrame(engine), guardian_(TNxGuardian::Create()) {
  SetSize(kDefaultWidth, kFrameHeight);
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
  Model().Add({.Name = "MainSubTitle",
               .Kind = TXControlKind::Label,
               .Left = 86,
               .Top = 220,
               .Width = 208,
               .Height = 113});
  Model().Add({.Name = "MainProgressBar",
               .Kind = TXControlKind::ProgressBar,
               .Left = 340,
               .Top = 178,
               .Width = 240,
               .Height = 21});
  Model().Add({.Name = "WorkingTitle",
               .Kind = TXControlKind::Label,
               .Left = 340,
               .Top = 220,
               .Width = 246,
               .Height = 80});
  if (engine != nullptr) {
    title.Caption = engine->MainTitle;
    title.FontSize = engine->TitleFontSize;
    title.FontColor = engine->TitleFontColor;
  }
  progress_.SetOnText([this](TNxProgressManager&, const std::string& text) {
    Control("WorkingTitle").Caption = text;
    Changed();
  });
  progress_.SetOnStyle([this](TNxProgressManager&, bool indeterminate) {
    Control("MainProgressBar").Marquee = indeterminate;
    Changed();
  });
  progress_.SetOnPosition([this](TNxProgressManager&, int32_t position) {
    Control("MainProgressBar").Position = position;
    Changed();
  });
}

TXInstallWorkingFrm::~TXInstallWorkingFrm() {
  guardian_->Dismiss();
}

void TXInstallWorkingFrm::ApplyLanguage() {
  if (Engine() != nullptr) Control("MainTitle").Caption = Engine()->MainTitle;
  Changed();
}

void TXInstallWorkingFrm::SetSubTitle(const std::string& text) {
  Control("MainSubTitle").Caption = text;
  Changed();
}

}  // namespace vantor
