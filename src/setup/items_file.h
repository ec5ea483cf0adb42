// Folder and file items: create and remove folders, write, copy, move and
// delete files. Their actions live in file_actions.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "setup/custom_item.h"
#include "storage/stream_object.h"

namespace vantor {

class TXUIFolderItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUIFolderItem, TXUICustomItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return FolderName; }

  std::string FolderName;
};

class TXUIDelFolderItem : public TXUIFolderItem {
  VANTOR_PERSISTENT_CLASS(TXUIDelFolderItem, TXUIFolderItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

class TXUICustomFileItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUICustomFileItem, TXUICustomItem);

  std::string GetTarget() const override { return FileName; }

  std::string FileName;
};

// A file whose content travels with the script. In a script container the
// content is a record of its own next to the item (install_filer.h); inline
// storage in the item's object form is only used outside containers.
class TXUIFileItem : public TXUICustomFileItem {
  VANTOR_PERSISTENT_CLASS(TXUIFileItem, TXUICustomFileItem);

  void SetDataStorable(bool storable) override;
  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  void CopyFrom(const TXPersistent& source) override;

  TXUIFileOptions Options = optfNone;
  std::string ProtectedRelease;
  // The content (DataStream), its Version and TimeStamp.
  TXStreamObject Data;

  // Run time: the table index of the content record in the item's header of
  // the script container (0 when there is none).
  int32_t DataIndex = 0;
};

// A file written from a text item of the script (TextName, resolved by
// SortItems into FileText).
class TXUITextFileItem : public TXUICustomFileItem {
  VANTOR_PERSISTENT_CLASS(TXUITextFileItem, TXUICustomFileItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  void CopyFrom(const TXPersistent& source) override;

  std::string TextName;
  TXUIFileOptions Options = optfNone;

  // Run time: the text to write, filled by TXInstall::SortItems.
  std::string FileText;
};

class TXUICopyFileItem : public TXUICustomFileItem {
  VANTOR_PERSISTENT_CLASS(TXUICopyFileItem, TXUICustomFileItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  std::string SourceName;
  TXUIFileOptions Options = optfNone;
};

class TXUIDelFileItem : public TXUICustomFileItem {
  VANTOR_PERSISTENT_CLASS(TXUIDelFileItem, TXUICustomFileItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
};

// Items working on the files of a folder that match Filter.
class TXUICustomFilesItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUICustomFilesItem, TXUICustomItem);

  bool IncludeSubFolders = false;
  std::string FolderName;
  std::string Filter;
};

class TXUICopyFilesItem : public TXUICustomFilesItem {
  VANTOR_PERSISTENT_CLASS(TXUICopyFilesItem, TXUICustomFilesItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return FolderName + Filter; }

  std::string SourceFolder;
  TXUIFileOptions Options = optfNone;
};

class TXUIDelFilesItem : public TXUICustomFilesItem {
  VANTOR_PERSISTENT_CLASS(TXUIDelFilesItem, TXUICustomFilesItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return FolderName + Filter; }
};

class TXUIRenameFileItem : public TXUICustomFileItem {
  VANTOR_PERSISTENT_CLASS(TXUIRenameFileItem, TXUICustomFileItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;

  std::string SourceName;
  TXUIFileOptions Options = optfNone;
};

// Changes the extension of the matching files (SourceFilter to Filter).
class TXUIRenameFilesItem : public TXUICustomFilesItem {
  VANTOR_PERSISTENT_CLASS(TXUIRenameFilesItem, TXUICustomFilesItem);

  bool Execute(std::unique_ptr<TXUICustomItem>& undo) override;
  std::string GetTarget() const override { return FolderName + Filter; }

  std::string SourceFilter;
  TXUIFileOptions Options = optfNone;
};

}  // namespace vantor
