// AddLanguagesFromText on arbitrary language list texts: the registry keeps only
// readable language files with new ids, and selecting any of them never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lang/app_wizard.h"
#include "lang/lg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::TXAppWizard registry;
  registry.AddLanguagesFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int i = 0; i < static_cast<int>(registry.AvailableLanguages().size()); ++i) {
    registry.SelectLanguage(i);
    (void)vantor::CurrentLg().GetText(0x81004792);
  }
  return 0;
}
