#include "wizard/start_frame.h"

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "setup/install_variables.h"
#include "wizard/wizard_engine.h"

namespace vantor {

TXInstallStartFrm::TXInstallStartFrm(TXInstallWizardEngine* engine) : TXInstallChoiceFrm(engine) {
  AddTextLine("Label9", 76, "If you want to change any settings click Back.");
  AddTextLine("Label5", 98, "If you are satisfied, click Install to begin copying files.");
  AddTextLine("Label10", 120, "Current Settings:");
  Model().Add({.Name = "SettingsRE",
               .Kind = TXControlKind::RichText,
               .Left = 4,
               .Top = 144,
               .Width = 597,
               .Height = 218,
               .FontSize = 9,
               .Color = 0xFF00000F});
}

void TXInstallStartFrm::ApplyLanguage() {
  const TXLg& lg = CurrentLg();
  SetTitle(lg.GetText(kTextInstall));
  Control("Label9").Caption = lg.GetText(kTextStartBackHint);
  Control("Label5").Caption = lg.GetText(kTextStartInstallHint);
  Control("Label10").Caption = lg.GetText(kTextCurrentSettings) + ":";
  Changed();
}

void TXInstallStartFrm::ProcessInitPageDataNotification(IXNotification&) {
  TXInstallWizardEngine* engine = Engine();
  if (engine == nullptr) return;
  const TXLg& lg = CurrentLg();
  TXControlModel& summary = Control("SettingsRE");
  std::vector<TXControlItem>& lines = summary.Items;
  lines.clear();
  auto line = [&](std::string text, uint8_t bullet = 0) {
    lines.push_back({.Caption = std::move(text), .Level = bullet});
  };
  if (!InstallFolder.empty()) {
    line(lg.GetText(kTextDestinationFolder) + ":");
    line(InstallFolder);
    line(" ");
  }
  if (!GroupName.empty()) {
    line(lg.GetText(kTextStartMenuFolder) + ":");
    line(GroupName);
    line(" ");
  }
  line(lg.GetText(kTextApplications) + ":");
  if (engine->ChosenNames.empty())
    line(engine->Title, 1);
  else
    for (const std::string& name : engine->ChosenNames) line(name, 1);
  line(" ");
  if (engine->Install->optShowCreateDesktopShortcut && CreateDesktopShortcut)
    line(lg.GetText(kTextCreateDesktopShortcut));
  // The same text for a view that shows plain text: bulleted lines get a bullet.
  summary.Caption.clear();
  for (const TXControlItem& item : lines) {
    if (!summary.Caption.empty()) summary.Caption += '\n';
    summary.Caption += (item.Level == 1 ? "\xE2\x80\xA2 " : "") + item.Caption;
  }
  Changed();
}

}  // namespace vantor
