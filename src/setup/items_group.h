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
  VANTOR_PERSISTENT_CLASS(TXUICustomGroupItem, TXUICustomItem);

  int32_t FolderID = 0;
};

class TXUIGroupItem : public TXUICustomGroupItem {
  VANTOR_PERSISTENT_CLASS(TXUIGroupItem, TXUICustomGroupItem);

  TXUIGroupItem() { FolderID = kFolderIdPrograms; }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return GroupName; }

  std::string GroupName;
};

class TXUIDelGroupItem : public TXUIGroupItem {
  VANTOR_PERSISTENT_CLASS(TXUIDelGroupItem, TXUIGroupItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

// A shortcut file LinkName (with its extension, possibly below a group folder).
class TXUIIconItem : public TXUICustomGroupItem {
  VANTOR_PERSISTENT_CLASS(TXUIIconItem, TXUICustomGroupItem);

  TXUIIconItem() { FolderID = kFolderIdPrograms; }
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
  VANTOR_PERSISTENT_CLASS(TXUIDelIconItem, TXUICustomGroupItem);

  TXUIDelIconItem() { FolderID = kFolderIdPrograms; }
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return LinkName; }

  std::string LinkName;
};

}  // namespace vantor
