#include "storage/stream_filer_group.h"

#include <algorithm>
#include <limits>
#include <new>
#include <type_traits>
#include <variant>

#include "core/error_store.h"
#include "storage/collection.h"
#include "storage/filerable.h"
#include "storage/guarded_run.h"
#include "storage/object_list.h"
#include "storage/object_xml.h"
#include "storage/stream_item.h"

namespace vantor {
namespace {

[[noreturn]] void Raise(int32_t code, const std::string& text = {}) {
  SetFirstError(code, 0, text, true);
  RaiseLastError();  // not reached: SetFirstError raised already
}

bool IsDataIndexId(int32_t id) {
  return id == 6 || id == -6;
}

std::string BytesText(const TMemoryStream& stream) {
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Clears the group's per-operation state however the operation ends.
template <class F>
class OnExit {
 public:
  explicit OnExit(F f) : f_(std::move(f)) {}
  ~OnExit() { f_(); }

 private:
  F f_;
};

}  // namespace

TXRStreamFilerGroup::TXRStreamFilerGroup() {
  WriteOptions = TXFilerOptionSet{fwoRoot, fwoRootIndex, fwoItemIndex};
}

void TXRStreamFilerGroup::ReadEntry(int32_t slot, TStream& destination) {
  if (!container_) Raise(kErrRead, "no container");
  destination.SetSize(0);
  container_->ReadItem(GroupName, current_header_, slot, true, progress_, destination);
}

void TXRStreamFilerGroup::WriteEntry(int32_t id, TStream& source) {
  if (!container_) Raise(kErrWrite, "no container");
  container_->WriteItem(id, source, true, progress_);
}

// --- reading -----------------------------------------------------------------

bool TXRStreamFilerGroup::ReadGroup(TXRStream& container, IXProgress* progress) {
  container_ = &container;
  progress_ = nullptr;
  current_header_ = -1;
  OnExit reset([this] {
    container_ = nullptr;
    progress_ = nullptr;
  });
  return CatchToResult(kErrRead, [&] {
    if (!container.CanRead()) Raise(kErrRead, "container not readable");
    container.SelectGroup(GroupName);
    const TXRGroupObject* group = container.Groups().Current();
    if (!group) Raise(kErrRead, GroupName);
    const auto headers = static_cast<int32_t>(
        std::min<size_t>(group->Headers.size(), std::numeric_limits<int32_t>::max() - 1));
    if (progress) progress->SetMax(headers + 1);
    BeginStep(progress);
    int32_t start = 0;
    if (ReadOptions.Has(froRoot)) {
      if (!ReadRoot()) Raise(kErrRead, "root header");
      start = 1;
    } else {
      start = WriteOptions.Has(fwoRoot) ? 1 : 0;
    }
    EndStep();
    if (Items && (Items->AsCollection() || Items->AsObjectList())) {
      for (int32_t header = start; header < headers; ++header) {
        BeginStep(progress);
        if (ReadItemHeader(header) == HeaderRead::kFailed) Raise(kErrRead, "item header");
        EndStep();
      }
    }
    return AfterReadGroup();
  });
}

bool TXRStreamFilerGroup::ReadRoot() {
  if (!RootObject) return true;
  current_header_ = 0;
  if (!BeforeReadRoot()) Raise(kErrRead, "root refused");
  TMemoryStream buffer;
  ReadEntry(0, buffer);
  current_item_count_ = static_cast<uint16_t>(container_->LastReadItemCount());
  if (!AfterReadTransform(buffer)) Raise(kErrRead, "root transform");
  if (!LoadIntoObject(buffer, *RootObject)) Raise(kErrRead, "root object");
  bool ok = AfterReadRoot();
  if (ok && ReadOptions.Has(froRootData)) ok = ReadHeaderData(1, nullptr);
  return ok;
}

bool TXRStreamFilerGroup::ReadHeaderData(int32_t index_slot, TXPersistent* item) {
  data_index_.Clear();
  const TXRGroupObject* group = container_->FindGroup(GroupName);
  if (!group || current_header_ < 0 ||
      static_cast<size_t>(current_header_) >= group->Headers.size()) {
    Raise(kErrRead, "header");
  }
  const TXRHeaderObject& header = *group->Headers[static_cast<size_t>(current_header_)];
  bool loaded = false;
  if (index_slot < static_cast<int32_t>(header.Items.size()) &&
      IsDataIndexId(header.Items[static_cast<size_t>(index_slot)].Id)) {
    TMemoryStream buffer;
    container_->ReadItemWithId(GroupName, current_header_, index_slot, -6, true, progress_, buffer);
    loaded = LoadIntoObject(buffer, data_index_);
  }
  // Without an index there is nothing to bind.
  if (!loaded) return true;
  const bool bound = item ? BindItemData(*item, current_header_) : BindRootData();
  if (!bound) return false;
  for (int i = 0; i < data_index_.Count(); ++i) {
    TXDataIndexItem& entry = data_index_[i];
    if (!entry.Bound() || entry.Idx <= 0) continue;
    const TXDataTarget target = entry.Target();
    if (auto* stream = std::get_if<TStream*>(&target)) {
      ReadEntry(entry.Idx, **stream);
    } else if (auto* text = std::get_if<std::string*>(&target)) {
      TMemoryStream buffer;
      ReadEntry(entry.Idx, buffer);
      **text = BytesText(buffer);
    } else if (auto* object = std::get_if<TXPersistent*>(&target)) {
      TMemoryStream buffer;
      ReadEntry(entry.Idx, buffer);
      std::unique_ptr<TXPersistent> loaded_object = LoadNewObject(buffer);
      if (!loaded_object) Raise(kErrRead, entry.Name);
      (*object)->CopyFrom(*loaded_object);
    }
  }
  return true;
}

TXRStreamFilerGroup::HeaderRead TXRStreamFilerGroup::ReadItemHeader(int32_t header_index) {
  current_header_ = header_index;
  if (!container_->CanRead()) {
    SetFirstError(kErrRead, 0, "container not readable");
    return HeaderRead::kFailed;
  }
  if (!AcceptedTags.empty()) {
    std::string tag;
    container_->ReadItemText(GroupName, header_index, 0, true, progress_, tag);
    if (!AcceptsTag(tag)) {
      SetError(kErrSuccessNoData, 0, tag);
      return HeaderRead::kRejected;
    }
  }
  TMemoryStream buffer;
  container_->ReadItem(GroupName, header_index, 1, true, progress_, buffer);
  current_item_count_ = static_cast<uint16_t>(container_->LastReadItemCount());
  if (!AfterReadTransform(buffer)) {
    SetFirstError(kErrRead, 0, "item transform");
    return HeaderRead::kFailed;
  }

  TXCollection* collection = Items->AsCollection();
  TXObjectList* list = collection ? nullptr : Items->AsObjectList();
  TXPersistent* created = nullptr;
  if (collection) {
    created = LoadCollectionItem(*collection, buffer);
  } else if (list) {
    std::unique_ptr<TXPersistent> object = LoadNewObject(buffer);
    if (object) created = list->Add(std::move(object));
  }
  if (!created) {
    SetFirstError(kErrRead, 0, "item object");
    return HeaderRead::kFailed;
  }
  auto remove = [&] {
    if (collection) {
      const int index = collection->IndexOf(static_cast<TXCollectionItem*>(created));
      if (index >= 0) collection->Delete(index);
    } else {
      const int index = list->IndexOf(created);
      if (index >= 0) list->Delete(index);
    }
  };
  try {
    if (auto* filerable = dynamic_cast<IXFilerable*>(created)) {
      filerable->SetFilerIndex(header_index);
    }
    bool ok = AfterReadItem(*created, header_index);
    if (ok && ReadOptions.Has(froItemData)) ok = ReadHeaderData(2, created);
    if (!ok) {
      remove();
      SetFirstError(kErrRead, 0, "item refused");
      return HeaderRead::kFailed;
    }
  } catch (...) {
    remove();
    throw;
  }
  return HeaderRead::kRead;
}

// --- writing -----------------------------------------------------------------

bool TXRStreamFilerGroup::WriteGroup(TXRStream& container, IXProgress* progress) {
  container_ = &container;
  progress_ = nullptr;
  current_header_ = -1;
  OnExit reset([this] {
    container_ = nullptr;
    progress_ = nullptr;
  });
  if (!container.CanWrite()) {
    SetFirstError(kErrWrite, 0, "container not writable");
    return false;
  }
  container.SelectGroup(GroupName);
  BeforeWriteGroup();
  int count = 0;
  TXCollection* collection = Items ? Items->AsCollection() : nullptr;
  TXObjectList* list = Items && !collection ? Items->AsObjectList() : nullptr;
  if (collection) count = collection->Count();
  if (list) count = list->Count();
  if (progress) progress->SetMax(count + 2);

  BeginStep(progress);
  if (!container.FindGroup(GroupName)) {
    container.AddGroup(GroupName, {}, true, progress_);
  }
  EndStep();
  BeginStep(progress);
  if (WriteOptions.Has(fwoRoot)) {
    try {
      WriteRootHeader();
    } catch (...) {
      container.AbortHeader();
      SetFirstError(kErrWrite, 0, "root header");
      throw;
    }
  }
  EndStep();
  for (int i = 0; i < count; ++i) {
    TXPersistent& element =
        collection ? static_cast<TXPersistent&>(collection->Item(i)) : list->At(i);
    BeginStep(progress);
    try {
      WriteItemHeader(element);
    } catch (const std::exception&) {
      // The element is skipped; the container still ends where it did.
      container.AbortHeader();
      AfterWriteItem(element, -1);
    }
    EndStep();
  }
  return true;
}

void TXRStreamFilerGroup::BeginStep(IXProgress* progress) {
  progress_ = progress != nullptr ? progress->StartStep() : nullptr;
}

void TXRStreamFilerGroup::EndStep() {
  if (progress_ != nullptr) progress_->Finish();
  progress_ = nullptr;
}

void TXRStreamFilerGroup::PrepareIndex(int32_t fixed_items, bool enabled) {
  data_index_.Clear();
  current_item_count_ = fixed_items;
  data_index_.SetEnabled(enabled);
  data_index_.DataIndex.SetFirstIndex(fixed_items);
}

void TXRStreamFilerGroup::WriteRootHeader() {
  const TXRGroupObject* group = container_->FindGroup(GroupName);
  current_header_ = group ? static_cast<int32_t>(group->Headers.size()) : 0;
  if (!RootObject) {
    container_->BeginHeader(GroupName, RootHeaderKind, true, progress_, 1);
    TMemoryStream empty;
    WriteEntry(0, empty);
    container_->EndHeader(progress_, true);
    return;
  }
  PrepareIndex(RootFixedItems, WriteOptions.Has(fwoRootIndex));
  if (data_index_.Enabled()) {
    if (!FillRootIndex()) Raise(kErrWrite, "root index");
    current_item_count_ = data_index_.Count() + RootFixedItems;
  }
  if (auto* storable = dynamic_cast<IXDataStorable*>(RootObject)) {
    storable->SetStoreData(WriteOptions.Has(fwoRootStoreData));
  }
  TMemoryStream buffer;
  if (!StoreObject(*RootObject, buffer)) Raise(kErrWrite, "root object");
  if (!BeforeWriteTransform(buffer)) Raise(kErrWrite, "root transform");

  container_->BeginHeader(GroupName, RootHeaderKind, true, progress_, current_item_count_);
  WriteEntry(-3, buffer);
  if (data_index_.Enabled()) {
    TMemoryStream index;
    if (!StoreObject(data_index_, index)) Raise(kErrWrite, "root index");
    WriteEntry(-6, index);
  }
  WriteDataEntries(nullptr);
  container_->EndHeader(progress_, true);
}

void TXRStreamFilerGroup::WriteItemHeader(TXPersistent& item) {
  const TXRGroupObject* group = container_->FindGroup(GroupName);
  current_header_ = group ? static_cast<int32_t>(group->Headers.size()) : 0;
  if (auto* storable = dynamic_cast<IXDataStorable*>(&item)) {
    storable->SetStoreData(WriteOptions.Has(fwoItemStoreData));
  }
  PrepareIndex(ItemFixedItems, WriteOptions.Has(fwoItemIndex));
  if (data_index_.Enabled()) {
    if (!FillItemIndex(item)) Raise(kErrWrite, "item index");
    current_item_count_ = data_index_.Count() + ItemFixedItems;
  }
  int32_t object_id = -3;
  if (dynamic_cast<TXCollectionItem*>(&item)) {
    object_id = -4;
  } else if (dynamic_cast<TXComponent*>(&item)) {
    object_id = -5;
  }
  TMemoryStream buffer;
  if (!StoreObject(item, buffer)) Raise(kErrWrite, "item object");
  if (!BeforeWriteTransform(buffer)) Raise(kErrWrite, "item transform");
  const auto* filerable = dynamic_cast<IXFilerable*>(&item);
  const std::string tag = filerable ? filerable->GetFilerTag() : std::string();

  container_->BeginHeader(GroupName, ItemHeaderKind, true, progress_, current_item_count_);
  TReadOnlyMemoryStream tag_stream(tag.data(), tag.size());
  WriteEntry(-1, tag_stream);
  WriteEntry(object_id, buffer);
  if (data_index_.Enabled()) {
    TMemoryStream index;
    if (!StoreObject(data_index_, index)) Raise(kErrWrite, "item index");
    WriteEntry(-6, index);
  }
  WriteDataEntries(&item);
  container_->EndHeader(progress_, true);

  group = container_->FindGroup(GroupName);
  const int32_t written = group ? static_cast<int32_t>(group->Headers.size()) - 1 : -1;
  if (auto* target = dynamic_cast<IXFilerable*>(&item)) target->SetFilerIndex(written);
  AfterWriteItem(item, written);
}

void TXRStreamFilerGroup::WriteDataEntries(TXPersistent* item) {
  for (int i = 0; i < data_index_.Count(); ++i) {
    TXDataIndexItem& entry = data_index_[i];
    const uint16_t before = container_->WrittenItemCount();
    const TXDataTarget target = entry.Target();
    if (auto* stream = std::get_if<TStream*>(&target)) {
      WriteEntry(-2, **stream);
    } else if (auto* text = std::get_if<std::string*>(&target)) {
      TReadOnlyMemoryStream source((*text)->data(), (*text)->size());
      WriteEntry(-1, source);
    } else if (auto* object = std::get_if<TXPersistent*>(&target)) {
      TMemoryStream buffer;
      if (!StoreObject(**object, buffer)) Raise(kErrWrite, entry.Name);
      WriteEntry(-3, buffer);
    } else {
      const bool ok = item ? WriteCustomItemEntry(*item, entry) : WriteCustomRootEntry(entry);
      if (!ok) Raise(kErrWrite, entry.Name);
    }
    // Every entry keeps its own slot (its Idx), also when a custom hook wrote
    // nothing: the empty slot stays zero.
    if (container_->WrittenItemCount() == before) {
      TMemoryStream empty;
      WriteEntry(0, empty);
    }
  }
}

// --- stream items ------------------------------------------------------------

TXRStreamItemsFilerGroup::TXRStreamItemsFilerGroup() {
  GroupName = "Streams";
  ItemHeaderKind = 2;
}

bool TXRStreamItemsFilerGroup::FillItemIndex(TXPersistent& item) {
  auto* stream_item = dynamic_cast<TXCustomStreamItem*>(&item);
  if (!stream_item) return true;
  // The bytes travel as the entry's item, not inline in the item's XML.
  TXStreamObject& data = stream_item->DataObject();
  changed_item_ = &item;
  saved_stored_ = data.Stored();
  data.SetStored(WriteOptions.Has(fwoItemStoreData));
  DataIndex().Add("Data").SetTarget(&data.DataStream);
  return true;
}

bool TXRStreamItemsFilerGroup::BindItemData(TXPersistent& item, int32_t /*header_index*/) {
  auto* stream_item = dynamic_cast<TXCustomStreamItem*>(&item);
  if (!stream_item) return true;
  TXStreamObject& data = stream_item->DataObject();
  data.DataStream.Clear();
  if (TXDataIndexItem* entry = DataIndex().DataIndex.Find("Data")) entry->Bind(&data.DataStream);
  return true;
}

void TXRStreamItemsFilerGroup::AfterWriteItem(TXPersistent& item, int32_t /*header_index*/) {
  if (&item != changed_item_) return;
  changed_item_ = nullptr;
  static_cast<TXCustomStreamItem&>(item).DataObject().SetStored(saved_stored_);
}

}  // namespace vantor
