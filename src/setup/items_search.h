// Version-search items: where the version search looks for an installed copy
// (a folder, or a folder named by a registry value). They do nothing when the
// installation run executes them.
#pragma once

#include <cstdint>
#include <string>

#include "setup/custom_item.h"

namespace vantor {

class TXUICustomSearchVersionItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUICustomSearchVersionItem, TXUICustomItem);

  std::string FileName;
  std::string FromVersion;
  std::string ToVersion;
  TXUISearchOptions Find = optfOld;
  TXUISearchCheckOptions Options = optcVersion;
};

class TXUIFolderSearchVersionItem : public TXUICustomSearchVersionItem {
  VANTOR_PERSISTENT_CLASS(TXUIFolderSearchVersionItem, TXUICustomSearchVersionItem);

  TXUIFolderSearchVersionItem() { Section = isSearch; }
};

class TXUIRegSearchVersionItem : public TXUICustomSearchVersionItem {
  VANTOR_PERSISTENT_CLASS(TXUIRegSearchVersionItem, TXUICustomSearchVersionItem);

  TXUIRegSearchVersionItem() { Section = isSearch; }

  uint32_t RootID = kHkeyCurrentUser;
  std::string KeyName;
  std::string ValueName;
};

}  // namespace vantor
