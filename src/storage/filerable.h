// What an object can tell a filer about itself, and the small bases of objects
// that are filed.
//
// IXFilerable: an item learns the number of the container header it was read
// from or written to, and names the tag text written with it (a group with
// accepted tags skips items whose tag is not among them).
// IXDataStorable: an object hears, just before it is written, whether it should
// carry its data inline (a filer that stores the data in separate items says
// no).
#pragma once

#include <cstdint>
#include <string>

#include "storage/collection.h"
#include "storage/persistent.h"

namespace vantor {

class IXFilerable {
 public:
  virtual ~IXFilerable() = default;
  // The header the object was last read from or written to (-1: none).
  virtual int32_t GetFilerIndex() const = 0;
  virtual void SetFilerIndex(int32_t header_index) = 0;
  // Written as the item header's text item and checked on reading.
  virtual std::string GetFilerTag() const = 0;
};

class IXDataStorable {
 public:
  virtual ~IXDataStorable() = default;
  virtual void SetStoreData(bool store) = 0;
};

// A persistent object with an index number (default -1) and a filter text,
// both run-time values that assignment copies and Clear resets. As an
// IXFilerable its index is the header number and its filter text the tag.
// The plain and the collection-item form differ only by their base.
template <class Base>
class TXFilerable : public Base, public IXFilerable {
 public:
  int32_t FilerIndex = -1;
  std::string XFilter;

  int32_t GetFilerIndex() const override { return FilerIndex; }
  void SetFilerIndex(int32_t header_index) override { FilerIndex = header_index; }
  std::string GetFilerTag() const override { return XFilter; }

  void CopyFrom(const TXPersistent& source) override {
    if (&source == this) return;
    Base::CopyFrom(source);
    if (const auto* from = dynamic_cast<const TXFilerable*>(&source)) {
      FilerIndex = from->FilerIndex;
      XFilter = from->XFilter;
    }
  }
  void Clear() override {
    Base::Clear();
    FilerIndex = -1;
    XFilter.clear();
  }
};

class TXFilerablePersistent : public TXFilerable<TXLocalizedPersistent> {
  VANTOR_PERSISTENT_CLASS(TXFilerablePersistent, TXLocalizedPersistent);
};

class TXFilerableItem : public TXFilerable<TXLocalizedCollectionItem> {
  VANTOR_PERSISTENT_CLASS(TXFilerableItem, TXLocalizedCollectionItem);
};

// State flags of a TXFilerableObject.
enum TXFilerableObjectState : uint8_t {
  fosChanged = 1,  // assigned since the flags were last reset
};

// A plain data object used as an embedded language tag by generic lists:
// published LgID, Text, Hint, Flag (default 1) and Index (default -1).
class TXFilerableObject : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXFilerableObject, TXPersistent);

  uint32_t LgID = 0;
  std::string Text;
  std::string Hint;
  uint8_t Flag = 1;
  int32_t Index = -1;
  uint8_t State = 0;  // TXFilerableObjectState bits, run time only

  // Copies LgID, Text, Flag and Index and marks the object as changed.
  void CopyFrom(const TXPersistent& source) override;
  void Clear() override;
  bool IsEmpty() const { return Text.empty() && Hint.empty() && LgID == 0; }

 protected:
  virtual uint32_t ClearedLgID() const { return 0; }
};

// A TXFilerableObject whose language is English (9) unless set otherwise.
class TXLgObject : public TXFilerableObject {
  VANTOR_PERSISTENT_CLASS(TXLgObject, TXFilerableObject);

  TXLgObject() { LgID = kEnglishLgID; }

  static constexpr uint32_t kEnglishLgID = 9;

 protected:
  uint32_t ClearedLgID() const override { return kEnglishLgID; }
};

}  // namespace vantor
