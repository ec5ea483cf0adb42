// The configuration data module: the built-in images and the one place that
// sets everything product-specific on the engine (endpoints, product code,
// colours, images, the per-language main title).
#pragma once

#include "lang/language_listeners.h"
#include "storage/data_box.h"

namespace vantor {

class TXInstallWizardEngine;

class TSetupData {
 public:
  // Reads the built-in images into Images.
  TSetupData();
  TSetupData(const TSetupData&) = delete;
  TSetupData& operator=(const TSetupData&) = delete;
  // DataModuleDestroy.
  ~TSetupData();

  // "icon", "bg", "logo" and "logo_x2".
  TXImagesBox Images;

  // Fills the engine's configuration (the endpoints from its switches: a
  // valid "-server:" replaces the compiled-in server), keeps the engine and
  // registers InitializeLg as a language listener, which runs it at once.
  void InitializeEngine(TXInstallWizardEngine& engine);
  // The engine's MainTitle for the current language.
  void InitializeLg();
  void InitializeEn();
  void InitializeDe();
  void InitializeHr();
  // A downloaded language: its phrase "MainTitle" (empty when it has none).
  void InitializeOther();
  // Unregisters InitializeLg and forgets the engine without touching it (the
  // engine is freed before this module).
  void DataModuleDestroy();
  // Forgets the engine without touching it; the window calls it when it frees
  // the engine.
  void EngineFreed() { fEngine = nullptr; }

  TXInstallWizardEngine* Engine() const { return fEngine; }

  // Loads the built-in images into the box; false when one is missing or is
  // no picture of its class (the box then holds the others).
  static bool LoadBuiltinImages(TXImagesBox& box);

 private:
  TXInstallWizardEngine* fEngine = nullptr;
  LanguageListener language_listener_;
};

}  // namespace vantor
