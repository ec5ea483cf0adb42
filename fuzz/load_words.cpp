// LoadWords and GetText on arbitrary word-list bytes: every key found gives a
// valid UTF-8 text at most three times the input, FormatText gives the formatted
// text or, when the arguments do not fit, the text itself, and the formatted
// text stays within a length bound derived from the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lang/lg.h"
#include "lang/text_format.h"
#include "lang/word_list.h"
#include "storage/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::TXLg lg;
  vantor::TReadOnlyMemoryStream stream(data, size);
  lg.LoadWords(stream, true);
  const vantor::FormatArg args[] = {"a", 1, "bb"};
  for (const auto& word : lg.Words()) {
    const std::string text = lg.GetText(word.Key);
    if (vantor::SanitizeUtf8(text) != text) std::abort();
    // Decoding grows a text by a small factor only: an invalid byte becomes
    // a three-byte replacement character at worst.
    if (text.size() > 3 * size) std::abort();
    std::string formatted;
    const bool fits = vantor::FormatLanguageText(text, args, formatted);
    const std::string shown = lg.FormatText(word.Key, args);
    if (shown != (fits ? formatted : text)) std::abort();
    // Each placeholder takes two bytes or more and yields at most its width
    // (4096) or its argument.
    if (shown.size() > text.size() * 2050 + 16) std::abort();
  }
  (void)lg.GetLgID();
  (void)lg.GetLgCode();
  return 0;
}
