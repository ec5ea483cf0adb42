// The rules of Windows initialisation files applied to their text, for the
// posix profile backend and anything that reads such a file outside Windows.
//
// Sections and keys compare ignoring case and surrounding blanks; a key is the
// text before the first "=" of a line. Lines keep their order and spelling;
// changed and new lines end with CR LF as Windows writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor::platform {

// Sets key = value in section. No key deletes the whole section; no value
// deletes the key. A missing section is appended at the end.
std::string IniWriteString(std::string_view text, std::string_view section,
                           std::optional<std::string_view> key,
                           std::optional<std::string_view> value);
// Replaces the section's lines by `entries` ("key=value" parts separated by
// '\0'); no entries deletes the section.
std::string IniWriteSection(std::string_view text, std::string_view section,
                            std::optional<std::string_view> entries);
// The value of the first such key, trimmed of blanks; nullopt when missing.
std::optional<std::string> IniReadString(std::string_view text, std::string_view section,
                                         std::string_view key);

}  // namespace vantor::platform
