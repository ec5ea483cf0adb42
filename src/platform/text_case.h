// Upper and lower case of UTF-8 text by simple (one-to-one) Unicode case
// mapping, the same in every locale: "ß" stays "ß", Turkish dotless rules do not
// apply. Bytes that are not valid UTF-8 are kept as they are (ASCII letters
// among them are still mapped), so the result never loses data.
#pragma once

#include <string>
#include <string_view>

namespace vantor::platform {

std::string UpperCaseText(std::string_view text);
std::string LowerCaseText(std::string_view text);

}  // namespace vantor::platform
