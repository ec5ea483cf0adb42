// The wire form of a form request: application/x-www-form-urlencoded in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "storage/string_list.h"

namespace vantor {

inline constexpr char kFormContentType[] = "application/x-www-form-urlencoded; charset=utf-8";

// Every byte but A-Z a-z 0-9 "-" "." "_" "~" as %XX (upper-case hex); a space as "+".
std::string UrlEncodeFormText(std::string_view text);

// Each line "name=value" (split at its first "="; a line without "=" is a name
// with an empty value) with name and value encoded, joined by "&" in list order.
std::string EncodeFormFields(const TXStringList& fields);

}  // namespace vantor
