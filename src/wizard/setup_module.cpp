#include "wizard/setup_module.h"

#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
#include "lang/builtin/builtin_languages.h"
#endif

namespace vantor {
namespace {

#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
void FillBox(TXStreamBox& box, const char* code) {
  for (const TXBuiltinLanguage& language : BuiltinLanguages()) {
    if (std::string_view(language.Code) != code) continue;
    box.Data.LoadData(".xlg", language.Bytes);
    box.Data.Version = "0.0.0.0";
  }
}
#endif

}  // namespace

TSetupModule::TSetupModule() {
#ifdef VANTOR_HAS_BUILTIN_LANGUAGES
  FillBox(enLgStream, "en");
  FillBox(hrLgStream, "hr");
  FillBox(deLgStream, "de");
#endif
  AppWiz.AllowReadOnly = false;
}

int TSetupModule::AddBuiltinLanguages() {
  int added = 0;
  for (TXStreamBox* box : {&enLgStream, &deLgStream, &hrLgStream}) {
    if (box->Data.IsEmpty()) continue;
    box->Data.DataStream.SetPosition(0);
    if (AppWiz.AddLanguageStream(box->Data.DataStream)) ++added;
  }
  return added;
}

}  // namespace vantor
