// The language-list request to the languages endpoint.
#pragma once

#include <string>
#include <string_view>

namespace vantor {

class TXAppWizard;

// Posts "lgver" = product code and returns the envelope's payload (the language
// list text), empty when the envelope is refused or invalid. Transport failures
// raise ENxHTTPError, as PostForm does.
std::string RequestLanguageList(std::string_view url, std::string_view product_code);

// The whole exchange the locale box runs once per process: request, then add
// every new language of the list. Silent: any failure adds nothing. Answers how
// many languages were added.
int AddLanguagesFromServer(TXAppWizard& registry, std::string_view url,
                           std::string_view product_code);

}  // namespace vantor
