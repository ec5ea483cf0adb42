// Access keys for captions that come from language files without any: each
// caption gets the first letter or digit that no caption before it took, so
// Alt+letter (or the letter alone in a dialog) presses the button in every
// language. An '&' already in the text is shown as itself.
#pragma once

#include <string>
#include <vector>

namespace vantor::ui {

struct TXMnemonicCaption {
  std::string Text;  // with '&' before the access key and every literal '&' doubled
  char Key = 0;      // the access key in lower case; 0 when none was free
};

std::vector<TXMnemonicCaption> AssignMnemonics(const std::vector<std::string>& captions);

}  // namespace vantor::ui
