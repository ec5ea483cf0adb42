// The Installing page: runs the installation of the engine's script on a
// worker thread; the run's 0..100 % fill the bar from 2 % to the end.
#pragma once

#include <functional>
#include <string>

#include "setup/installation_run.h"
#include "wizard/working_frame.h"

namespace vantor {

class TXInstall;

class TXInstallInstallingFrm : public TXInstallWorkingFrm {
 public:
  // The run: the script and a progress callback in percent (any thread);
  // an exception fails it.
  using RunProc = std::function<RunOutcome(TXInstall&, const std::function<void(int32_t)>&)>;

  explicit TXInstallInstallingFrm(TXInstallWizardEngine* engine);

  // Starts the run when the aspect is TXInstallAction; nothing otherwise.
  void ProcessInitPageDataNotification(IXNotification& notification) override;
  void DoInstall();
  // Queues the bar's move to the main thread without waiting.
  void OnInstallProgress(int32_t percent);
  // Shows the result; then the wizard moves on to the Finish page, after a
  // failed run as well (with nothing to launch there).
  void FinishInstall(bool success, const std::string& text);
  // The user stopped the run at the running-application question, before it
  // wrote anything: Setup ends as an unfinished attempt. The Finish page
  // would call the product installed and start it.
  void EndStoppedInstall();

  // Replaces the installation run (tests). Empty: RunInstallationOutcome.
  RunProc Run;

  // The last run ended by an exception (cleared by an engine reset).
  bool Failed() const { return failed_; }
  const std::string& ResultText() const { return result_text_; }

 protected:
  void InstallReset() override;

 private:
  // The run's share of the bar (the node after the first 2 %).
  void SetRunPercent(int32_t percent);

  bool failed_ = false;
  std::string result_text_;
};

}  // namespace vantor
