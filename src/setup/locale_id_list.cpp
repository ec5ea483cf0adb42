#include "setup/locale_id_list.h"

namespace vantor {

void TNxLocaleIdStringList::Assign(const TXStringList& source) {
  TXStringList::Assign(source);
  const auto* list = dynamic_cast<const TNxLocaleIdStringList*>(&source);
  DefaultLgID = list != nullptr ? list->DefaultLgID : 0;
}

}  // namespace vantor
