#include "lang/locale_combo_box.h"

#include "lang/app_wizard.h"

namespace vantor {

TXLocaleComboBox::~TXLocaleComboBox() {
  if (registry_ != nullptr) registry_->DetachLanguageControl(this);
}

void TXLocaleComboBox::Changed() {
  if (OnUpdate) OnUpdate();
}

void TXLocaleComboBox::SetFormat(TNxLocaleFormat format) {
  format_ = format;
  for (auto& item : items_) item.Text = APLocale().LocaleName(item.LgID, format_);
  Changed();
}

void TXLocaleComboBox::AddLanguageId(uint32_t lg_id) {
  for (const auto& item : items_) {
    if (item.LgID == lg_id) return;
  }
  items_.push_back(Item{lg_id, APLocale().LocaleName(lg_id, format_)});
  Changed();
}

void TXLocaleComboBox::Clear() {
  items_.clear();
  item_index_ = -1;
  Changed();
}

uint32_t TXLocaleComboBox::SelectedLgID() const {
  if (item_index_ < 0 || item_index_ >= static_cast<int>(items_.size())) return 0;
  return items_[static_cast<size_t>(item_index_)].LgID;
}

void TXLocaleComboBox::SelectLgID(uint32_t lg_id) {
  int found = -1;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].LgID == lg_id) {
      found = static_cast<int>(i);
      break;
    }
  }
  SetItemIndex(found);
}

void TXLocaleComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  Changed();
}

void TXLocaleComboBox::UserSelect(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  item_index_ = index;
  Changed();
  if (registry_ != nullptr) registry_->SelectLanguage(index);
  if (OnChange) OnChange(*this);
}

void TXLocaleComboBox::DropDown() {
  if (OnDropDown) OnDropDown(*this);
}

}  // namespace vantor
