#include "setup/undo.h"

namespace vantor {

const TXClass& TXUndo::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXUndo, TXCustomUI>("TXUndo").Property("LgID", &TXUndo::LgID).Default(0u);
  return cls;
}

}  // namespace vantor
