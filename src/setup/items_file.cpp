#include "setup/items_file.h"

namespace vantor {

const TXClass& TXUIFolderItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIFolderItem, TXUICustomItem>("TXUIFolderItem")
                                 .Property("FolderName", &TXUIFolderItem::FolderName);
  return cls;
}

void TXUIFolderItem::ExpandPaths() {
  ExpandEach({&FolderName});
}

const TXClass& TXUIDelFolderItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIDelFolderItem, TXUIFolderItem>("TXUIDelFolderItem");
  return cls;
}

const TXClass& TXUICustomFileItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUICustomFileItem, TXUICustomItem>("TXUICustomFileItem")
          .Property("FileName", &TXUICustomFileItem::FileName);
  return cls;
}

void TXUICustomFileItem::ExpandPaths() {
  ExpandEach({&FileName});
}

const TXClass& TXUIFileItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIFileItem, TXUICustomFileItem>("TXUIFileItem")
                                 .Property("Options", &TXUIFileItem::Options)
                                 .Property("ProtectedRelease", &TXUIFileItem::ProtectedRelease)
                                 .Property("Data", &TXUIFileItem::Data);
  return cls;
}

void TXUIFileItem::SetDataStorable(bool storable) {
  Data.SetStored(storable);
}

void TXUIFileItem::CopyFrom(const TXPersistent& source) {
  TXUICustomFileItem::CopyFrom(source);
  // Data brings its bytes along even when the source keeps them out of its
  // stored form, so an undo copy still carries the content.
  if (const auto* file = dynamic_cast<const TXUIFileItem*>(&source)) DataIndex = file->DataIndex;
}

const TXClass& TXUITextFileItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUITextFileItem, TXUICustomFileItem>("TXUITextFileItem")
          .Property("TextName", &TXUITextFileItem::TextName)
          .Property("Options", &TXUITextFileItem::Options);
  return cls;
}

void TXUITextFileItem::CopyFrom(const TXPersistent& source) {
  TXUICustomFileItem::CopyFrom(source);
  if (const auto* text_file = dynamic_cast<const TXUITextFileItem*>(&source)) {
    FileText = text_file->FileText;
  }
}

const TXClass& TXUICopyFileItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUICopyFileItem, TXUICustomFileItem>("TXUICopyFileItem")
          .Property("SourceName", &TXUICopyFileItem::SourceName)
          .Property("Options", &TXUICopyFileItem::Options);
  return cls;
}

void TXUICopyFileItem::ExpandPaths() {
  ExpandEach({&FileName, &SourceName});
}

const TXClass& TXUIDelFileItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIDelFileItem, TXUICustomFileItem>("TXUIDelFileItem");
  return cls;
}

const TXClass& TXUICustomFilesItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUICustomFilesItem, TXUICustomItem>("TXUICustomFilesItem")
          .Property("IncludeSubFolders", &TXUICustomFilesItem::IncludeSubFolders)
          .Property("FolderName", &TXUICustomFilesItem::FolderName)
          .Property("Filter", &TXUICustomFilesItem::Filter);
  return cls;
}

void TXUICustomFilesItem::ExpandPaths() {
  ExpandEach({&FolderName});
}

const TXClass& TXUICopyFilesItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUICopyFilesItem, TXUICustomFilesItem>("TXUICopyFilesItem")
          .Property("SourceFolder", &TXUICopyFilesItem::SourceFolder)
          .Property("Options", &TXUICopyFilesItem::Options);
  return cls;
}

void TXUICopyFilesItem::ExpandPaths() {
  ExpandEach({&FolderName, &SourceFolder});
}

const TXClass& TXUIDelFilesItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIDelFilesItem, TXUICustomFilesItem>("TXUIDelFilesItem");
  return cls;
}

const TXClass& TXUIRenameFileItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIRenameFileItem, TXUICustomFileItem>("TXUIRenameFileItem")
          .Property("SourceName", &TXUIRenameFileItem::SourceName)
          .Property("Options", &TXUIRenameFileItem::Options);
  return cls;
}

void TXUIRenameFileItem::ExpandPaths() {
  ExpandEach({&FileName, &SourceName});
}

const TXClass& TXUIRenameFilesItem::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUIRenameFilesItem, TXUICustomFilesItem>("TXUIRenameFilesItem")
          .Property("SourceFilter", &TXUIRenameFilesItem::SourceFilter)
          .Property("Options", &TXUIRenameFilesItem::Options);
  return cls;
}

}  // namespace vantor
