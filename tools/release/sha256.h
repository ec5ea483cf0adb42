// SHA-256 of release files, for the "#sha256=" fragments the installer checks.
#pragma once

#include <string>

namespace vantor::release {

// 64 lower-case hex digits of the file's SHA-256; false when it cannot be read.
bool Sha256OfFile(const std::string& path, std::string& hex);

}  // namespace vantor::release
