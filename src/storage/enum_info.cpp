#include "storage/enum_info.h"

#include "storage/ascii_case.h"

namespace vantor {

int FindIdentifier(std::span<const std::string_view> names, std::string_view text) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (AsciiEqualNoCase(names[i], text)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace vantor
