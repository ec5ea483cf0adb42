// The uninstall record of one application: the undo items the installation
// run produced for it, with copies of the script's design and of the
// application's entry.
#pragma once

#include <cstdint>
#include <memory>

#include "setup/custom_ui.h"
#include "storage/object_list.h"

namespace vantor {

class TXUndo : public TXCustomUI {
  VANTOR_PERSISTENT_CLASS(TXUndo, TXCustomUI);

  // The language of the installation that wrote the record.
  uint32_t LgID = 0;
};

// The records of one installation run, indexed by the items' LogIdx (owned).
class TXUndoList : public TXObjectList {
 public:
  TXUndoList() : TXObjectList(&TXUndo::StaticClass()) {}

  TXUndo& Record(int index) const { return static_cast<TXUndo&>(At(index)); }
  TXUndo& operator[](int index) const { return Record(index); }
  TXUndo& AddNew() {
    auto record = std::make_unique<TXUndo>();
    TXUndo& added = *record;
    Add(std::move(record));
    return added;
  }
};

}  // namespace vantor
