#include "setup/undo.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUndo, table) {
  table.Property("LgID", &TXUndo::LgID).Default(0u);
}

}  // namespace vantor
