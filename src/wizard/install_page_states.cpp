#include "wizard/install_page_states.h"

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/ui_thread.h"
#include "setup/message_dialog.h"
#include "wizard/finish_frame.h"
#include "wizard/install_aspects.h"
#include "wizard/installing_frame.h"
#include "wizard/main_frame.h"
#include "wizard/wizard_dock.h"
#include "wizard/wizard_engine.h"
#include "wizard/wizard_page_gear.h"

namespace vantor {

namespace {

std::string Text(uint32_t key) {
  return CurrentLg().GetText(key);
}

// The mode box (with the locale box) and the background picture.
void ShowMode(TXWizardPageState& state, bool visible) {
  state.SetControl("mode", "", true, visible);
}
void ShowBackground(TXWizardPageState& state, bool visible, bool enabled = true) {
  state.SetControl("background", "", enabled, visible);
}

// The user chose to leave from a confirmation: the process ends as an
// aborted attempt, without any end action.
void TerminateApplication(TXInstallWizardEngine& engine) {
  if (engine.Terminate)
    engine.Terminate(1);
  else
    platform::Quit(1);
}

void CloseMainWindow(TXWizardPageState& state) {
  if (state.Gear() != nullptr && state.Gear()->Dock() != nullptr) state.Gear()->Dock()->CloseHost();
}

}  // namespace

// --- Welcome ------------------------------------------------------------------

void TXInstallWelcomeWizardPageState::Initialize() {
  PageID = spWelcome;
  NextPageID = spDownload;
}

void TXInstallWelcomeWizardPageState::OnEnter(TSetupPageID) {
  ShowMode(*this, true);
  ShowBackground(*this, true);
  SetHeader(kApplicationTitle, "", false);
  HideBack();
  SetNext(Text(kTextWelcomeNext), true);
  SetCancel(Text(kTextWelcomeCancel));
}

bool TXInstallWelcomeWizardPageState::ConfirmCancel(TSetupPageID&) {
  CloseMainWindow(*this);
  return true;
}

// --- Download -----------------------------------------------------------------

void TXInstallDownloadWizardPageState::Initialize() {
  PageID = spDownload;
  NextPageID = spFinish;
}

void TXInstallDownloadWizardPageState::OnEnter(TSetupPageID) {
  ShowMode(*this, false);
  ShowBackground(*this, true);
  SetHeader(kApplicationTitle, "", false);
  HideBack();
  HideNext();
  SetCancel(Text(kTextCancel));
}

void TXInstallDownloadWizardPageState::AfterEnter() {
  Notify(*MakeNotification<TXInstallActionDownload>());
}

TSetupPageID TXInstallDownloadWizardPageState::NextPage() {
  TXInstallWizardEngine& engine = Engine();
  if (engine.TypicalMode)
    NextPageID = spFinish;
  else if (engine.HasComponentChoice())
    NextPageID = spComponents;
  else if (engine.HasDefaultFolder())
    NextPageID = spFolder;
  else if (engine.HasDefaultGroup())
    NextPageID = spIcons;
  else
    NextPageID = spStart;
  return NextPageID;
}

bool TXInstallDownloadWizardPageState::ConfirmCancel(TSetupPageID&) {
  if (!Engine().CancelAllowed) return false;
  int result = ShowMessageDialog(Text(kTextConfirmStopDownload), "", kIconQuestion,
                                 TXCommandFrameClass::TXCmdStopContinue, kResultNo);
  if (result != kResultYes) return false;
  TerminateApplication(Engine());
  return true;
}

// --- Choice pages -------------------------------------------------------------

void TXInstallChoiceWizardPageState::EnterFrom(TSetupPageID from_page) {
  // Going Back enters from a later page: where Back leads stays as it was.
  if (from_page < PageID) PreviousPageID = from_page;
  if (PreviousPageID == spDownload)
    HideBack();
  else
    ShowBack();
}

void TXInstallChoiceWizardPageState::OnEnter(TSetupPageID from_page) {
  EnterFrom(from_page);
  ShowNext();
  SetCancel(Text(kTextCancel));
  ShowBackground(*this, false, false);
}

bool TXInstallChoiceWizardPageState::ConfirmCancel(TSetupPageID&) {
  int result = ShowMessageDialog(Text(kTextConfirmExit), Text(kTextExitSetup), kIconWarning,
                                 TXCommandFrameClass::TXCmdResumeExitSetup, kResultOK);
  if (result != kResultCancel) return false;
  TerminateApplication(Engine());
  return true;
}

void TXInstallComponentsWizardPageState::Initialize() {
  PageID = spComponents;
  NextPageID = spFolder;
}

TSetupPageID TXInstallComponentsWizardPageState::NextPage() {
  TXInstallWizardEngine& engine = Engine();
  if (engine.HasDefaultFolder())
    NextPageID = spFolder;
  else if (engine.HasDefaultGroup())
    NextPageID = spIcons;
  else
    NextPageID = spStart;
  return NextPageID;
}

void TXInstallFolderWizardPageState::Initialize() {
  PageID = spFolder;
  NextPageID = spStart;
}

TSetupPageID TXInstallFolderWizardPageState::NextPage() {
  NextPageID = Engine().HasDefaultGroup() ? spIcons : spStart;
  return NextPageID;
}

void TXInstallIconsWizardPageState::Initialize() {
  PageID = spIcons;
  NextPageID = spStart;
}

void TXInstallStartWizardPageState::Initialize() {
  PageID = spStart;
  NextPageID = spInstalling;
}

void TXInstallStartWizardPageState::OnEnter(TSetupPageID from_page) {
  EnterFrom(from_page);
  SetNext(Text(kTextInstall), true);
  SetCancel(Text(kTextCancel));
  ShowBackground(*this, false, false);
}

// --- Installing ---------------------------------------------------------------

void TXInstallInstallingWizardPageState::Initialize() {
  PageID = spInstalling;
  NextPageID = spFinish;
}

void TXInstallInstallingWizardPageState::OnEnter(TSetupPageID) {
  SetHeader(Text(kTextPleaseWait) + "...", "", true);
  ShowMode(*this, false);
  ShowBackground(*this, true);
  HideBack();
  HideNext();
  HideCancel();
}

void TXInstallInstallingWizardPageState::AfterEnter() {
  Notify(*MakeNotification<TXInstallAction>());
}

// --- Finish -------------------------------------------------------------------

void TXInstallFinishWizardPageState::Initialize() {
  PageID = spFinish;
  NextPageID = kDefaultPageID;
}

void TXInstallFinishWizardPageState::OnEnter(TSetupPageID from_page) {
  std::string failure;
  if (from_page == spInstalling && Gear() != nullptr)
    if (TXWizardPageState* installing = Gear()->Page(spInstalling))
      if (auto* frame = dynamic_cast<TXInstallInstallingFrm*>(&installing->Frame()))
        if (frame->Failed()) failure = frame->ResultText();
  if (auto* frame = dynamic_cast<TXInstallFinishFrm*>(&Frame())) frame->SetFailure(failure);
  bool failed = !failure.empty();
  TXInstallWizardEngine& engine = Engine();
  engine.FinishReached = !failed;
  engine.LaunchOnExit = !failed;
  ShowMode(*this, false);
  ShowBackground(*this, true);
  HideBack();
  HideNext();
  SetCancel(Text(kTextFinish));
}

bool TXInstallFinishWizardPageState::ConfirmCancel(TSetupPageID&) {
  CloseMainWindow(*this);
  return true;
}

}  // namespace vantor
