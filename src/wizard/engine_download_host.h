// The download page's host over the wizard engine: the engine's values and
// operations as they are, and the three ways out of the page (notifications,
// the Cancel button, ending the process) as hooks the owner sets: the page's
// frame sends them into the wizard, the silent front end turns them into an
// exit code.
#pragma once

#include <functional>
#include <string>

#include "wizard/download_host.h"
#include "wizard/wizard_engine.h"

namespace vantor {

class TXEngineDownloadHost : public IXDownloadHost {
 public:
  explicit TXEngineDownloadHost(TXInstallWizardEngine& engine) : engine_(engine) {}

  std::function<void(TXCustomAspect&)> OnRaise;
  std::function<void(const std::string&, bool, bool)> OnCancelButtonChanged;

  bool TypicalMode() const override { return engine_.TypicalMode; }
  std::string SetupUrl() const override { return engine_.SetupUrl; }
  std::string AppName() const override { return engine_.AppName; }
  std::string SetupVersion() const override { return engine_.SetupVersion; }
  void SetCancelAllowed(bool allowed) override { engine_.CancelAllowed = allowed; }
  void SetDocumentValues(const std::string& title, const std::string& subtitle,
                         const std::string& link) override;
  bool IsInstalledVersionCurrent(TStream* search, const std::string& version) override {
    return engine_.IsInstalledVersionCurrent(search, version);
  }
  bool LoadSetup(TStream& stream) override { return engine_.LoadSetup(stream); }
  bool MergeData(TStream& stream) override { return engine_.MergeData(stream); }
  // Raises when no script is loaded.
  RunOutcome RunInstall(const InstallProgressProc& progress) override;
  void ReplaceAndRestart(TStream& program) override { engine_.ReplaceAndRestart(program); }
  void Raise(TXCustomAspect& aspect) override {
    if (OnRaise) OnRaise(aspect);
  }
  void CancelButtonChanged(const std::string& caption, bool visible, bool enabled) override {
    if (OnCancelButtonChanged) OnCancelButtonChanged(caption, visible, enabled);
  }
  // Through the engine's Terminate, as every other way the program ends.
  void EndProcess(int exit_code) override { engine_.Terminate(exit_code); }

  TXInstallWizardEngine& Engine() const { return engine_; }

 private:
  TXInstallWizardEngine& engine_;
};

}  // namespace vantor
