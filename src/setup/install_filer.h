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

// The most one file may inflate to in all, items and compressed data objects
// together. A setup script carries the content of the files it installs (the
// product is tens of megabytes) and its language files: 256 MiB leaves room
// for several times that, and keeps a 32-bit installer clear of exhausting
// its address space on a forged container. Uninstall records hold paths,
// registry values and settings, never file contents: 64 MiB.
inline constexpr int64_t kScriptMaxInflated = int64_t{256} << 20;
inline constexpr int64_t kRecordMaxInflated = int64_t{64} << 20;

// Setup scripts: strict (a container cut short fails the load), any identity,
// at most kScriptMaxInflated.
class TXInstallFiler : public TXRStreamFiler {
 public:
  TXInstallFiler() {
    Strict = true;
    MaxInflated = kScriptMaxInflated;
  }
  // A TXCustomUI gets the group "Data"; a TXInstallPackage "Languages" first,
  // then "Data" for its script.
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override;
};

// Uninstall records: not strict, so a record cut short still gives its items;
// at most kRecordMaxInflated.
class TXUninstallFiler : public TXRStreamFiler {
 public:
  TXUninstallFiler() { MaxInflated = kRecordMaxInflated; }
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override;
};

// The usual calls: default options, mode 0, no raising.
bool LoadInstall(TStream& stream, TXInstall& script);
bool LoadInstallFile(const std::string& file_name, TXInstall& script);
bool SaveInstallFile(const std::string& file_name, TXInstall& script);
bool LoadUndoFile(const std::string& file_name, TXUndo& record);
bool SaveUndoFile(const std::string& file_name, TXUndo& record);

}  // namespace vantor
