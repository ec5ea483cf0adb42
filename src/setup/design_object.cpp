#include "setup/design_object.h"

namespace vantor {

const TXClass& TXUIDesignObject::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXUIDesignObject, TXPersistent>("TXUIDesignObject")
                                 .Property("TopColor1", &TXUIDesignObject::TopColor1)
                                 .Property("TopColor2", &TXUIDesignObject::TopColor2)
                                 .Property("FontColor", &TXUIDesignObject::FontColor)
                                 .Property("ShadowColor", &TXUIDesignObject::ShadowColor)
                                 .Property("TopImage", &TXUIDesignObject::TopImage);
  return cls;
}

}  // namespace vantor
