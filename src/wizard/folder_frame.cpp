#include "wizard/folder_frame.h"

#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "platform/files.h"
#include "platform/system_folders.h"
#include "setup/install_variables.h"
#include "setup/macros.h"
#include "wizard/wizard_engine.h"

namespace vantor {

namespace {

bool IsDelimiter(char c) {
  return c == '\\' || c == '/';
}

std::string WithDelimiter(std::string path) {
  if (!path.empty() && !IsDelimiter(path.back())) path += platform::kPathDelimiter;
  return path;
}

bool IsUpdate(const TXInstall& script) {
  return script.optAppUpdate || script.optAppAddOn;
}

}  // namespace

std::string NearestSelectableFolder(const std::string& path,
                                    const std::function<bool(const std::string&)>& can_select) {
  std::string folder = path;
  // Each round shortens the path, so this ends.
  while (!folder.empty()) {
    if (can_select(folder)) return folder;
    while (!folder.empty() && IsDelimiter(folder.back())) folder.pop_back();
    size_t cut = folder.find_last_of("\\/");
    if (cut == std::string::npos) return std::string();
    // Keep the root's delimiter ("/", "c:\"): a root is a folder of its own.
    bool root = folder.find_first_of("\\/") == cut;
    folder.resize(root ? cut + 1 : cut);
  }
  return std::string();
}

TXInstallFolderFrm::TXInstallFolderFrm(TXInstallWizardEngine* engine) : TXInstallChoiceFrm(engine) {
  Model().Add({.Name = "FolderAppLabel",
               .Kind = TXControlKind::Label,
               .Left = 12,
               .Top = 76,
               .Width = 589,
               .Height = 16,
               .Caption = "Setup will install %s in the following folder."});
  Model().Add({.Name = "DestFolderEdit",
               .Kind = TXControlKind::Edit,
               .Left = 12,
               .Top = 100,
               .Width = 589,
               .Height = 21});
  Model().Add({.Name = "DestFolderTree",
               .Kind = TXControlKind::FolderTree,
               .Left = 12,
               .Top = 132,
               .Width = 589,
               .Height = 230});
}

void TXInstallFolderFrm::ApplyLanguage() {
  SetTitle(CurrentLg().GetText(kTextFolderTitle));
  Changed();
}

void TXInstallFolderFrm::ProcessInitPageDataNotification(IXNotification&) {
  if (Engine() == nullptr || Engine()->Install->DefaultFolderName.empty() || !FirstFill()) return;
  const TXInstall& script = *Engine()->Install;
  tree_connected_ = false;
  std::string folder = UpgradeFolder;
  if (folder.empty()) folder = IsUpdate(script) ? "c:\\" : ExpandMacros(script.DefaultFolderName);
  Control("DestFolderEdit").Caption = folder;
  uint32_t key = kTextInstallFolderLabel;
  std::string title = Engine()->Title;
  if (IsUpdate(script)) {
    key = UpgradeFolder.empty() ? kTextFindUpdateFolderLabel : kTextUpdateFolderLabel;
    title = script.UpdateTitle;
  }
  Control("FolderAppLabel").Caption = CurrentLg().FormatText(key, {FormatArg(title)});
  Changed();
}

void TXInstallFolderFrm::OnShown() {
  if (tree_connected_) return;
  const std::string& text = Control("DestFolderEdit").Caption;
  if (!text.empty()) {
    auto can_select = CanSelectFolder ? CanSelectFolder : [](const std::string& path) {
      return platform::FolderExists(path);
    };
    // Selecting in the tree is not a change: the typed path stays in the edit.
    Control("DestFolderTree").Caption = NearestSelectableFolder(text, can_select);
  }
  tree_connected_ = true;
  Changed();
}

void TXInstallFolderFrm::DestFolderTreeChange(const std::string& path) {
  std::string folder = path;
  TXInstallWizardEngine* engine = Engine();
  if (engine != nullptr && !IsUpdate(*engine->Install))
    folder = WithDelimiter(folder) + engine->Install->DefaultFolderExt;
  Control("DestFolderEdit").Caption = folder;
}

void TXInstallFolderFrm::ProcessUpdatePageDataNotification(IXNotification&) {
  InstallFolder = WithDelimiter(Control("DestFolderEdit").Caption);
}

void TXInstallFolderFrm::ControlChanged(TXControlModel& control, int32_t) {
  if (control.Name == "DestFolderTree" && tree_connected_) DestFolderTreeChange(control.Caption);
}

}  // namespace vantor
