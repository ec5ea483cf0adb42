#include "platform/text_case.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <climits>
#include <cstdint>

namespace vantor::platform {
namespace {

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
  std::string result;
  result.reserve(text.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // ICU indexes with int32_t; beyond 2 GiB (never a path) the text is kept as it is.
  const int32_t length = text.size() > INT32_MAX ? 0 : static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      result.append(text.substr(start, i - start));
      continue;
    }
    const UChar32 mapped = map(c);
    char out[4];
    int32_t out_length = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(out), out_length, 4, mapped, error);
    if (error) {
      result.append(text.substr(start, i - start));
    } else {
      result.append(out, out_length);
    }
  }
  result.append(text.substr(static_cast<size_t>(length)));
  return result;
}

}  // namespace

std::string UpperCaseText(std::string_view text) {
  return MapCase(text, [](UChar32 c) { return u_toupper(c); });
}

std::string LowerCaseText(std::string_view text) {
  return MapCase(text, [](UChar32 c) { return u_tolower(c); });
}

}  // namespace vantor::platform
