// The design data of a script: header colours and the header image. Stored
// and copied into every uninstall record; nothing here paints with it.
#pragma once

#include <cstdint>

#include "storage/persistent_class.h"
#include "storage/stream_object.h"

namespace vantor {

class TXUIDesignObject : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXUIDesignObject, TXPersistent);

  // Colours as 32-bit colour values (system colours are negative).
  int32_t TopColor1 = 0;
  int32_t TopColor2 = 0;
  int32_t FontColor = 0;
  int32_t ShadowColor = 0;
  // In a script container its bytes travel as a record of their own.
  TXImageObject TopImage;
};

}  // namespace vantor
