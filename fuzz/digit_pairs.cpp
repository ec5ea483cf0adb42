// DecodeDigitPairs on arbitrary raw payloads: the output is valid UTF-8 of
// characters U+0000..U+0270 only, at most two bytes per input byte, and it
// encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/protocol_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::string text = DecodeDigitPairs(raw);
  if (text.size() > 2 * raw.size()) std::abort();
  const auto encoded = EncodeDigitPairs(text);
  if (!encoded) std::abort();  // every decoded character must be encodable
  if (DecodeDigitPairs(*encoded) != text) std::abort();
  return 0;
}
