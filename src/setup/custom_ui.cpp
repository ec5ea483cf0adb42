#include "setup/custom_ui.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXCustomUI, table) {
  table.Property("Design", &TXCustomUI::Design)
      .Property("AppItems", &TXCustomUI::AppItems)
      .Property("optAdminRequired", &TXCustomUI::optAdminRequired)
      .Property("optSilent", &TXCustomUI::optSilent)
      .Property("optRestart", &TXCustomUI::optRestart);
}

void TXCustomUI::CopyFrom(const TXPersistent& source) {
  TXPersistent::CopyFrom(source);
  if (const auto* ui = dynamic_cast<const TXCustomUI*>(&source)) Items.CopyFrom(ui->Items);
}

bool TXCustomUI::Equals(const TXPersistent& other) const {
  const auto* ui = dynamic_cast<const TXCustomUI*>(&other);
  return ui != nullptr && TXPersistent::Equals(other) && Items.Equals(ui->Items);
}

}  // namespace vantor
