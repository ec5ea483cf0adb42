#include "setup/string_collection.h"

#include "setup/undo.h"
#include "storage/ascii_case.h"

namespace vantor {

namespace {

constexpr uint32_t kEnglish = 9;

}  // namespace

VANTOR_CLASS_TABLE(TXStringItem, table) {
  table.Property("Name", &TXStringItem::Name)
      .Property("LgID", &TXStringItem::LgID)
      .Default(0u)
      .Property("s", &TXStringItem::s);
}

VANTOR_CLASS_TABLE(TXStringCollection, table) {}

bool TXStringCollection::OwnerLanguage(uint32_t& lg_id) const {
  // Bounded walk: owners form a tree, but a careless SetOwner must not hang us.
  const TXPersistent* owner = Owner();
  for (int depth = 0; owner != nullptr && depth < 16; ++depth) {
    if (const auto* localized = dynamic_cast<const TXLocalizedPersistent*>(owner)) {
      lg_id = localized->LgID;
      return true;
    }
    if (const auto* record = dynamic_cast<const TXUndo*>(owner)) {
      lg_id = record->LgID;
      return true;
    }
    if (const auto* item = dynamic_cast<const TXCollectionItem*>(owner)) {
      owner = item->Collection() != nullptr ? item->Collection()->Owner() : nullptr;
    } else if (const auto* collection = dynamic_cast<const TXCollection*>(owner)) {
      owner = collection->Owner();
    } else {
      owner = nullptr;
    }
  }
  return false;
}

const TXStringItem* TXStringCollection::Find(std::string_view name, uint32_t lg_id) const {
  auto find_in = [&](uint32_t language) -> const TXStringItem* {
    for (int i = 0; i < Count(); ++i) {
      const TXStringItem& entry = Item(i);
      if (entry.LgID == language && AsciiEqualNoCase(entry.Name, name)) return &entry;
    }
    return nullptr;
  };
  uint32_t candidates[5];
  int count = 0;
  candidates[count++] = lg_id;
  candidates[count++] = PrimaryLanguage(lg_id);
  uint32_t owner_language = 0;
  if (OwnerLanguage(owner_language)) candidates[count++] = owner_language;
  candidates[count++] = 0;
  candidates[count++] = kEnglish;
  for (int i = 0; i < count; ++i) {
    if (const TXStringItem* entry = find_in(candidates[i])) return entry;
  }
  return nullptr;
}

std::string TXStringCollection::Text(std::string_view name, uint32_t lg_id) const {
  const TXStringItem* entry = Find(name, lg_id);
  return entry != nullptr ? entry->s : std::string();
}

TXStringItem& TXStringCollection::AddText(std::string name, uint32_t lg_id, std::string text) {
  TXStringItem& entry = Add();
  entry.Name = std::move(name);
  entry.LgID = lg_id;
  entry.s = std::move(text);
  return entry;
}

}  // namespace vantor
