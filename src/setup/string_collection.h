// Named texts in several languages, looked up by name for one language with
// fall-backs (the uninstall entry's publisher, links and comments; the text
// after an application's title).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/collection.h"
#include "storage/persistent_class.h"

namespace vantor {

class TXStringItem : public TXLocalizedCollectionItem {
  VANTOR_PERSISTENT_CLASS(TXStringItem, TXLocalizedCollectionItem);

  std::string GetDisplayName() const override { return Name; }
  void SetDisplayName(const std::string& name) override { Name = name; }

  std::string Name;
  uint32_t LgID = 0;
  std::string s;
};

class TXStringCollection : public TXCollectionOf<TXStringItem> {
  VANTOR_PERSISTENT_CLASS(TXStringCollection, TXCollection);

  // The entry called name (ASCII case-insensitive) that fits lg_id best,
  // trying in turn: that language; its primary language; the language of the
  // object owning the collection; language-neutral entries (0); English (9).
  // nullptr when none fits.
  const TXStringItem* Find(std::string_view name, uint32_t lg_id) const;
  // The text of Find, empty when there is none.
  std::string Text(std::string_view name, uint32_t lg_id) const;
  // Adds an entry (for building scripts in code).
  TXStringItem& AddText(std::string name, uint32_t lg_id, std::string text);

  // The language of the nearest owner that has one (an uninstall record
  // holding the application entry holding this collection), or none.
  bool OwnerLanguage(uint32_t& lg_id) const;
};

// The primary language of a language id (its low ten bits): 1033 gives 9.
constexpr uint32_t PrimaryLanguage(uint32_t lg_id) {
  return lg_id & 0x3FFu;
}

}  // namespace vantor
