// Filer groups over one container group.
//
// Layout of a group in the container:
//
//   header 0 (root, write option 1)   kind RootHeaderKind (3)
//     slot 0  -3  the root object's XML form
//     slot 1  -6  the data index's XML form (empty slot when disabled)
//     slot 2… data entries
//   header 1…n (one per collection element)   kind ItemHeaderKind (4)
//     slot 0  -1  the element's tag text
//     slot 1  -4 / -5 / -3  the element's XML form (collection item / component / object)
//     slot 2  -6  the data index (empty slot when disabled)
//     slot 3… data entries
//
// Hooks for subclasses (all answer true or do nothing by default): fill the
// root or item index with entries and their targets before writing, bind the
// entries to read after reading an index, and write entries whose target is
// none of the standard kinds. While a group reads or writes, Container(),
// CurrentHeader() and DataIndex() describe the header at hand; ReadEntry and
// WriteEntry move an entry's item for custom hooks.
#pragma once

#include <cstdint>
#include <string>

#include "async/progress_interface.h"
#include "storage/container_stream.h"
#include "storage/data_index.h"
#include "storage/filer_group.h"
#include "storage/memory_stream.h"

namespace vantor {

class TXRStreamFilerGroup : public TXFilerGroup {
 public:
  TXRStreamFilerGroup();

  uint32_t RootHeaderKind = 3;
  uint32_t ItemHeaderKind = 4;
  // Table slots before the data entries: object and index / tag, object, index.
  int32_t RootFixedItems = 2;
  int32_t ItemFixedItems = 3;

  // Runs "reading a group": false when the group is missing or could not be
  // read (the reason is in the last-error store); the objects read so far stay.
  bool ReadGroup(TXRStream& container, IXProgress* progress = nullptr);
  // Runs "writing a group". A root header that cannot be written raises
  // EXError (45); an element whose header cannot be written is skipped.
  bool WriteGroup(TXRStream& container, IXProgress* progress = nullptr);

  // --- state while reading or writing -------------------------------------------
  TXRStream* Container() const { return container_; }
  int32_t CurrentHeader() const { return current_header_; }
  // Item count of the header being written, or of the header last read.
  int32_t CurrentItemCount() const { return current_item_count_; }
  TXDataIndex& DataIndex() { return data_index_; }
  // Reads item `slot` of the current header into destination (emptied first);
  // raises EXError on failure.
  void ReadEntry(int32_t slot, TStream& destination);
  // Writes the next item of the header being written; raises on failure.
  void WriteEntry(int32_t id, TStream& source);

  // --- hooks ------------------------------------------------------------------------
  virtual bool FillRootIndex() { return true; }
  virtual bool FillItemIndex(TXPersistent& /*item*/) { return true; }
  virtual bool BindRootData() { return true; }
  virtual bool BindItemData(TXPersistent& /*item*/, int32_t /*header_index*/) { return true; }
  // Entries without a standard target; writing nothing leaves the slot empty.
  virtual bool WriteCustomRootEntry(TXDataIndexItem& /*entry*/) { return true; }
  virtual bool WriteCustomItemEntry(TXPersistent& /*item*/, TXDataIndexItem& /*entry*/) {
    return true;
  }

 protected:
  enum class HeaderRead { kRead, kRejected, kFailed };
  bool ReadRoot();
  HeaderRead ReadItemHeader(int32_t header_index);
  // Loads the index at `index_slot` of the current header, binds and reads entries.
  bool ReadHeaderData(int32_t index_slot, TXPersistent* item);
  void WriteRootHeader();
  void WriteItemHeader(TXPersistent& item);
  void PrepareIndex(int32_t fixed_items, bool enabled);
  void WriteDataEntries(TXPersistent* item);

 private:
  void BeginStep(IXProgress* progress);
  // The caller's progress moves on by one.
  void EndStep();

  TXDataIndex data_index_;
  TXRStream* container_ = nullptr;
  // The share of the caller's progress for the step running now (one header,
  // or adding the group): the container work of the step reports into it.
  // nullptr when the caller passed no progress.
  IXProgress* progress_ = nullptr;
  int32_t current_header_ = -1;
  int32_t current_item_count_ = 0;
};

// A group whose items are stream items (TXStreamItem): each is one header of
// kind 2 whose single data entry "Data" holds the item's bytes.
class TXRStreamItemsFilerGroup : public TXRStreamFilerGroup {
 public:
  TXRStreamItemsFilerGroup();

  bool FillItemIndex(TXPersistent& item) override;
  bool BindItemData(TXPersistent& item, int32_t header_index) override;
  void AfterWriteItem(TXPersistent& item, int32_t header_index) override;

 private:
  // The item whose stored flag FillItemIndex changed, and the flag before.
  TXPersistent* changed_item_ = nullptr;
  bool saved_stored_ = true;
};

}  // namespace vantor
