// AddLanguagesFromText on arbitrary language list texts: it adds no more
// languages than the text closes language blocks, every language it offers can be
// selected, and every text of the selected language formats consistently
// (FormatText gives the formatted text or, when the arguments do not fit, the
// text itself) within a length bound derived from the text. With an odd first
// byte the rest is a phrases length byte, the phrases, then a recipe
// (container_recipe.h) for a language file that the target wraps in base64
// and a language list, so mutations reach the language group, its headers and
// the word list instead of stopping at a CRC.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "container_recipe.h"
#include "fuzz_budget.h"
#include "lang/app_wizard.h"
#include "lang/base64.h"
#include "lang/lg.h"
#include "lang/lg_filer.h"
#include "lang/text_format.h"

using namespace vantor;

namespace {

size_t CountOf(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A language list text with one block built from the recipe.
std::string FromRecipe(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  const size_t phrases_size = std::min<size_t>(data[0], size - 1);
  const std::string_view phrases(reinterpret_cast<const char*>(data + 1), phrases_size);
  TXRFileHeader identity;
  identity.Kind = 100;
  identity.AppID = kLanguageAppID;
  identity.AppVer = kLanguageAppVer;
  identity.SetTitle("Language");
  TMemoryStream file;
  fuzz::WriteRecipe(data + 1 + phrases_size, size - 1 - phrases_size, {"Language"}, identity, file);
  return "<languages><language><phrases>" + std::string(phrases) + "</phrases><xlg>" +
         Base64Encode(file.Bytes()) + "</xlg></language></languages>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text = (data[0] & 1)
                               ? FromRecipe(data + 1, size - 1)
                               : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  TXInflateBudget budget(fuzz::kInflateBudget);
  TXAppWizard registry;
  const int added = registry.AddLanguagesFromText(text);
  if (added < 0 || static_cast<size_t>(added) > CountOf(text, "</language>")) __builtin_trap();
  const FormatArg args[] = {"a", 1, "bb"};
  for (int i = 0; i < static_cast<int>(registry.AvailableLanguages().size()); ++i) {
    registry.SelectLanguage(i);
    const TXLg& lg = CurrentLg();
    for (const auto& word : lg.Words()) {
      const std::string pattern = lg.GetText(word.Key);
      // A language file inflates to at most its cap, and no text is longer.
      if (static_cast<int64_t>(pattern.size()) > kLanguageFileMaxInflated) __builtin_trap();
      std::string formatted;
      const bool fits = FormatLanguageText(pattern, args, formatted);
      const std::string shown = lg.FormatText(word.Key, args);
      if (shown != (fits ? formatted : pattern)) __builtin_trap();
      // Each placeholder takes two bytes or more and yields at most its width
      // (4096) or its argument.
      if (shown.size() > pattern.size() * 2050 + 16) __builtin_trap();
    }
  }
  return 0;
}
