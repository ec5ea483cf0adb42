#include "setup/setup_classes.h"

#include "setup/install.h"
#include "setup/items_file.h"
#include "setup/items_group.h"
#include "setup/items_program.h"
#include "setup/items_registry.h"
#include "setup/items_search.h"
#include "setup/items_text.h"
#include "setup/undo.h"
#include "storage/class_registry.h"

namespace vantor {

std::span<const TXClass* const> SetupClasses() {
  static const TXClass* const kClasses[] = {
      &TXInstall::StaticClass(),
      &TXUndo::StaticClass(),
      &TXUICustomItem::StaticClass(),
      &TXUITextItem::StaticClass(),
      &TXUIComponentItem::StaticClass(),
      &TXUIFolderItem::StaticClass(),
      &TXUIDelFolderItem::StaticClass(),
      &TXUICustomFileItem::StaticClass(),
      &TXUIFileItem::StaticClass(),
      &TXUITextFileItem::StaticClass(),
      &TXUICopyFileItem::StaticClass(),
      &TXUIDelFileItem::StaticClass(),
      &TXUICustomFilesItem::StaticClass(),
      &TXUICopyFilesItem::StaticClass(),
      &TXUIDelFilesItem::StaticClass(),
      &TXUIRenameFileItem::StaticClass(),
      &TXUIRenameFilesItem::StaticClass(),
      &TXUICustomGroupItem::StaticClass(),
      &TXUIGroupItem::StaticClass(),
      &TXUIDelGroupItem::StaticClass(),
      &TXUIIconItem::StaticClass(),
      &TXUIDelIconItem::StaticClass(),
      &TXUICustomXIniItem::StaticClass(),
      &TXUIXIniItem::StaticClass(),
      &TXUIDelXIniItem::StaticClass(),
      &TXUICustomRegItem::StaticClass(),
      &TXUIRegKeyItem::StaticClass(),
      &TXUIDelRegKeyItem::StaticClass(),
      &TXUICustomRegValItem::StaticClass(),
      &TXUIRegValItem::StaticClass(),
      &TXUIDelRegValItem::StaticClass(),
      &TXUIExecuteItem::StaticClass(),
      &TXUISysParametersItem::StaticClass(),
      &TXUISysProfilesItem::StaticClass(),
      &TXUIMessageItem::StaticClass(),
      &TXUICustomSearchVersionItem::StaticClass(),
      &TXUIFolderSearchVersionItem::StaticClass(),
      &TXUIRegSearchVersionItem::StaticClass(),
  };
  return kClasses;
}

bool RegisterSetupClasses() {
  bool ok = true;
  for (const TXClass* cls : SetupClasses()) ok = RegisterClass(*cls) && ok;
  return ok;
}

}  // namespace vantor
