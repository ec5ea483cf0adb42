// LoadWords and GetText on arbitrary word-list bytes: every key found must give a
// text without crashing, and the result must be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "lang/lg.h"
#include "lang/word_list.h"
#include "storage/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::TXLg lg;
  vantor::TReadOnlyMemoryStream stream(data, size);
  lg.LoadWords(stream, true);
  for (const auto& word : lg.Words()) {
    const std::string text = lg.GetText(word.Key);
    if (vantor::SanitizeUtf8(text) != text) std::abort();
    (void)lg.FormatText(word.Key, {"a", 1, "b"});
  }
  (void)lg.GetLgID();
  (void)lg.GetLgCode();
  return 0;
}
