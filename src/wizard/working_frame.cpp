#include "wizard/working_frame.h"

#include "wizard/wizard_engine.h"

namespace vantor {

TXInstallWorkingFrm::TXInstallWorkingFrm(TXInstallWizardEngine* engine)
    : TXCustomInstallFrame(engine), guardian_(TNxGuardian::Create()) {
  SetSize(kDefaultWidth, kFrameHeight);
  AddLogoAndTitle();
  AddSubTitle();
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
