#include "wizard/installing_frame.h"

#include <any>
#include <exception>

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
  std::string text = CurrentLg().GetText(kTextInstalling) + "...";
  TXControlModel& bar = Control("MainProgressBar");
  bar.Marquee = false;
  bar.Position = 0;
  TNxProgress* root = Progress().Start(text);
  root->SetPosition(0);
  root->StartChild(text, 2);
  root->StartChild(text, 98);
  SetSubTitle("");

  TXInstall* script = engine->Install.get();
  RunProc run = Run ? Run : [](TXInstall& s, const std::function<void(int32_t)>& progress) {
    return RunInstallationOutcome(
        s, [&progress](TXUISection, int32_t percent, const std::string&) { progress(percent); });
  };
  // Progress and the result take the same road to the ui thread, the
  // guardian's queue, in the order the worker sends them, so the result never
  // overtakes the last report; the queue also skips a frame that is gone. The
  // callbacks are attached before the run starts, so they run on the worker.
  Ref<TNxGuardian> guardian = Guardian();
  Ref<TNxPromise> outcome = TNxPromise::Create();
  outcome
      ->OnSuccess([this, guardian](const std::any& value) {
        const RunOutcome* ended = std::any_cast<RunOutcome>(&value);
        if (ended != nullptr && *ended == RunOutcome::kCancelled) {
          guardian->Queue([this] { EndStoppedInstall(); });
          return;
        }
        guardian->Queue(
            [this] { FinishInstall(true, CurrentLg().GetText(kTextInstallSucceeded)); });
      })
      ->OnFailure([this, guardian](const std::string& failure) {
        guardian->Queue([this, failure] { FinishInstall(false, "FAILED " + failure); });
      });
  Async([this, guardian, script, run, outcome](const Ref<INxPromise>& promise) {
    try {
      const RunOutcome ended = run(*script, [this, guardian](int32_t percent) {
        guardian->Queue([this, percent] { SetRunPercent(percent); });
      });
      outcome->Resolve(std::any(ended));
    } catch (const std::exception& e) {
      outcome->Reject(e.what());
    } catch (...) {
      outcome->Reject("Unknown exception");
    }
    promise->Resolve(std::any());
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

void TXInstallInstallingFrm::EndStoppedInstall() {
  Progress().Stop();
  TXInstallWizardEngine* engine = Engine();
  if (engine == nullptr) return;
  engine->CancelAllowed = true;
  if (engine->Terminate) engine->Terminate(1);
}

}  // namespace vantor
