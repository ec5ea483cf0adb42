#include "record_language.h"

#include <vector>

#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
#include "lang/app_wizard.h"
#include "lang/builtin/builtin_languages.h"
#include "storage/memory_stream.h"
#endif

namespace vantor::uninstall_tool {

#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
struct Languages::Data {
  TXAppWizard registry;
  std::vector<std::unique_ptr<TReadOnlyMemoryStream>> streams;
};

Languages::Languages() : data_(std::make_unique<Data>()) {
  for (const TXBuiltinLanguage& language : BuiltinLanguages()) {
    data_->streams.push_back(std::make_unique<TReadOnlyMemoryStream>(language.Bytes));
    data_->registry.AddLanguageStream(*data_->streams.back());
  }
  Select(9);
}

void Languages::Select(uint32_t lg_id) {
  constexpr uint32_t kPrimaryMask = 0x3FF;
  const auto& available = data_->registry.AvailableLanguages();
  int exact = -1, primary = -1, english = -1;
  for (size_t i = 0; i < available.size(); ++i) {
    const uint32_t id = static_cast<uint32_t>(available[i]->LgID);
    if (id == lg_id && exact < 0) exact = static_cast<int>(i);
    if ((id & kPrimaryMask) == (lg_id & kPrimaryMask) && primary < 0) primary = static_cast<int>(i);
    if ((id & kPrimaryMask) == 9 && english < 0) english = static_cast<int>(i);
  }
  const int index = exact >= 0 ? exact : primary >= 0 ? primary : english;
  if (index >= 0) data_->registry.SelectLanguage(index);
}
#else
struct Languages::Data {};
Languages::Languages() = default;
void Languages::Select(uint32_t) {}
#endif

Languages::~Languages() = default;

}  // namespace vantor::uninstall_tool
