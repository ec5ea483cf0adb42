#include "wizard/installing_frame.h"

#include <any>

#include "async/async.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "setup/installation_run.h"
#include "wizard/install_aspects.h"
#include "wizard/wizard_engine.h"

namespace vantor {

TXInstallInstallingFrm::TXInstallInstallingFrm(TXInstallWizardEngine* engine)
    : TXInstallWorkingFrm(engine) {}

void TXInstallInstallingFrm::InstallReset() {
  failed_ = false;
  result_text_.clear();
}

void TXInstallInstallingFrm::ProcessInitPageDataNotification(IXNotification& notification) {
  if (notification.Aspect().As<TXInstallAction>() != nullptr) DoInstall();
}

void TXInstallInstallingFrm::DoInstall() {
  TXInstallWizardEngine* engine = Engine();
  if (engine == nullptr) return;
  engine->CancelAllowed = false;
  failed_ = false;
  result_text_.clear();
  SetSubTitle("");
  std::string text = CurrentLg().GetText(kTextInstalling) + "...";
  TXControlModel& bar = Control("MainProgressBar");
  bar.Marquee = false;
  bar.Position = 0;
  TNxProgress* root = Progress().Start(text);
  root->SetPosition(0);
  root->StartChild(text, 2);
  root->StartChild(text, 98);

  TXInstall* script = engine->Install.get();
  RunProc run = Run ? Run : [](TXInstall& s, const std::function<void(int32_t)>& progress) {
    RunInstallation(
        s, [&progress](TXUISection, int32_t percent, const std::string&) { progress(percent); });
  };
  Ref<TNxGuardian> guardian = Guardian();
  Async([this, guardian, script, run](const Ref<INxPromise>& promise) {
    // Reports go through the guardian's queue, which skips a frame that is gone.
    run(*script, [this, guardian](int32_t percent) {
      guardian->Queue([this, percent] { SetRunPercent(percent); });
    });
    promise->Resolve(std::any());
  })
      ->Synchronized()
      ->OnSuccess([this, guardian](const std::any&) {
        if (guardian->IsAlive()) FinishInstall(true, CurrentLg().GetText(kTextInstallSucceeded));
      })
      ->OnFailure([this, guardian](const std::string& failure) {
        if (guardian->IsAlive()) FinishInstall(false, "FAILED " + failure);
      });
}

void TXInstallInstallingFrm::OnInstallProgress(int32_t percent) {
  Ref<TNxGuardian> guardian = Guardian();
  guardian->Queue([this, percent] { SetRunPercent(percent); });
}

void TXInstallInstallingFrm::SetRunPercent(int32_t percent) {
  if (TNxProgress* node = Progress().Current()) node->SetPercent(percent);
}

void TXInstallInstallingFrm::FinishInstall(bool success, const std::string& text) {
  Progress().Stop();
  failed_ = !success;
  result_text_ = text;
  SetSubTitle(text);
  TXInstallWizardEngine* engine = Engine();
  if (engine == nullptr) return;
  // No run is in progress any more.
  engine->CancelAllowed = true;
  if (engine->ViewGear != nullptr)
    engine->ViewGear->NotifyPosted(*MakeNotification<TXInstallCompletedAspect>());
}

}  // namespace vantor
