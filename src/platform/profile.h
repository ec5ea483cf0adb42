// Profile strings: the Windows initialisation file and private initialisation
// files ("file" names one; empty means the Windows one).
//
// win32: the profile API. posix: ini_text.h's rules on a file below the machine
// root (the Windows one, and private files named without a folder), replaced
// atomically under a lock.
#pragma once

#include <optional>
#include <string>

namespace vantor::platform {

// No key deletes the section; no value deletes the key.
bool ProfileWriteString(const std::string& file, const std::string& section,
                        const std::optional<std::string>& key,
                        const std::optional<std::string>& value);
// Replaces a whole section with "key=value" entries separated by '\0'; no
// entries deletes it.
bool ProfileWriteSection(const std::string& file, const std::string& section,
                         const std::optional<std::string>& entries);
// The value, or `fallback` when the key is missing.
std::string ProfileReadString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& fallback = {});

}  // namespace vantor::platform
