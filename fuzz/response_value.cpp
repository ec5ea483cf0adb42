// The language-selected values of a setup document on arbitrary text (the
// first line names the key, the rest is the document): beyond never
// crashing, a value is never longer than the document, holds no "#13#10"
// left unreplaced, is a piece of the document when it has no line breaks to
// replace, is empty without its key, and only Croatian chooses differently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "wizard/wizard_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vantor::TXInstallWizardEngine;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t line_end = input.find('\n');
  const std::string key(input.substr(0, line_end == std::string_view::npos ? 0 : line_end));
  const std::string document(line_end == std::string_view::npos ? input
                                                                : input.substr(line_end + 1));

  const bool has_breaks = document.find("#13#10") != std::string::npos;
  const bool has_key = document.find("<" + key + ">") != std::string::npos;
  for (const int32_t lg_id : {9, 1050}) {
    const std::string value = TXInstallWizardEngine::ResponseValue(key, document, lg_id);
    if (value.size() > document.size()) std::abort();
    if (value.find("#13#10") != std::string::npos) std::abort();
    if (!has_breaks && document.find(value) == std::string::npos) std::abort();
    if (!has_key && !value.empty()) std::abort();
  }
  if (TXInstallWizardEngine::ResponseValue(key, document, 7) !=
      TXInstallWizardEngine::ResponseValue(key, document, 9)) {
    std::abort();
  }
  return 0;
}
