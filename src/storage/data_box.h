// Boxes: components that carry built-in payloads, one data object
// (TXStreamBox: the language files) or a named set of images (TXImagesBox:
// the setup's icon, background and logos).
#pragma once

#include <string_view>

#include "storage/persistent.h"
#include "storage/stream_item.h"
#include "storage/stream_object.h"

namespace vantor {

class TXStreamBox : public TXComponent {
  VANTOR_PERSISTENT_CLASS(TXStreamBox, TXComponent);

  TXStreamObject Data;

  // Replaces the held data object's content with the other box's.
  void Assign(const TXStreamBox& source) { Data.Assign(source.Data); }
};

class TXImagesBox : public TXComponent {
  VANTOR_PERSISTENT_CLASS(TXImagesBox, TXComponent);

  TXImageCollection Images;

  // Replaces all image items with copies of the other box's.
  void Assign(const TXImagesBox& source) { Images.CopyFrom(source.Images); }
  // The image of that name, or nullptr.
  TXImageObject* FindImage(std::string_view name) const;
};

}  // namespace vantor
