#include "wizard/custom_frame.h"

#include "core/aspects.h"
#include "wizard/install_aspects.h"
#include "wizard/wizard_engine.h"

namespace vantor {

TXCustomFrame::TXCustomFrame(TXInstallWizardEngine* engine) : observable_(this) {
  if (engine != nullptr) observable_.SetEngine(engine);
}

TXCustomFrame::~TXCustomFrame() {
  language_.Reset();
  Finalize();
}

void TXCustomFrame::AfterCreation() {
  language_ = LanguageListener([this] { ApplyLanguage(); }, this);
}

void TXCustomFrame::Notify(IXNotification& notification) {
  observable_.Notify(notification);
}

void TXCustomFrame::Observe(IXObservable& observable, const std::string& name,
                            const TXAspectClass& aspect_class) {
  observable.Subscribe(name, aspect_class, TXNotifyHandler(this, &TXCustomFrame::Redeliver));
}

void TXCustomFrame::Observe(IXObservable& observable, const TXAspectClass& aspect_class) {
  observable.Subscribe(aspect_class, TXNotifyHandler(this, &TXCustomFrame::Redeliver));
}

void TXCustomFrame::Dock() {
  docked_ = true;
  ApplyLanguage();
  SetVisible(true);
}

void TXCustomFrame::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible) {
    OnShown();
    Notify(*MakeNotification<TXShownAspect>());
  } else {
    OnHidden();
    Notify(*MakeNotification<TXHiddenAspect>());
  }
  Changed();
}

void TXCustomFrame::UserClick(std::string_view name, int32_t item) {
  TXControlModel* control = model_.Find(name);
  if (control == nullptr || !control->Enabled || !control->Visible) return;
  switch (control->Kind) {
    case TXControlKind::CheckBox:
      control->Checked = !control->Checked;
      break;
    case TXControlKind::ListBox:
    case TXControlKind::ComboBox:
      if (item < -1 || item >= static_cast<int32_t>(control->Items.size())) return;
      control->ItemIndex = item;
      break;
    default:
      break;
  }
  ControlChanged(*control, item);
  Changed();
}

void TXCustomFrame::UserEdit(std::string_view name, const std::string& text) {
  TXControlModel* control = model_.Find(name);
  if (control == nullptr || !control->Enabled) return;
  control->Caption = text;
  ControlChanged(*control, -1);
  Changed();
}

void TXCustomFrame::UserSelect(std::string_view name, int32_t index) {
  UserClick(name, index);
}

void TXCustomFrame::UserChooseFolder(std::string_view name, const std::string& path) {
  TXControlModel* control = model_.Find(name);
  if (control == nullptr || control->Kind != TXControlKind::FolderTree) return;
  control->Caption = path;
  ControlChanged(*control, -1);
  Changed();
}

TXCustomInstallFrame::TXCustomInstallFrame(TXInstallWizardEngine* engine)
    : TXCustomFrame(engine), engine_(engine) {}

TXCustomInstallFrame::~TXCustomInstallFrame() {
  if (engine_ != nullptr) engine_->RemoveObserver(this);
}

void TXCustomInstallFrame::Initialize() {
  if (engine_ != nullptr)
    engine_->Subscribe<TXInstallInitAspect>(this, &TXCustomInstallFrame::InstallInit);
}

void TXCustomInstallFrame::InstallInit(IXNotification&) {
  filled_ = false;
  InstallReset();
}

void TXCustomInstallFrame::AddLogoAndTitle() {
  Model().Add({.Name = "LogoImage",
               .Kind = TXControlKind::Image,
               .Left = 24,
               .Top = 165,
               .Width = 48,
               .Height = 48,
               .Caption = LogoImageName(DisplayDpi)});
  TXControlModel& title = Model().Add({.Name = "MainTitle",
                                       .Kind = TXControlKind::Label,
                                       .Left = 86,
                                       .Top = 165,
                                       .Width = 220,
                                       .Height = 48});
  if (engine_ != nullptr) {
    title.Caption = engine_->MainTitle;
    title.FontSize = engine_->TitleFontSize;
    title.FontColor = engine_->TitleFontColor;
  }
}

void TXCustomInstallFrame::AddSubTitle() {
  Model().Add({.Name = "MainSubTitle",
               .Kind = TXControlKind::Label,
               .Left = 86,
               .Top = 220,
               .Width = 208,
               .Height = 113});
}

bool TXCustomInstallFrame::FirstFill() {
  if (engine_ == nullptr || filled_) return false;
  filled_ = true;
  return true;
}

}  // namespace vantor
