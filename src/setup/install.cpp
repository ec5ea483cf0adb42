#include "setup/install.h"

#include "setup/install_variables.h"
#include "setup/items_file.h"
#include "setup/items_text.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXInstall, table) {
  table.Property("LgIDs", &TXInstall::LgIDs)
      .Property("Title", &TXInstall::Title)
      .Property("UpdateTitle", &TXInstall::UpdateTitle)
      .Property("DefaultFolderName", &TXInstall::DefaultFolderName)
      .Property("DefaultGroupName", &TXInstall::DefaultGroupName)
      .Property("DefaultFolderExt", &TXInstall::DefaultFolderExt)
      .Property("UIExt", &TXInstall::UIExt)
      .Property("optShowApps", &TXInstall::optShowApps)
      .Property("optAppDemo", &TXInstall::optAppDemo)
      .Property("optAppUpdate", &TXInstall::optAppUpdate)
      .Property("optAppAddOn", &TXInstall::optAppAddOn)
      .Property("optShowCreateDesktopShortcut", &TXInstall::optShowCreateDesktopShortcut);
}

void TXInstall::CopyFrom(const TXPersistent& source) {
  ClearDerivedLists();
  TXCustomUI::CopyFrom(source);
}

void TXInstall::ClearDerivedLists() {
  SearchItems.clear();
  UpgradeItems.clear();
  TextItems.clear();
  ComponentItems.clear();
  ActionItems.clear();
}

void TXInstall::SortItems() {
  ClearDerivedLists();
  for (int i = 0; i < Items.Count(); ++i) {
    TXUICustomItem* item = &Items.Item(i);
    switch (item->Section) {
      case isText:
        TextItems.push_back(item);
        break;
      case isComponent:
        ComponentItems.push_back(item);
        break;
      case isSearch:
        SearchItems.push_back(item);
        break;
      case isUpgrade:
        UpgradeItems.push_back(item);
        break;
      default:
        ActionItems.push_back(item);
        break;
    }
  }
  for (TXUICustomItem* item : ActionItems) {
    if (auto* text_file = dynamic_cast<TXUITextFileItem*>(item)) {
      text_file->FileText = FindText(text_file->LgID, text_file->TextName);
    }
  }
}

std::string TXInstall::FindText(uint32_t lg_id, std::string_view text_name) const {
  for (const TXUICustomItem* item : TextItems) {
    const auto* text = dynamic_cast<const TXUITextItem*>(item);
    if (text == nullptr) continue;
    bool language_fits =
        text->LgID == lg_id || text->LgID == 0 ||
        (lg_id == 0 && InstallLgID >= 0 && text->LgID == static_cast<uint32_t>(InstallLgID));
    if (language_fits && text->TextName == text_name) return text->Text;
  }
  return {};
}

}  // namespace vantor
