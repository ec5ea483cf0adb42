#include "setup/items_text.h"

namespace vantor {

const TXClass& TXUITextItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUITextItem, TXUICustomItem>("TXUITextItem")
                                 .Property("Text", &TXUITextItem::Text)
                                 .Property("TextName", &TXUITextItem::TextName);
  return cls;
}

const TXClass& TXUIComponentItem::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIComponentItem, TXUICustomItem>("TXUIComponentItem")
                                 .Property("Title", &TXUIComponentItem::Title)
                                 .Property("Description", &TXUIComponentItem::Description)
                                 .Property("Required", &TXUIComponentItem::Required)
                                 .Property("AppIdx", &TXUIComponentItem::AppIdx)
                                 .Property("Idx", &TXUIComponentItem::Idx);
  return cls;
}

}  // namespace vantor
