// The container filers of setup scripts (TXInstallFiler) and uninstall records
// (TXUninstallFiler).
//
// Both write one group "Data": header 0 holds the root (TXInstall or TXUndo)
// with the design's header image as a record of its own (item -1001), and
// every item of the root's Items follows as a header of its own; a file item's
// content is a compressed record of that header (entry "Data"), not part of
// the item's object form. A script may also travel with language files: a
// TXInstallPackage gets a group "Languages" in front.
//
//   TXInstall script;
//   LoadFromStream(stream, FilerClassOf<TXInstallFiler>(), &script);
#pragma once

#include <cstdint>
#include <string>

#include "setup/install.h"
#include "setup/undo.h"
#include "storage/filer.h"
#include "storage/stream_filer.h"
#include "storage/stream_filer_group.h"
#include "storage/stream_item.h"

namespace vantor {

class TXInstallFilerGroup : public TXRStreamFilerGroup {
 public:
  TXInstallFilerGroup() { GroupName = "Data"; }

  bool FillRootIndex() override;
  bool WriteCustomRootEntry(TXDataIndexItem& entry) override;
  bool BindRootData() override;
  bool FillItemIndex(TXPersistent& item) override;
  bool WriteCustomItemEntry(TXPersistent& item, TXDataIndexItem& entry) override;
  bool BindItemData(TXPersistent& item, int32_t header_index) override;
  void AfterWriteItem(TXPersistent& item, int32_t header_index) override;

 private:
  TXCustomUI* Root() const;
  bool saved_image_stored_ = true;
};

// A setup script wrapped together with language files (stream items).
class TXInstallPackage : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXInstallPackage, TXPersistent);

  TXInstall Install;
  TXStreamCollection Languages;
};

// Setup scripts: strict (a container cut short fails the load), any identity.
class TXInstallFiler : public TXRStreamFiler {
 public:
  TXInstallFiler() { Strict = true; }
  // A TXCustomUI gets the group "Data"; a TXInstallPackage "Languages" first,
  // then "Data" for its script.
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override;
};

// Uninstall records: not strict, so a record cut short still gives its items.
class TXUninstallFiler : public TXRStreamFiler {
 public:
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override;
};

// The usual calls: default options, mode 0, no raising.
bool LoadInstall(TStream& stream, TXInstall& script);
bool LoadInstallFile(const std::string& file_name, TXInstall& script);
bool SaveInstallFile(const std::string& file_name, TXInstall& script);
bool LoadUndoFile(const std::string& file_name, TXUndo& record);
bool SaveUndoFile(const std::string& file_name, TXUndo& record);

}  // namespace vantor
