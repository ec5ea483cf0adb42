#include "storage/filer_group.h"

#include "storage/ascii_case.h"
#include "storage/collection.h"
#include "storage/object_list.h"

namespace vantor {

bool TXFilerGroup::AcceptsTag(const std::string& tag) const {
  if (AcceptedTags.empty()) return true;
  for (const auto& accepted : AcceptedTags) {
    if (AsciiEqualNoCase(accepted, tag)) return true;
  }
  return false;
}

void TXFilerGroup::ClearItems() {
  DoClear();
  if (Items == nullptr) return;
  if (auto* collection = Items->AsCollection()) {
    collection->Clear();
  } else if (auto* list = Items->AsObjectList()) {
    list->Clear();
  }
}

TXFilerGroup& TXFilerGroupList::Add(std::unique_ptr<TXFilerGroup> group) {
  group->filer_ = &filer_;
  groups_.push_back(std::move(group));
  return *groups_.back();
}

}  // namespace vantor
