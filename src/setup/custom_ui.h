// The common root of a setup script (TXInstall) and of an uninstall record
// (TXUndo): design, application entries, a few flags and the item list.
#pragma once

#include "setup/app_items.h"
#include "setup/custom_item.h"
#include "setup/design_object.h"
#include "storage/persistent_class.h"

namespace vantor {

class TXCustomUI : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXCustomUI, TXPersistent);

  TXCustomUI() { AppItems.SetOwner(this); }

  // Items is not a published property (the filers store it as headers of its
  // own), so copying and comparing take it along here.
  void CopyFrom(const TXPersistent& source) override;
  bool Equals(const TXPersistent& other) const override;

  TXUIDesignObject Design;
  TXUIAppCollection AppItems;
  // The uninstall-information folder lies below Program Files instead of the
  // user's Programs folder; copied into every uninstall record.
  bool optAdminRequired = false;
  bool optSilent = false;
  bool optRestart = false;

  // The items in script order (owned).
  TXUIObjectList Items;
};

}  // namespace vantor
