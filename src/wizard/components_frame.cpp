#include "wizard/components_frame.h"

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "setup/install_variables.h"
#include "setup/items_text.h"
#include "setup/string_collection.h"
#include "wizard/wizard_engine.h"

namespace vantor {

namespace {

// The application's text after its title in the installation language: the
// entry of that language, else of its primary language, else a neutral one.
std::string TitleExtensionText(const TXUIAppItem& app, int32_t lg_id) {
  const TXStringCollection& texts = app.TitleExtension;
  auto find = [&](auto fits) -> const TXStringItem* {
    for (int i = 0; i < texts.Count(); ++i)
      if (fits(texts[i].LgID)) return &texts[i];
    return nullptr;
  };
  const TXStringItem* item = nullptr;
  if (lg_id > 0) {
    uint32_t lg = static_cast<uint32_t>(lg_id);
    item = find([&](uint32_t id) { return id == lg; });
    if (item == nullptr)
      item =
          find([&](uint32_t id) { return id != 0 && PrimaryLanguage(id) == PrimaryLanguage(lg); });
  }
  if (item == nullptr) item = find([](uint32_t id) { return id == 0; });
  return item != nullptr ? item->s : std::string();
}

// A component's language fits: neutral, or the installation language (a
// negative installation language fits only neutral ones).
bool FitsInstallLanguage(uint32_t lg_id) {
  return lg_id == 0 || (InstallLgID >= 0 && lg_id == static_cast<uint32_t>(InstallLgID));
}

}  // namespace

void ClickGroupCheckListItem(TXControlModel& list, int32_t item) {
  if (item < 0 || item >= static_cast<int32_t>(list.Items.size())) return;
  TXControlItem& entry = list.Items[static_cast<size_t>(item)];
  entry.Checked = entry.Required ? true : !entry.Checked;
}

TXInstallComponentsFrm::TXInstallComponentsFrm(TXInstallWizardEngine* engine)
    : TXInstallChoiceFrm(engine) {
  Model().Add({.Name = "ScrollBox1",
               .Kind = TXControlKind::Panel,
               .Left = 12,
               .Top = 76,
               .Width = kDefaultWidth - 24,
               .Height = kFrameHeight - 76,
               .Color = 0xFF00000F});
  Model().Add({.Name = "ComponentsList",
               .Kind = TXControlKind::GroupCheckList,
               .Left = 12,
               .Top = 76,
               .Width = 430,
               .Height = kFrameHeight - 76});
}

void TXInstallComponentsFrm::ApplyLanguage() {
  SetTitle(CurrentLg().GetText(kTextComponentsTitle));
  Changed();
}

void TXInstallComponentsFrm::ProcessInitPageDataNotification(IXNotification&) {
  if (!FirstFill()) return;
  TXInstall& script = *Engine()->Install;
  TXControlModel& list = Control("ComponentsList");
  list.Items.clear();
  for (int i = 0; i < script.AppItems.Count(); ++i) {
    const TXUIAppItem& app = script.AppItems[i];
    std::string ext = TitleExtensionText(app, InstallLgID);
    if (app.optRequired) {
      if (!ext.empty()) ext += ' ';
      ext += "(" + CurrentLg().GetText(kTextRequired) + ")";
    }
    // No trailing space after a title that has nothing after it.
    std::string caption = ext.empty() ? app.Title : app.Title + " " + ext;
    list.Items.push_back({.Caption = caption,
                          .Checked = true,
                          .Required = app.optRequired,
                          .Level = 0,
                          .Data = &app});
    for (TXUICustomItem* item : script.ComponentItems) {
      auto* component = dynamic_cast<TXUIComponentItem*>(item);
      if (component == nullptr || component->AppIdx != app.AppIdx ||
          !FitsInstallLanguage(component->LgID))
        continue;
      list.Items.push_back({.Caption = component->Title,
                            .Checked = true,
                            .Required = component->Required,
                            .Level = 1,
                            .Data = component});
    }
  }
  Changed();
}

void TXInstallComponentsFrm::ProcessUpdatePageDataNotification(IXNotification&) {
  TXInstallWizardEngine* engine = Engine();
  if (engine == nullptr) return;
  engine->ChosenNames.clear();
  SelectedComponents.reset();
  SelectedComponents.set(0);
  const TXControlModel& list = Control("ComponentsList");
  const TXUIAppItem* group = nullptr;  // the checked group the items below belong to
  for (const TXControlItem& entry : list.Items) {
    if (entry.Level == 0) {
      group = entry.Checked ? static_cast<const TXUIAppItem*>(entry.Data) : nullptr;
      if (group == nullptr) continue;
      SelectedComponents.set(group->AppIdx);
      engine->ChosenNames.push_back(group->Title);
    } else if (group != nullptr && entry.Checked) {
      const auto* component = static_cast<const TXUIComponentItem*>(entry.Data);
      if (component->AppIdx != group->AppIdx) continue;
      SelectedComponents.set(component->Idx);
      engine->ChosenNames.push_back(component->Title);
    }
  }
}

void TXInstallComponentsFrm::InstallReset() {
  Control("ComponentsList").Items.clear();
}

void TXInstallComponentsFrm::ControlChanged(TXControlModel& control, int32_t item) {
  if (control.Name == "ComponentsList") ClickGroupCheckListItem(control, item);
}

}  // namespace vantor
