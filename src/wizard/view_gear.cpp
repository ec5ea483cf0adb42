#include "wizard/view_gear.h"

#include "core/aspects.h"
#include "wizard/components_frame.h"
#include "wizard/finish_frame.h"
#include "wizard/folder_frame.h"
#include "wizard/icons_frame.h"
#include "wizard/install_aspects.h"
#include "wizard/install_page_states.h"
#include "wizard/installing_frame.h"
#include "wizard/start_frame.h"
#include "wizard/welcome_frame.h"
#include "wizard/wizard_dock.h"
#include "wizard/wizard_engine.h"

namespace vantor {

TROraririZiewGear::TROraririZiewGear(TXInstallWizardEngine& engine)
    : TXGear("TROraririZiewGear"), engine_(engine) {
  SetEngine(&engine);
  engine.AddGear(*this);
}

TROraririZiewGear::~TROraririZiewGear() {
  engine_.RemoveObserver(this);
  // A window that went first has stopped being the engine's host (and must not
  // be touched); one that stays must not call the page gear any more.
  if (window_ != nullptr && engine_.WizardHost == window_)
    window_->RemoveObserver(page_gear_.get());
}

TROraririZiewGear& TROraririZiewGear::Build(TXInstallWizardEngine& engine, FrameFactory download) {
  auto gear = std::make_unique<TROraririZiewGear>(engine);
  TROraririZiewGear& result = *gear;
  result.MakeDownloadFrame = std::move(download);
  engine.ViewGear = std::move(gear);
  result.BuildPages();
  return result;
}

void TROraririZiewGear::RefuseCancel(IXNotification& notification) {
  if (engine_.CancelAllowed) return;
  if (auto* request = notification.Aspect().As<TXRequestActionAspect>()) request->Refused = true;
}

void TROraririZiewGear::DownloadCompleted(IXNotification&) {
  page_gear_->GoNext();
}
void TROraririZiewGear::InstallCompleted(IXNotification&) {
  page_gear_->GoNext();
}
void TROraririZiewGear::InstallRetry(IXNotification&) {
  page_gear_->GoToPage(spWelcome);
}

namespace {

// The frame goes to the window that owns the frames; without one, the gear keeps it.
template <class Frame>
Frame& Adopt(IXVCLWizardDock* dock, std::unique_ptr<Frame> frame,
             std::vector<std::unique_ptr<TXCustomFrame>>& own) {
  Frame& result = *frame;
  if (dock != nullptr)
    dock->AdoptFrame(std::move(frame));
  else
    own.push_back(std::move(frame));
  return result;
}

}  // namespace

void TROraririZiewGear::BuildPages() {
  if (page_gear_ != nullptr) return;
  page_gear_ = std::make_unique<TXInstallWizardPageGear>(&engine_);
  TXInstallWizardPageGear& gear = *page_gear_;
  gear.HideOldAfterShow = true;
  IXVCLWizardDock* dock = dynamic_cast<IXVCLWizardDock*>(engine_.WizardHost);
  gear.SetDock(dock);
  if (dock != nullptr) {
    dock->Register(gear);
    IXObservable& window = dock->DockObservable();
    window_ = &window;
    window.Subscribe<TXRequestActionAspect>(&gear, &TXWizardPageGear::OnRequestAction);
    window.Subscribe<TXActionAspect>(&gear, &TXWizardPageGear::OnAction);
    window.Subscribe<TXActionNextAspect>(&gear, &TXWizardPageGear::NextAction);
    window.Subscribe<TXActionPreviousAspect>(&gear, &TXWizardPageGear::PreviousAction);
  }
  engine_.Subscribe<TXRequestActionCancelAspect>(this, &TROraririZiewGear::RefuseCancel);
  gear.Subscribe<TXActionCancelAspect>(this, &TROraririZiewGear::Redeliver);
  Subscribe<TXDownloadCompletedAspect>(this, &TROraririZiewGear::DownloadCompleted);
  Subscribe<TXInstallCompletedAspect>(this, &TROraririZiewGear::InstallCompleted);
  Subscribe<TXInstallRetryAspect>(this, &TROraririZiewGear::InstallRetry);

  auto add = [&](auto frame, auto make_state) -> TXWizardPageState& {
    auto& typed = Adopt(dock, std::move(frame), own_frames_);
    std::unique_ptr<TXWizardPageState> state = make_state(typed);
    state->Initialize();
    TXWizardPageState& page = *state;
    gear.AddPage(std::move(state));
    page.SubscribeAll(TXNotifyHandler(this, &TROraririZiewGear::Redeliver));
    return page;
  };
  auto state_of = [this]<class State>(State*) {
    return [this](TXCustomInstallFrame& frame) -> std::unique_ptr<TXWizardPageState> {
      return std::make_unique<State>(engine_, frame);
    };
  };

  add(TXCustomFrame::Create<TXInstallWelcomeFrm>(&engine_),
      state_of(static_cast<TXInstallWelcomeWizardPageState*>(nullptr)));
  std::unique_ptr<TXCustomInstallFrame> download =
      MakeDownloadFrame ? MakeDownloadFrame(engine_) : CreateDownloadFrame(engine_);
  TXCustomInstallFrame* download_frame = download.get();
  TXWizardPageState& download_page =
      add(std::move(download), state_of(static_cast<TXInstallDownloadWizardPageState*>(nullptr)));
  download_page.Subscribe<TXInstallActionDownload>(
      download_frame, &TXCustomInstallFrame::ProcessInitPageDataNotification);
  add(TXCustomFrame::Create<TXInstallComponentsFrm>(&engine_),
      state_of(static_cast<TXInstallComponentsWizardPageState*>(nullptr)));
  add(TXCustomFrame::Create<TXInstallFolderFrm>(&engine_),
      state_of(static_cast<TXInstallFolderWizardPageState*>(nullptr)));
  add(TXCustomFrame::Create<TXInstallIconsFrm>(&engine_),
      state_of(static_cast<TXInstallIconsWizardPageState*>(nullptr)));
  add(TXCustomFrame::Create<TXInstallStartFrm>(&engine_),
      state_of(static_cast<TXInstallStartWizardPageState*>(nullptr)));
  std::unique_ptr<TXInstallInstallingFrm> installing =
      TXCustomFrame::Create<TXInstallInstallingFrm>(&engine_);
  TXInstallInstallingFrm* installing_frame = installing.get();
  TXWizardPageState& installing_page = add(
      std::move(installing), state_of(static_cast<TXInstallInstallingWizardPageState*>(nullptr)));
  installing_page.Subscribe<TXInstallAction>(
      installing_frame, &TXCustomInstallFrame::ProcessInitPageDataNotification);
  add(TXCustomFrame::Create<TXInstallFinishFrm>(&engine_),
      state_of(static_cast<TXInstallFinishWizardPageState*>(nullptr)));

  gear.GoToFirst();
  Notify(*MakeNotification<TXDialogInitDataAspect>());
}

}  // namespace vantor
