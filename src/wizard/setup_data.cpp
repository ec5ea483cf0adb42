#include "wizard/setup_data.h"

#include "lang/lg.h"
#include "storage/stream_item.h"
#include "wizard/builtin_images.h"
#include "wizard/product_config.h"
#include "wizard/wizard_engine.h"

namespace vantor {

TSetupData::TSetupData() {
  LoadBuiltinImages(Images);
}

TSetupData::~TSetupData() {
  DataModuleDestroy();
}

bool TSetupData::LoadBuiltinImages(TXImagesBox& box) {
  bool all = true;
  for (const TXBuiltinImage& image : BuiltinImages()) {
    TXImageItem& item = box.Images.Add();
    item.Name = image.Name;
    if (!item.GetData()->LoadImageData(image.GraphicClass, image.Bytes)) all = false;
  }
  return all;
}

void TSetupData::InitializeEngine(TXInstallWizardEngine& engine) {
  const TXProductConfig config = ProductConfig(engine.Switches);
  engine.Images = &Images.Images;
  engine.FormColor = kClBtnFace;
  engine.PanelColor = kClBtnFace;
  engine.AppName = config.AppName;
  engine.SetupVersion = config.SetupVersion;
  engine.ProductCode = config.ProductCode;
  engine.SetupUrl = config.SetupUrl;
  engine.LanguagesUrl = config.LanguagesUrl;
  fEngine = &engine;
  language_listener_ = LanguageListener([this] { InitializeLg(); }, this);
}

void TSetupData::InitializeLg() {
  switch (CurrentLg().GetLgID()) {
    case 7:
      InitializeDe();
      break;
    case 9:
      InitializeEn();
      break;
    case 1050:
      InitializeHr();
      break;
    default:
      InitializeOther();
      break;
  }
}

void TSetupData::InitializeEn() {
  if (fEngine != nullptr) fEngine->MainTitle = "Vantor Calendar";
}

void TSetupData::InitializeDe() {
  if (fEngine != nullptr) fEngine->MainTitle = "Vantor Kalender";
}

void TSetupData::InitializeHr() {
  if (fEngine != nullptr) fEngine->MainTitle = "Vantor Calendar";
}

void TSetupData::InitializeOther() {
  if (fEngine == nullptr) return;
  // A downloaded language without the phrase keeps the product's own name:
  // an empty title left the Welcome page without one.
  std::string title;
  if (!CurrentLg().GetPhrase("MainTitle", title) || title.empty()) title = "Vantor Calendar";
  fEngine->MainTitle = title;
}

void TSetupData::DataModuleDestroy() {
  language_listener_.Reset();
  fEngine = nullptr;
}

}  // namespace vantor
