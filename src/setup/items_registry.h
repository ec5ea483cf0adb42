// Registry keys and values, INI-like entries, profile strings and system
// parameters. Their actions live in registry_actions.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "setup/custom_item.h"

namespace vantor {

class TXUICustomXIniItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUICustomXIniItem, TXUICustomItem);

  std::string GetTarget() const override { return FileName; }

  std::string FileName;
  std::string ObjectName;
  std::string ObjectClass;
  std::string ValueName;
};

class TXUIXIniItem : public TXUICustomXIniItem {
  VANTOR_PERSISTENT_CLASS(TXUIXIniItem, TXUICustomXIniItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  std::string Value;
  TXUIXIniOptions Options = optxNone;
};

class TXUIDelXIniItem : public TXUICustomXIniItem {
  VANTOR_PERSISTENT_CLASS(TXUIDelXIniItem, TXUICustomXIniItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

// RootID holds the registry root as its 32-bit handle value (kHkey...).
class TXUICustomRegItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUICustomRegItem, TXUICustomItem);

  std::string GetTarget() const override { return KeyName; }

  uint32_t RootID = 0;
  TXUIRegOptions Options = optrNone;
  std::string KeyName;
};

class TXUIRegKeyItem : public TXUICustomRegItem {
  VANTOR_PERSISTENT_CLASS(TXUIRegKeyItem, TXUICustomRegItem);

  TXUIRegKeyItem() { RootID = kHkeyCurrentUser; }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

class TXUIDelRegKeyItem : public TXUICustomRegItem {
  VANTOR_PERSISTENT_CLASS(TXUIDelRegKeyItem, TXUICustomRegItem);

  TXUIDelRegKeyItem() { RootID = kHkeyCurrentUser; }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

class TXUICustomRegValItem : public TXUICustomRegItem {
  VANTOR_PERSISTENT_CLASS(TXUICustomRegValItem, TXUICustomRegItem);

  std::string ValueName;
};

class TXUIRegValItem : public TXUICustomRegValItem {
  VANTOR_PERSISTENT_CLASS(TXUIRegValItem, TXUICustomRegValItem);

  TXUIRegValItem() { RootID = kHkeyCurrentUser; }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  std::string Value;
  TXUIRegValues ValueType = optrBoolean;
};

class TXUIDelRegValItem : public TXUICustomRegValItem {
  VANTOR_PERSISTENT_CLASS(TXUIDelRegValItem, TXUICustomRegValItem);

  TXUIDelRegValItem() { RootID = kHkeyCurrentUser; }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

// A call of the system's parameter-setting function.
class TXUISysParametersItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUISysParametersItem, TXUICustomItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  TXUISysParametersOptions Options = optsNone;
  uint32_t Action = 0;
  uint32_t uiParam = 0;
};

// A profile section or string of the Windows initialisation file or of a
// private one (FileName).
class TXUISysProfilesItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUISysProfilesItem, TXUICustomItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  TXUISysProfileType ProfileType = optProfileString;
  std::string SectionName;
  std::string KeyName;
  std::string Value;
  std::string FileName;
};

}  // namespace vantor
