// The setup script root: what the installer installs, with its items sorted
// into per-section lists for the pages, the version search and the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "setup/custom_ui.h"
#include "setup/locale_id_list.h"

namespace vantor {

class TXInstall : public TXCustomUI {
  VANTOR_PERSISTENT_CLASS(TXInstall, TXCustomUI);

  // The derived lists point into Items; a copy replaces Items, so they are
  // emptied until the next SortItems.
  void CopyFrom(const TXPersistent& source) override;

  // Rebuilds the five derived lists from Items and resolves the text of every
  // text-file item. Run it again whenever Items changed.
  void SortItems();
  // The text of the first text item in TextItems named text_name (exact) whose
  // language fits lg_id; empty when none does.
  std::string FindText(uint32_t lg_id, std::string_view text_name) const;

  TNxLocaleIdStringList LgIDs;
  std::string Title;
  std::string UpdateTitle;
  std::string DefaultFolderName;
  std::string DefaultGroupName;
  std::string DefaultFolderExt;
  std::string UIExt;
  bool optShowApps = false;
  bool optAppDemo = false;
  bool optAppUpdate = false;
  bool optAppAddOn = false;
  bool optShowCreateDesktopShortcut = true;

  // Derived lists, rebuilt by SortItems; the items stay owned by Items.
  std::vector<TXUICustomItem*> SearchItems;
  std::vector<TXUICustomItem*> UpgradeItems;
  std::vector<TXUICustomItem*> TextItems;
  std::vector<TXUICustomItem*> ComponentItems;
  std::vector<TXUICustomItem*> ActionItems;

 private:
  void ClearDerivedLists();
};

}  // namespace vantor
