// Registry keys and values, INI-like entries, profile strings and system
// parameters. Their actions live in registry_actions.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "setup/custom_item.h"

namespace vantor {

class TXUICustomXIniItem : public TXUICustomItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;
  std::string GetTarget() const override { return FileName; }

  std::string FileName;
  std::string ObjectName;
  std::string ObjectClass;
  std::string ValueName;
};

class TXUIXIniItem : public TXUICustomXIniItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  std::string Value;
  TXUIXIniOptions Options = optxNone;
};

class TXUIDelXIniItem : public TXUICustomXIniItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

// RootID holds the registry root as its 32-bit handle value (kHkey...).
class TXUICustomRegItem : public TXUICustomItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;
  std::string GetTarget() const override { return KeyName; }

  uint32_t RootID = 0;
  TXUIRegOptions Options = optrNone;
  std::string KeyName;
};

class TXUIRegKeyItem : public TXUICustomRegItem {
 public:
  TXUIRegKeyItem() { RootID = kHkeyCurrentUser; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

class TXUIDelRegKeyItem : public TXUICustomRegItem {
 public:
  TXUIDelRegKeyItem() { RootID = kHkeyCurrentUser; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

class TXUICustomRegValItem : public TXUICustomRegItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;

  std::string ValueName;
};

class TXUIRegValItem : public TXUICustomRegValItem {
 public:
  TXUIRegValItem() { RootID = kHkeyCurrentUser; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  std::string Value;
  TXUIRegValues ValueType = optrBoolean;
};

class TXUIDelRegValItem : public TXUICustomRegValItem {
 public:
  TXUIDelRegValItem() { RootID = kHkeyCurrentUser; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

// A call of the system's parameter-setting function.
class TXUISysParametersItem : public TXUICustomItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  TXUISysParametersOptions Options = optsNone;
  uint32_t Action = 0;
  uint32_t uiParam = 0;
};

// A profile section or string of the Windows initialisation file or of a
// private one (FileName).
class TXUISysProfilesItem : public TXUICustomItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  TXUISysProfileType ProfileType = optProfileString;
  std::string SectionName;
  std::string KeyName;
  std::string Value;
  std::string FileName;
};

}  // namespace vantor
