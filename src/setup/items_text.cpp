#include "setup/items_text.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUITextItem, table) {
  table.Property("Text", &TXUITextItem::Text).Property("TextName", &TXUITextItem::TextName);
}

VANTOR_CLASS_TABLE(TXUIComponentItem, table) {
  table.Property("Title", &TXUIComponentItem::Title)
      .Property("Description", &TXUIComponentItem::Description)
      .Property("Required", &TXUIComponentItem::Required)
      .Property("AppIdx", &TXUIComponentItem::AppIdx)
      .Property("Idx", &TXUIComponentItem::Idx);
}

}  // namespace vantor
