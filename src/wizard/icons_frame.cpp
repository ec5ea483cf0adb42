#include "wizard/icons_frame.h"

#include <algorithm>

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/files.h"
#include "platform/system_folders.h"
#include "setup/install_variables.h"
#include "setup/macros.h"
#include "wizard/wizard_engine.h"

namespace vantor {

TXInstallIconsFrm::TXInstallIconsFrm(TXInstallWizardEngine* engine) : TXInstallChoiceFrm(engine) {
  AddTextLine("Label1", 76, "Setup will add program icons to the Start Menu Folder listed below.");
  AddTextLine("Label2", 98,
              "You may type a new folder name, or select one from  the existing Folders list.");
  AddTextLine("Label3", 131, "Start Menu Folder");
  Model().Add({.Name = "StartMenuFolderEdit",
               .Kind = TXControlKind::Edit,
               .Left = 128,
               .Top = 128,
               .Width = 465,
               .Height = 21});
  AddTextLine("Label4", 157, "Existing Folders");
  Model().Add({.Name = "ExistingFoldersList",
               .Kind = TXControlKind::ListBox,
               .Left = 128,
               .Top = 156,
               .Width = 465,
               .Height = 157});
  Model().Add({.Name = "CreateShortcutChk",
               .Kind = TXControlKind::CheckBox,
               .Left = 128,
               .Top = 326,
               .Width = 345,
               .Height = 17,
               .Caption = "Create Desktop Shortcut",
               .Checked = true});
}

void TXInstallIconsFrm::ApplyLanguage() {
  const TXLg& lg = CurrentLg();
  SetTitle(lg.GetText(kTextIconsTitle));
  Control("Label1").Caption = lg.GetText(kTextIconsIntro);
  Control("Label2").Caption = lg.GetText(kTextIconsHint);
  Control("Label3").Caption = lg.GetText(kTextStartMenuFolder);
  Control("Label4").Caption = lg.GetText(kTextExistingFolders);
  Control("CreateShortcutChk").Caption = lg.GetText(kTextCreateDesktopShortcut);
  Changed();
}

void TXInstallIconsFrm::ProcessInitPageDataNotification(IXNotification&) {
  if (Engine() == nullptr || Engine()->Install->DefaultGroupName.empty() || !FirstFill()) return;
  const TXInstall& script = *Engine()->Install;
  TXControlModel& list = Control("ExistingFoldersList");
  list.Items.clear();
  list.ItemIndex = -1;
  std::string programs =
      platform::NativeSystemFolderSource().ShellFolder(platform::kShellFolderPrograms);
  if (!programs.empty()) {
    for (const platform::FoundFile& found :
         platform::FindFiles(platform::WithTrailingDelimiter(programs), "*"))
      if (found.IsFolder() && found.name != "." && found.name != "..")
        list.Items.push_back({.Caption = found.name});
    std::sort(list.Items.begin(), list.Items.end(),
              [](const TXControlItem& a, const TXControlItem& b) { return a.Caption < b.Caption; });
  }
  Control("CreateShortcutChk").Visible = script.optShowCreateDesktopShortcut;
  Control("StartMenuFolderEdit").Caption = ExpandMacros(script.DefaultGroupName);
  Changed();
}

void TXInstallIconsFrm::ExistingFoldersListClick() {
  const TXControlModel& list = Control("ExistingFoldersList");
  if (list.ItemIndex < 0 || list.ItemIndex >= static_cast<int32_t>(list.Items.size())) return;
  Control("StartMenuFolderEdit").Caption = list.Items[static_cast<size_t>(list.ItemIndex)].Caption;
}

void TXInstallIconsFrm::ProcessUpdatePageDataNotification(IXNotification&) {
  GroupName = Control("StartMenuFolderEdit").Caption;
  // A choice the page never offered is not the user's: no desktop shortcut.
  const TXControlModel& check = Control("CreateShortcutChk");
  CreateDesktopShortcut = check.Visible && check.Checked;
}

void TXInstallIconsFrm::ControlChanged(TXControlModel& control, int32_t) {
  if (control.Name == "ExistingFoldersList") ExistingFoldersListClick();
}

}  // namespace vantor
