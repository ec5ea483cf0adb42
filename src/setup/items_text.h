// Data items: texts the script looks up by name and the components the user
// can choose. Neither acts when executed.
#pragma once

#include <cstdint>
#include <string>

#include "setup/custom_item.h"

namespace vantor {

// A named text in one language (or every language with LgID 0); text files
// and FindText take their content from these.
class TXUITextItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUITextItem, TXUICustomItem);

  TXUITextItem() { Section = isText; }

  std::string Text;
  std::string TextName;
};

// A component offered on the components page; Idx is the number that goes
// into SelectedComponents when it is chosen.
class TXUIComponentItem : public TXUICustomItem {
  VANTOR_PERSISTENT_CLASS(TXUIComponentItem, TXUICustomItem);

  TXUIComponentItem() { Section = isComponent; }

  std::string Title;
  std::string Description;
  bool Required = false;
  uint8_t AppIdx = 0;
  uint8_t Idx = 0;
};

}  // namespace vantor
