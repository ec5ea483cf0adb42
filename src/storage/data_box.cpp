#include "storage/data_box.h"

#include "storage/class_registry.h"
#include "storage/persistent_class.h"

namespace vantor {

const TXClass& TXStreamBox::StaticClass() {
  static const TXClass cls =
      TXClass::Derive<TXStreamBox, TXComponent>("TXStreamBox").Property("Data", &TXStreamBox::Data);
  return cls;
}

const TXClass& TXImagesBox::StaticClass() {
  static const TXClass cls = TXClass::Derive<TXImagesBox, TXComponent>("TXImagesBox")
                                 .Property("Images", &TXImagesBox::Images);
  return cls;
}

TXImageObject* TXImagesBox::FindImage(std::string_view name) const {
  TXImageItem* item = Images.Find(name);
  return item != nullptr ? item->GetData() : nullptr;
}

bool RegisterDataBoxClasses() {
  return RegisterClasses({&TXStreamObject::StaticClass(), &TXCustomSizeStreamObject::StaticClass(),
                          &TXImageObject::StaticClass(), &TXStreamItem::StaticClass(),
                          &TXImageItem::StaticClass(), &TXStreamCollection::StaticClass(),
                          &TXImageCollection::StaticClass(), &TXStreamBox::StaticClass(),
                          &TXImagesBox::StaticClass()});
}

}  // namespace vantor
