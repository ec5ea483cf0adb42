// Filer groups: the part of a filer that handles one container group. A group
// stores one root object (the group's first header) and, optionally, the
// elements of an item collection (one further header each).
//
// TXFilerGroup is format-neutral: name, root object, item collection, accepted
// tags, read and write options, and the hooks a subclass overrides to shape
// what is read and written. Every hook answers true or does nothing by default.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "storage/memory_stream.h"
#include "storage/persistent.h"

namespace vantor {

class TXFiler;

// A set of small numbers (1..31): the read and write options of a group.
class TXFilerOptionSet {
 public:
  constexpr TXFilerOptionSet() = default;
  constexpr TXFilerOptionSet(std::initializer_list<int> members) {
    for (int member : members) Include(member);
  }
  constexpr bool Has(int member) const {
    return member >= 0 && member < 32 && ((bits_ >> member) & 1u) != 0;
  }
  constexpr void Include(int member) {
    if (member >= 0 && member < 32) bits_ |= 1u << member;
  }
  constexpr void Exclude(int member) {
    if (member >= 0 && member < 32) bits_ &= ~(1u << member);
  }
  constexpr uint32_t Bits() const { return bits_; }
  constexpr bool operator==(const TXFilerOptionSet&) const = default;

 private:
  uint32_t bits_ = 0;
};

// Read options.
inline constexpr int froRoot = 1;      // read the root header
inline constexpr int froRootData = 2;  // ... and its data index and data entries
inline constexpr int froUnused = 3;    // not used by container groups
inline constexpr int froItemData = 4;  // read each item header's data index and entries
// Write options.
inline constexpr int fwoRoot = 1;           // write a root header (item headers start at 1)
inline constexpr int fwoRootIndex = 2;      // root data index enabled
inline constexpr int fwoRootStoreData = 3;  // told to the root's IXDataStorable
inline constexpr int fwoItemIndex = 4;      // item data index enabled
inline constexpr int fwoItemStoreData = 5;  // told to each item's IXDataStorable

class TXFilerGroup {
 public:
  TXFilerGroup() = default;
  TXFilerGroup(const TXFilerGroup&) = delete;
  TXFilerGroup& operator=(const TXFilerGroup&) = delete;
  virtual ~TXFilerGroup() = default;

  // The filer that owns the group (set when the filer adds it).
  TXFiler* Filer() const { return filer_; }

  std::string GroupName;
  // The object stored in the root header, or none.
  TXPersistent* RootObject = nullptr;
  // The item collection: a TXCollection or a TXObjectList, or none.
  TXPersistent* Items = nullptr;
  // Tags an item header must carry to be read (compared case-insensitively);
  // empty: every item is read.
  std::vector<std::string> AcceptedTags;
  TXFilerOptionSet ReadOptions{froRoot, froRootData, froUnused, froItemData};
  TXFilerOptionSet WriteOptions{fwoRoot, fwoRootStoreData, fwoItemStoreData};

  // True when tag is among the accepted tags (or none are set).
  bool AcceptsTag(const std::string& tag) const;
  // Empties the item collection (read mode "replace"), after the clear hook.
  void ClearItems();

  // --- hooks ----------------------------------------------------------------
  // Before the item collection is emptied for a replacing read.
  virtual void DoClear() {}
  // Before the root object is read; false fails the root.
  virtual bool BeforeReadRoot() { return true; }
  // Applied to every object buffer after it was read from the container.
  virtual bool AfterReadTransform(TMemoryStream& /*buffer*/) { return true; }
  // After the root object was read; its answer is the root's result.
  virtual bool AfterReadRoot() { return true; }
  // After an item was created and read from header header_index; false
  // removes it again.
  virtual bool AfterReadItem(TXPersistent& /*item*/, int32_t /*header_index*/) { return true; }
  // The result of reading the group.
  virtual bool AfterReadGroup() { return true; }
  // Before anything of the group is written.
  virtual void BeforeWriteGroup() {}
  // Applied to every object buffer before it is written.
  virtual bool BeforeWriteTransform(TMemoryStream& /*buffer*/) { return true; }
  // After an item header was written (header_index) or failed (-1).
  virtual void AfterWriteItem(TXPersistent& /*item*/, int32_t /*header_index*/) {}

 private:
  friend class TXFilerGroupList;
  TXFiler* filer_ = nullptr;
};

// The filer's groups, in the order they were added; owns them.
class TXFilerGroupList {
 public:
  explicit TXFilerGroupList(TXFiler& filer) : filer_(filer) {}

  int Count() const { return static_cast<int>(groups_.size()); }
  TXFilerGroup& operator[](int index) const { return *groups_[static_cast<size_t>(index)]; }
  auto begin() const { return groups_.begin(); }
  auto end() const { return groups_.end(); }

  TXFilerGroup& Add(std::unique_ptr<TXFilerGroup> group);
  void Clear() { groups_.clear(); }

 private:
  TXFiler& filer_;
  std::vector<std::unique_ptr<TXFilerGroup>> groups_;
};

}  // namespace vantor
