// The language box: a drop-down list whose entries are language ids, each shown by
// the system's name of that language. This is the portable model; the Win32
// control renders it (OnUpdate) and reports the user's picks (UserSelect).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lang/ap_locale.h"

namespace vantor {

class TXAppWizard;

class TXLocaleComboBox {
 public:
  struct Item {
    uint32_t LgID = 0;
    std::string Text;
  };

  TXLocaleComboBox() = default;
  TXLocaleComboBox(const TXLocaleComboBox&) = delete;
  TXLocaleComboBox& operator=(const TXLocaleComboBox&) = delete;
  // Detaches from the language registry it is attached to.
  ~TXLocaleComboBox();

  TNxLocaleFormat Format() const { return format_; }
  // Re-renders every item.
  void SetFormat(TNxLocaleFormat format);

  // Adds an item for the id, unless one with that id exists.
  void AddLanguageId(uint32_t lg_id);
  void Clear();

  // The selected item's id; 0 when nothing is selected.
  uint32_t SelectedLgID() const;
  // Selects the first item with the id, or nothing. Selection only: no change event.
  void SelectLgID(uint32_t lg_id);

  const std::vector<Item>& Items() const { return items_; }
  int ItemIndex() const { return item_index_; }
  // Programmatic selection (-1 for none); no change event.
  void SetItemIndex(int index);

  // The view's calls: the user picked an item (fires the change events), or the
  // list is about to open (fires OnDropDown).
  void UserSelect(int index);
  void DropDown();

  std::function<void(TXLocaleComboBox&)> OnChange;
  std::function<void(TXLocaleComboBox&)> OnDropDown;
  // Tells the view to re-read the items and the selection.
  std::function<void()> OnUpdate;

 private:
  friend class TXAppWizard;
  void Changed();

  TNxLocaleFormat format_ = TNxLocaleFormat::lgfNative;
  std::vector<Item> items_;
  int item_index_ = -1;
  // Set while attached to a language registry, which selects on the user's picks.
  TXAppWizard* registry_ = nullptr;
};

}  // namespace vantor
