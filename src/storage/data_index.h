// The data index of one container header: named entries, each naming the table
// slot (Idx) of an extra item of the same header that holds the entry's data
// (a word list, an image, a file's content).
//
// Writing: a group's fill hook adds entries with targets that supply the data;
// the filer writes each entry's data into the next slot. Reading: the filer
// loads the index, the group's bind hook marks the entries it wants (Bind) and
// gives them targets; only bound entries are read, so the others are never
// decompressed.
//
//   TXDataIndexItem& words = index.DataIndex.Add("Words");   // Idx = first index + 0
//   words.SetTarget(&project.WordStream);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "storage/collection.h"
#include "storage/filerable.h"
#include "storage/memory_stream.h"
#include "storage/persistent.h"
#include "storage/stream.h"

namespace vantor {

// What an entry's data comes from (writing) or goes to (reading):
//   TStream*      raw bytes (written as a byte-stream item, id -2);
//   std::string*  text, such as a string item's text (id -1);
//   TXPersistent* an object in the XML form (id -3); reading creates an object
//                 of the stored class and assigns it to the target.
using TXDataTarget = std::variant<std::monostate, TStream*, std::string*, TXPersistent*>;

class TXDataIndexItem : public TXFilerableItem {
  VANTOR_PERSISTENT_CLASS(TXDataIndexItem, TXFilerableItem);

  // Published: Name, LgID, Idx, XFilter.
  std::string Name;
  uint32_t LgID = 0;
  int32_t Idx = 0;

  std::string GetDisplayName() const override { return Name; }
  void SetDisplayName(const std::string& name) override { Name = name; }

  const TXDataTarget& Target() const { return target_; }
  void SetTarget(TXDataTarget target) { target_ = target; }
  bool HasTarget() const { return !std::holds_alternative<std::monostate>(target_); }
  bool Bound() const { return bound_; }
  void SetBound(bool bound) { bound_ = bound; }
  // Marks the entry for reading into target.
  void Bind(TXDataTarget target) {
    target_ = target;
    bound_ = true;
  }
  // A scratch buffer owned by the entry.
  TMemoryStream& Buffer() { return buffer_; }

 private:
  TXDataTarget target_;
  bool bound_ = false;
  TMemoryStream buffer_;
};

class TXDataIndexCollection : public TXCollectionOf<TXDataIndexItem> {
  VANTOR_PERSISTENT_CLASS(TXDataIndexCollection, TXCollection);

  // Slot number of the first entry: the header's fixed item count.
  int32_t FirstIndex() const { return first_index_; }
  void SetFirstIndex(int32_t first_index) { first_index_ = first_index; }

  // A new entry whose Idx is its position plus the first index.
  TXDataIndexItem& Add(std::string_view name);
  // The first entry of that name (ASCII case-insensitive), or nullptr.
  TXDataIndexItem* Find(std::string_view name) const;
  // Its Idx, or 0 when there is no such entry.
  int32_t IndexOf(std::string_view name) const;

 private:
  int32_t first_index_ = 0;
};

class TXDataIndex : public TXFilerablePersistent {
  VANTOR_PERSISTENT_CLASS(TXDataIndex, TXFilerablePersistent);

  TXDataIndex() { DataIndex.SetOwner(this); }

  // Published: LgID, DataIndex.
  TXDataIndexCollection DataIndex;

  // Whether the header being written carries an index (run time only).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  TXDataIndexItem& Add(std::string_view name) { return DataIndex.Add(name); }
  int32_t IndexOf(std::string_view name) const { return DataIndex.IndexOf(name); }
  int Count() const { return DataIndex.Count(); }
  TXDataIndexItem& operator[](int index) const { return DataIndex[index]; }

 private:
  bool enabled_ = false;
};

}  // namespace vantor
