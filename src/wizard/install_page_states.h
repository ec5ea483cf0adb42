// The eight pages' states: their ids, Next rules, button set-up on entry and
// their answers to cancel and close requests.
#pragma once

#include "wizard/wizard_page_state.h"

namespace vantor {

class TXInstallWelcomeWizardPageState : public TXInstallWizardPageState {
 public:
  using TXInstallWizardPageState::TXInstallWizardPageState;
  void Initialize() override;
  void OnEnter(TSetupPageID from_page) override;
  // Closes the main window.
  bool ConfirmCancel(TSetupPageID& target) override;
  bool CanCloseDirectly() override { return true; }
};

class TXInstallDownloadWizardPageState : public TXInstallWizardPageState {
 public:
  using TXInstallWizardPageState::TXInstallWizardPageState;
  void Initialize() override;
  void OnEnter(TSetupPageID from_page) override;
  // Raises TXInstallActionDownload, which starts the download.
  void AfterEnter() override;
  // Typical: Finish; Advanced: the first choice page the script calls for.
  TSetupPageID NextPage() override;
  // Refused while no cancel is allowed; else asks Stop/Continue.
  bool ConfirmCancel(TSetupPageID& target) override;
};

// The choice pages' common rules: Back never leads into the download page,
// cancelling asks Resume/Exit Setup.
class TXInstallChoiceWizardPageState : public TXInstallWizardPageState {
 public:
  using TXInstallWizardPageState::TXInstallWizardPageState;
  void OnEnter(TSetupPageID from_page) override;
  bool ConfirmCancel(TSetupPageID& target) override;

 protected:
  // Remembers where Back leads and shows or hides Back by it.
  void EnterFrom(TSetupPageID from_page);
};

class TXInstallComponentsWizardPageState : public TXInstallChoiceWizardPageState {
 public:
  using TXInstallChoiceWizardPageState::TXInstallChoiceWizardPageState;
  void Initialize() override;
  TSetupPageID NextPage() override;
};

class TXInstallFolderWizardPageState : public TXInstallChoiceWizardPageState {
 public:
  using TXInstallChoiceWizardPageState::TXInstallChoiceWizardPageState;
  void Initialize() override;
  TSetupPageID NextPage() override;
};

class TXInstallIconsWizardPageState : public TXInstallChoiceWizardPageState {
 public:
  using TXInstallChoiceWizardPageState::TXInstallChoiceWizardPageState;
  void Initialize() override;
};

class TXInstallStartWizardPageState : public TXInstallChoiceWizardPageState {
 public:
  using TXInstallChoiceWizardPageState::TXInstallChoiceWizardPageState;
  void Initialize() override;
  void OnEnter(TSetupPageID from_page) override;
};

class TXInstallInstallingWizardPageState : public TXInstallWizardPageState {
 public:
  using TXInstallWizardPageState::TXInstallWizardPageState;
  void Initialize() override;
  void OnEnter(TSetupPageID from_page) override;
  // Raises TXInstallAction, which starts the run.
  void AfterEnter() override;
  // Never: the run cannot be interrupted. A run that fails moves on to the
  // Finish page, so the user is never left without a way out.
  bool ConfirmCancel(TSetupPageID& /*target*/) override { return false; }
};

class TXInstallFinishWizardPageState : public TXInstallWizardPageState {
 public:
  using TXInstallWizardPageState::TXInstallWizardPageState;
  void Initialize() override;
  // Sets FinishReached and LaunchOnExit, unless the run that led here failed:
  // then nothing is launched at the end.
  void OnEnter(TSetupPageID from_page) override;
  // Closes the main window.
  bool ConfirmCancel(TSetupPageID& target) override;
  bool CanCloseDirectly() override { return true; }
};

}  // namespace vantor
