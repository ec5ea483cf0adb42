#include "setup/install_filer.h"

#include <exception>

#include "lang/lg_filer.h"
#include "setup/items_file.h"

namespace vantor {

namespace {

constexpr char kTopImageEntry[] = "TopImage";
constexpr char kFileDataEntry[] = "Data";
// The item id of a script's header image: negative, so stored compressed.
constexpr int32_t kTopImageId = -1001;
// A byte-stream item (compressed).
constexpr int32_t kStreamId = -2;

// Hooks answer false instead of letting a failure escape, so the group treats
// the header as failed.
template <class F>
bool Guarded(F&& body) {
  try {
    return body();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

TXCustomUI* TXInstallFilerGroup::Root() const {
  return dynamic_cast<TXCustomUI*>(RootObject);
}

bool TXInstallFilerGroup::FillRootIndex() {
  return Guarded([&] {
    TXCustomUI* root = Root();
    DataIndex().SetEnabled(true);
    DataIndex().LgID = 0;
    TXDataIndexItem& entry = DataIndex().Add(kTopImageEntry);
    const auto* record = dynamic_cast<const TXUndo*>(root);
    entry.LgID = record != nullptr ? record->LgID : 0;
    if (root != nullptr) {
      // The image bytes go into their own record; keep them out of the root's
      // object form until that record is written.
      saved_image_stored_ = root->Design.TopImage.Stored();
      root->Design.TopImage.SetStored(false);
    }
    return true;
  });
}

bool TXInstallFilerGroup::WriteCustomRootEntry(TXDataIndexItem& entry) {
  return Guarded([&] {
    TXCustomUI* root = Root();
    if (entry.Name != kTopImageEntry || root == nullptr) return true;
    TXImageObject& image = root->Design.TopImage;
    image.SetStored(saved_image_stored_);
    WriteEntry(kTopImageId, image.DataStream);
    return true;
  });
}

bool TXInstallFilerGroup::BindRootData() {
  return Guarded([&] {
    TXCustomUI* root = Root();
    TXDataIndexItem* entry = DataIndex().DataIndex.Find(kTopImageEntry);
    if (root == nullptr || entry == nullptr) return true;
    root->Design.TopImage.DataStream.Clear();
    entry->Bind(&root->Design.TopImage.DataStream);
    return true;
  });
}

bool TXInstallFilerGroup::FillItemIndex(TXPersistent& item) {
  return Guarded([&] {
    DataIndex().SetEnabled(true);
    DataIndex().LgID = 0;
    if (dynamic_cast<TXUIFileItem*>(&item) != nullptr) DataIndex().Add(kFileDataEntry);
    return true;
  });
}

bool TXInstallFilerGroup::WriteCustomItemEntry(TXPersistent& item, TXDataIndexItem& entry) {
  return Guarded([&] {
    auto* file = dynamic_cast<TXUIFileItem*>(&item);
    if (file != nullptr && entry.Name == kFileDataEntry)
      WriteEntry(kStreamId, file->Data.DataStream);
    return true;
  });
}

bool TXInstallFilerGroup::BindItemData(TXPersistent& item, int32_t /*header_index*/) {
  return Guarded([&] {
    auto* file = dynamic_cast<TXUIFileItem*>(&item);
    if (file == nullptr || Container() == nullptr || !Container()->CanRead()) return true;
    file->Data.DataStream.Clear();
    file->DataIndex = DataIndex().IndexOf(kFileDataEntry);
    if (file->DataIndex != 0) {
      DataIndex().DataIndex.Find(kFileDataEntry)->Bind(&file->Data.DataStream);
    }
    return true;
  });
}

void TXInstallFilerGroup::AfterWriteItem(TXPersistent& item, int32_t /*header_index*/) {
  // The filer turned inline storage off for the write; the item in memory
  // goes back to the default.
  if (auto* file = dynamic_cast<TXUIFileItem*>(&item)) file->SetDataStorable(true);
}

VANTOR_CLASS_TABLE(TXInstallPackage, table) {}

void TXInstallFiler::Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) {
  TXRStreamFiler::Attach(object, mode, options);
  if (auto* package = dynamic_cast<TXInstallPackage*>(object)) {
    AddGroup<TXLgsFilerGroup>("Languages", nullptr, &package->Languages);
    AddGroup<TXInstallFilerGroup>("Data", &package->Install, &package->Install.Items);
  } else if (auto* root = dynamic_cast<TXCustomUI*>(object)) {
    AddGroup<TXInstallFilerGroup>("Data", root, &root->Items);
  }
}

void TXUninstallFiler::Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) {
  TXRStreamFiler::Attach(object, mode, options);
  if (auto* root = dynamic_cast<TXCustomUI*>(object)) {
    AddGroup<TXInstallFilerGroup>("Data", root, &root->Items);
  }
}

bool LoadInstall(TStream& stream, TXInstall& script) {
  return LoadFromStream(stream, FilerClassOf<TXInstallFiler>(), &script);
}

bool LoadInstallFile(const std::string& file_name, TXInstall& script) {
  return LoadFromFile(file_name, FilerClassOf<TXInstallFiler>(), &script);
}

bool SaveInstallFile(const std::string& file_name, TXInstall& script) {
  return SaveToFile(file_name, FilerClassOf<TXInstallFiler>(), &script);
}

bool LoadUndoFile(const std::string& file_name, TXUndo& record) {
  return LoadFromFile(file_name, FilerClassOf<TXUninstallFiler>(), &record);
}

bool SaveUndoFile(const std::string& file_name, TXUndo& record) {
  return SaveToFile(file_name, FilerClassOf<TXUninstallFiler>(), &record);
}

}  // namespace vantor
