// Version-search items: where the version search looks for an installed copy
// (a folder, or a folder named by a registry value). They do nothing when the
// installation run executes them.
#pragma once

#include <cstdint>
#include <string>

#include "setup/custom_item.h"

namespace vantor {

class TXUICustomSearchVersionItem : public TXUICustomItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;

  std::string FileName;
  std::string FromVersion;
  std::string ToVersion;
  TXUISearchOptions Find = optfOld;
  TXUISearchCheckOptions Options = optcVersion;
};

class TXUIFolderSearchVersionItem : public TXUICustomSearchVersionItem {
 public:
  TXUIFolderSearchVersionItem() { Section = isSearch; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
};

class TXUIRegSearchVersionItem : public TXUICustomSearchVersionItem {
 public:
  TXUIRegSearchVersionItem() { Section = isSearch; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;

  uint32_t RootID = kHkeyCurrentUser;
  std::string KeyName;
  std::string ValueName;
};

}  // namespace vantor
