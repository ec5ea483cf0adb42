#include "wizard/main_frame.h"

#include <exception>

#include "core/aspects.h"
#include "lang/app_wizard.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "net/language_request.h"
#include "setup/install_variables.h"
#include "wizard/custom_frame.h"
#include "wizard/wizard_engine.h"
#include "wizard/wizard_page_gear.h"

namespace vantor {

TXInstallMainFrm::TXInstallMainFrm() {
  panel_.Add({.Name = "CommandPanel",
              .Kind = TXControlKind::Panel,
              .Top = kClientHeight - kCommandPanelHeight,
              .Width = kClientWidth,
              .Height = kCommandPanelHeight});
  panel_.Add({.Name = "Bevel1",
              .Kind = TXControlKind::Panel,
              .Width = kClientWidth,
              .Height = 4,
              .Visible = false});
  panel_.Add({.Name = "ModeBox",
              .Kind = TXControlKind::ComboBox,
              .Left = 8,
              .Top = 6,
              .Width = 144,
              .Height = 21,
              .Items = {{.Caption = "Typical"}, {.Caption = "Advanced"}},
              .ItemIndex = 0});
  panel_.Add({.Name = "LocaleBox",
              .Kind = TXControlKind::LocaleBox,
              .Left = 158,
              .Top = 6,
              .Width = 100,
              .Height = 21});
  panel_.Add({.Name = "BackBtn",
              .Kind = TXControlKind::Button,
              .Left = 369,
              .Top = 5,
              .Width = 78,
              .Height = 23,
              .Caption = "< Back",
              .Visible = false});
  panel_.Add({.Name = "NextBtn",
              .Kind = TXControlKind::Button,
              .Left = 453,
              .Top = 5,
              .Width = 78,
              .Height = 23,
              .Caption = "Next >"});
  panel_.Add({.Name = "CancelBtn",
              .Kind = TXControlKind::Button,
              .Left = 539,
              .Top = 5,
              .Width = 78,
              .Height = 23,
              .Caption = "Cancel"});
  locale_box_.SetFormat(TNxLocaleFormat::lgfNative);
  locale_box_.OnDropDown = [this](TXLocaleComboBox&) { LocaleBoxDropDown(); };
  language_ = LanguageListener([this] { ApplyLanguage(); }, this);
}

TXInstallMainFrm::~TXInstallMainFrm() {
  language_.Reset();
  if (engine_ != nullptr && engine_->WizardHost == this) engine_->WizardHost = nullptr;
  SetEngine(nullptr);
  frames_.clear();
}

void TXInstallMainFrm::AttachEngine(TXInstallWizardEngine& engine) {
  engine_ = &engine;
  SetEngine(engine_);
  engine_->WizardHost = this;
  background_ = true;
  if (TXAppWizard* registry = TXAppWizard::Instance())
    registry->AttachLanguageControl(&locale_box_);
  engine_->ParseCommandLine();
  panel_["ModeBox"].ItemIndex = engine_->TypicalMode ? 0 : 1;
  // Selection only: the texts stay in the language chosen so far.
  if (InstallLgID > 0) locale_box_.SelectLgID(static_cast<uint32_t>(InstallLgID));
  Changed();
}

void TXInstallMainFrm::Register(IXObservable& observable) {
  observable.Subscribe<TXWizardHeaderShowAspect>(this, &TXInstallMainFrm::Ignore);
  observable.Subscribe<TXWizardHeaderHideAspect>(this, &TXInstallMainFrm::Ignore);
  observable.Subscribe<TXWizardHeaderChangedAspect>(this, &TXInstallMainFrm::Ignore);
  observable.Subscribe<TXWizardControlChangedAspect>(this, &TXInstallMainFrm::OnControlChanged);
}

TXCustomFrame& TXInstallMainFrm::AdoptFrame(std::unique_ptr<TXCustomFrame> frame) {
  frames_.push_back(std::move(frame));
  return *frames_.back();
}

TXCustomFrame* TXInstallMainFrm::VisibleFrame() const {
  for (const auto& frame : frames_)
    if (frame->Visible()) return frame.get();
  return nullptr;
}

void TXInstallMainFrm::ApplyLanguage() {
  const TXLg& lg = CurrentLg();
  caption_ = kApplicationTitle;
  // Nothing selected yet (an empty box) is not a language.
  if (engine_ != nullptr && locale_box_.SelectedLgID() != 0)
    engine_->SetInstallLanguage(static_cast<int32_t>(locale_box_.SelectedLgID()));
  panel_["NextBtn"].Caption = lg.GetText(kTextWelcomeNext);
  panel_["CancelBtn"].Caption = lg.GetText(kTextWelcomeCancel);
  TXControlModel& mode = panel_["ModeBox"];
  int32_t index = mode.ItemIndex;
  mode.Items = {{.Caption = lg.GetText(kTextTypical)}, {.Caption = lg.GetText(kTextAdvanced)}};
  mode.ItemIndex = index;
  Changed();
}

void TXInstallMainFrm::ModeBoxChange() {
  if (engine_ != nullptr) engine_->TypicalMode = panel_["ModeBox"].ItemIndex == 0;
}

void TXInstallMainFrm::ModeBoxSelect(int32_t index) {
  TXControlModel& mode = panel_["ModeBox"];
  if (!mode.Visible || !mode.Enabled || index < 0 ||
      index >= static_cast<int32_t>(mode.Items.size()))
    return;
  mode.ItemIndex = index;
  ModeBoxChange();
  Changed();
}

void TXInstallMainFrm::LocaleBoxDropDown() {
  if (languages_fetched_ || engine_ == nullptr) return;
  languages_fetched_ = true;
  try {
    if (FetchLanguages) {
      FetchLanguages(*engine_);
    } else if (TXAppWizard* registry = TXAppWizard::Instance()) {
      AddLanguagesFromServer(*registry, engine_->LanguagesUrl, engine_->ProductCode);
    }
  } catch (const std::exception&) {
    // The box stays as it was; the list is not asked for again in this process.
  }
}

namespace {

bool Clickable(const TXControlModel& button) {
  return button.Visible && button.Enabled;
}

}  // namespace

void TXInstallMainFrm::BackClick() {
  if (Clickable(panel_["BackBtn"])) Notify(*MakeNotification<TXActionPreviousAspect>());
}

void TXInstallMainFrm::NextClick() {
  if (Clickable(panel_["NextBtn"])) Notify(*MakeNotification<TXActionNextAspect>());
}

void TXInstallMainFrm::CancelClick() {
  if (!Clickable(panel_["CancelBtn"])) return;
  auto request = MakeNotification<TXRequestActionCancelAspect>();
  Notify(*request);
  if (!request->TypedAspect().Refused) Notify(*MakeNotification<TXActionCancelAspect>());
}

bool TXInstallMainFrm::Request(int32_t action_id) {
  auto request = MakeNotification<TXRequestActionAspect>(action_id, 0);
  Notify(*request);
  return !request->TypedAspect().Refused;
}

bool TXInstallMainFrm::SystemCommand(uint32_t command) {
  int32_t action_id = 0;
  switch (command) {
    case kSysCommandSize:
      action_id = kActionSize;
      break;
    case kSysCommandMove:
      action_id = kActionMove;
      break;
    case kSysCommandMinimize:
      action_id = kActionMinimize;
      break;
    case kSysCommandMaximize:
      action_id = kActionMaximize;
      break;
    default:
      return true;
  }
  if (!Request(action_id)) return false;
  Notify(*MakeNotification<TXActionAspect>(action_id, 0));
  return true;
}

bool TXInstallMainFrm::SizingAllowed() {
  return Request(kActionSize);
}

bool TXInstallMainFrm::Close() {
  if (closed_) return true;
  // A page may close the window while answering this very close request.
  if (closing_) return false;
  closing_ = true;
  bool allowed = Request(kActionClose);
  closing_ = false;
  if (!allowed || closed_) return closed_;
  Notify(*MakeNotification<TXActionAspect>(kActionClose, 0));
  closed_ = true;
  if (OnClosed) OnClosed();
  return true;
}

void TXInstallMainFrm::OnControlChanged(IXNotification& notification) {
  auto* change = notification.Aspect().As<TXWizardControlChangedAspect>();
  if (change == nullptr) return;
  const char* button = nullptr;
  if (change->As<TXWizardPreviousButtonChangedAspect>() != nullptr)
    button = "BackBtn";
  else if (change->As<TXWizardNextButtonChangedAspect>() != nullptr)
    button = "NextBtn";
  else if (change->As<TXWizardCancelButtonChangedAspect>() != nullptr)
    button = "CancelBtn";
  if (button != nullptr) {
    TXControlModel& control = panel_[button];
    control.Caption = change->Caption;
    control.Visible = change->Visible;
    control.Enabled = change->Enabled;
  } else if (change->ControlName == "mode") {
    panel_["ModeBox"].Visible = change->Visible;
    panel_["LocaleBox"].Visible = change->Visible;
  } else if (change->ControlName == "background") {
    if (change->Visible == background_) return;
    background_ = change->Visible;
  }
  Changed();
}

}  // namespace vantor
