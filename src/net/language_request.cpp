#include "net/language_request.h"

#include "lang/app_wizard.h"
#include "net/nx_http.h"
#include "net/params_writer.h"

namespace vantor {

std::string RequestLanguageList(std::string_view url, std::string_view product_code) {
  TXStringList fields;
  HTTPParamsService().CreatePostWriter(fields)->Add("lgver", product_code);
  return TNxHTTP::PostForm(url, fields);
}

int AddLanguagesFromServer(TXAppWizard& registry, std::string_view url,
                           std::string_view product_code) {
  try {
    return registry.AddLanguagesFromText(RequestLanguageList(url, product_code));
  } catch (...) {
    return 0;
  }
}

}  // namespace vantor
