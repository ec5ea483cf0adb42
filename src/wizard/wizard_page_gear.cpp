#include "wizard/wizard_page_gear.h"

#include "core/aspects.h"
#include "wizard/custom_frame.h"
#include "wizard/wizard_dock.h"
#include "wizard/wizard_page_state.h"

namespace vantor {

TXWizardPageGear::TXWizardPageGear(IXEngine* engine) {
  SetEngine(engine);
}

TXWizardPageGear::~TXWizardPageGear() = default;

void TXWizardPageGear::AddPage(std::unique_ptr<TXWizardPageState> state) {
  TXWizardPageState& page = *state;
  page.gear_ = this;
  for (const TXAspectClass* cls :
       {&TXWizardHeaderShowAspect::ClassType(), &TXWizardHeaderHideAspect::ClassType(),
        &TXWizardHeaderChangedAspect::ClassType(), &TXWizardControlChangedAspect::ClassType()})
    page.Subscribe(*cls, TXNotifyHandler(this, &TXWizardPageGear::Redeliver));
  page.Subscribe<TXActionNextAspect>(this, &TXWizardPageGear::NextAction);
  page.Subscribe<TXActionPreviousAspect>(this, &TXWizardPageGear::PreviousAction);
  Subscribe<TXDialogInitDataAspect>(&page, &TXWizardPageState::DeliverInitData);
  Subscribe<TXDialogUpdateDataAspect>(&page, &TXWizardPageState::DeliverUpdateData);
  pages_.push_back(std::move(state));
}

int TXWizardPageGear::IndexOfPage(TSetupPageID page_id) const {
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i]->PageID == page_id) return static_cast<int>(i);
  return -1;
}

TXWizardPageState* TXWizardPageGear::Page(TSetupPageID page_id) const {
  int i = IndexOfPage(page_id);
  return i < 0 ? nullptr : pages_[static_cast<size_t>(i)].get();
}

void TXWizardPageGear::GoToPage(TSetupPageID page_id) {
  int i = IndexOfPage(page_id);
  if (i < 0) return;
  TXWizardPageState* old = current_;
  TSetupPageID from_page = kDefaultPageID;
  if (old != nullptr) {
    if (old->PageID == page_id) return;
    from_page = old->PageID;
    old->DeliverUpdateData(*MakeNotification<TXDialogUpdatePageDataAspect>());
    if (!HideOldAfterShow) Deactivate(*old);
  }
  current_ = pages_[static_cast<size_t>(i)].get();
  Activate(*current_, from_page);
  if (old != nullptr && HideOldAfterShow) Deactivate(*old);
  Notify(*MakeNotification<TXWizardPageChangedAspect<TSetupPageID>>(page_id));
}

void TXWizardPageGear::Activate(TXWizardPageState& state, TSetupPageID from_page) {
  state.Active = true;
  state.OnEnter(from_page);
  state.DeliverInitData(*MakeNotification<TXDialogInitPageDataAspect>());
  state.Frame().Dock();
  state.AfterEnter();
}

void TXWizardPageGear::Deactivate(TXWizardPageState& state) {
  state.Active = false;
  state.OnLeave();
  state.Frame().Hide();
}

void TXWizardPageGear::GoToFirst() {
  if (!pages_.empty()) GoToPage(pages_.front()->PageID);
}

void TXWizardPageGear::GoBack() {
  if (current_ != nullptr) GoToPage(current_->PreviousPage());
}

void TXWizardPageGear::GoNext() {
  if (current_ != nullptr) GoToPage(current_->NextPage());
}

void TXWizardPageGear::OnRequestAction(IXNotification& notification) {
  auto* request = notification.Aspect().As<TXRequestActionAspect>();
  if (request == nullptr || current_ == nullptr) return;
  TSetupPageID target = kDefaultPageID;
  switch (request->ActionID) {
    case kActionCancel:
      if (current_->ConfirmCancel(target)) {
        if (target != kDefaultPageID) GoToPage(target);
      } else {
        request->Refused = true;
      }
      break;
    case kActionMaximize:
    case kActionSize:
      if (!current_->AllowResize()) request->Refused = true;
      break;
    case kActionClose:
      if (!current_->CanCloseDirectly() && !current_->ConfirmCancel(target))
        request->Refused = true;
      if (!request->Refused) Notify(*MakeNotification<TXActionCancelAspect>());
      break;
    default:
      Notify(notification);
      break;
  }
}

void TXWizardPageGear::OnAction(IXNotification& notification) {
  Notify(notification);
}

}  // namespace vantor
