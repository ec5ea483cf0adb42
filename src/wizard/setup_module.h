// The language data module: the process-wide language registry and the three
// built-in language files it reads from. The files outlive the registry,
// which holds their streams.
#pragma once

#include "lang/app_wizard.h"
#include "storage/data_box.h"

namespace vantor {

class TSetupModule {
 public:
  // Fills the three boxes with the built-in language files and creates the
  // registry (the process-wide one while it lives), AllowReadOnly false.
  TSetupModule();
  TSetupModule(const TSetupModule&) = delete;
  TSetupModule& operator=(const TSetupModule&) = delete;

  // Declared first so they are freed after the registry.
  TXStreamBox enLgStream;
  TXStreamBox hrLgStream;
  TXStreamBox deLgStream;
  TXAppWizard AppWiz;

  // Registers English, German and Croatian in that order; a file that cannot
  // be registered is skipped. Answers how many were added.
  int AddBuiltinLanguages();
};

}  // namespace vantor
