#include "storage/data_box.h"

#include "storage/persistent_class.h"

namespace vantor {

VANTOR_CLASS_TABLE(TXStreamBox, table) {
  table.Property("Data", &TXStreamBox::Data);
}

VANTOR_CLASS_TABLE(TXImagesBox, table) {
  table.Property("Images", &TXImagesBox::Images);
}

TXImageObject* TXImagesBox::FindImage(std::string_view name) const {
  TXImageItem* item = Images.Find(name);
  return item != nullptr ? item->GetData() : nullptr;
}

}  // namespace vantor
