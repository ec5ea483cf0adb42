#include "setup/design_object.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXUIDesignObject, table) {
  table.Property("TopColor1", &TXUIDesignObject::TopColor1)
      .Property("TopColor2", &TXUIDesignObject::TopColor2)
      .Property("FontColor", &TXUIDesignObject::FontColor)
      .Property("ShadowColor", &TXUIDesignObject::ShadowColor)
      .Property("TopImage", &TXUIDesignObject::TopImage);
}

}  // namespace vantor
