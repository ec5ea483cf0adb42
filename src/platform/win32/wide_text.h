// UTF-8 <-> UTF-16 at the Win32 boundary. Invalid input sequences become U+FFFD
// rather than failing: a path or name is still shown or used, just not exactly.
#pragma once

#include <string>
#include <string_view>

namespace vantor::platform::win32 {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

}  // namespace vantor::platform::win32
