#include "setup/custom_ui.h"

namespace vantor {

const TXClass& TXCustomUI::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXCustomUI, TXPersistent>("TXCustomUI")
                                 .Property("Design", &TXCustomUI::Design)
                                 .Property("AppItems", &TXCustomUI::AppItems)
                                 .Property("optAdminRequired", &TXCustomUI::optAdminRequired)
                                 .Property("optSilent", &TXCustomUI::optSilent)
                                 .Property("optRestart", &TXCustomUI::optRestart);
  return cls;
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
