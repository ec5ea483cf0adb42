// Program groups and shortcuts, placed below a shell special folder
// (FolderID; 2 is the Programs folder). Their actions live in group_actions.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "setup/custom_item.h"

namespace vantor {

// Shell folder id of the user's Programs folder, where groups go by default.
constexpr int32_t kFolderIdPrograms = 2;

class TXUICustomGroupItem : public TXUICustomItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }

  int32_t FolderID = 0;
};

class TXUIGroupItem : public TXUICustomGroupItem {
 public:
  TXUIGroupItem() { FolderID = kFolderIdPrograms; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return GroupName; }

  std::string GroupName;
};

class TXUIDelGroupItem : public TXUIGroupItem {
 public:
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

// A shortcut file LinkName (with its extension, possibly below a group folder).
class TXUIIconItem : public TXUICustomGroupItem {
 public:
  TXUIIconItem() { FolderID = kFolderIdPrograms; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return LinkName; }

  int32_t IconIndex = 0;
  bool IsDesktop = false;
  std::string LinkName;
  std::string Description;
  std::string FileName;
  std::string Parameters;
  std::string WorkingFolder;
};

class TXUIDelIconItem : public TXUICustomGroupItem {
 public:
  TXUIDelIconItem() { FolderID = kFolderIdPrograms; }
  static const TXClass& StaticClass();
  const TXClass& ClassInfo() const override { return StaticClass(); }
  void ExpandPaths() override;
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return LinkName; }

  std::string LinkName;
};

}  // namespace vantor
