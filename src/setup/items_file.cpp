#include "setup/items_file.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUIFolderItem, table) {
  table.Property("FolderName", &TXUIFolderItem::FolderName).Expanded();
}

VANTOR_CLASS_TABLE(TXUIDelFolderItem, table) {}

VANTOR_CLASS_TABLE(TXUICustomFileItem, table) {
  table.Property("FileName", &TXUICustomFileItem::FileName).Expanded();
}

VANTOR_CLASS_TABLE(TXUIFileItem, table) {
  table.Property("Options", &TXUIFileItem::Options)
      .Property("ProtectedRelease", &TXUIFileItem::ProtectedRelease)
      .Property("Data", &TXUIFileItem::Data);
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

VANTOR_CLASS_TABLE(TXUITextFileItem, table) {
  table.Property("TextName", &TXUITextFileItem::TextName)
      .Property("Options", &TXUITextFileItem::Options);
}

void TXUITextFileItem::CopyFrom(const TXPersistent& source) {
  TXUICustomFileItem::CopyFrom(source);
  if (const auto* text_file = dynamic_cast<const TXUITextFileItem*>(&source)) {
    FileText = text_file->FileText;
  }
}

VANTOR_CLASS_TABLE(TXUICopyFileItem, table) {
  table.Property("SourceName", &TXUICopyFileItem::SourceName)
      .Expanded()
      .Property("Options", &TXUICopyFileItem::Options);
}

VANTOR_CLASS_TABLE(TXUIDelFileItem, table) {}

VANTOR_CLASS_TABLE(TXUICustomFilesItem, table) {
  table.Property("IncludeSubFolders", &TXUICustomFilesItem::IncludeSubFolders)
      .Property("FolderName", &TXUICustomFilesItem::FolderName)
      .Expanded()
      .Property("Filter", &TXUICustomFilesItem::Filter);
}

VANTOR_CLASS_TABLE(TXUICopyFilesItem, table) {
  table.Property("SourceFolder", &TXUICopyFilesItem::SourceFolder)
      .Expanded()
      .Property("Options", &TXUICopyFilesItem::Options);
}

VANTOR_CLASS_TABLE(TXUIDelFilesItem, table) {}

VANTOR_CLASS_TABLE(TXUIRenameFileItem, table) {
  table.Property("SourceName", &TXUIRenameFileItem::SourceName)
      .Expanded()
      .Property("Options", &TXUIRenameFileItem::Options);
}

VANTOR_CLASS_TABLE(TXUIRenameFilesItem, table) {
  table.Property("SourceFilter", &TXUIRenameFilesItem::SourceFilter)
      .Property("Options", &TXUIRenameFilesItem::Options);
}

}  // namespace vantor
