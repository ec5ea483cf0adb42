// ParseVersionNumber on arbitrary text: it never fails, and a parsed number is
// a fixpoint of printing and parsing (ToString parses back to the same four
// parts); CompareVersions is antisymmetric and zero exactly for equal numbers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "setup/version_number.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first line against the rest, so that two versions meet.
  const size_t split = text.find('\n');
  const VersionNumber a = ParseVersionNumber(text.substr(0, split));
  const VersionNumber b =
      ParseVersionNumber(split == std::string_view::npos ? text : text.substr(split + 1));
  for (const VersionNumber& v : {a, b}) {
    if (ParseVersionNumber(v.ToString()) != v) __builtin_trap();
    if (v.IsEmpty() != (v == VersionNumber{})) __builtin_trap();
  }
  const int ab = CompareVersions(a, b);
  const int ba = CompareVersions(b, a);
  if (ab != -ba || ab < -1 || ab > 1) __builtin_trap();
  if ((ab == 0) != (a == b)) __builtin_trap();
  return 0;
}
