// ParseLanguageSource on arbitrary text: a failure always says why, and a
// source that parses compiles (as `vantor-pack lang` does) into a language
// file that loads again, in which every key reads back with exactly the text
// the source gave it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/error_store.h"
#include "lang/language_source.h"
#include "lang/lg.h"
#include "lang/lg_filer.h"
#include "lang/lg_header.h"
#include "lang/word_list.h"
#include "storage/memory_stream.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TXLanguageSource source;
  std::string error;
  if (!ParseLanguageSource(std::string_view(reinterpret_cast<const char*>(data), size), source,
                           error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  TXLgProject project;
  project.CopyFrom(source.Header);  // the header's published properties
  const std::string words = WriteWordList(source.Words);
  project.Words.Assign(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(words.data()), words.size()));
  TMemoryStream file;
  if (!SaveLanguage(file, project)) __builtin_trap();

  TXLgProject back;
  back.AppID = source.Header.AppID;
  back.AppVer = source.Header.AppVer;
  if (!LoadLanguage(file, back, TXLgFilerMode::lfmFull)) __builtin_trap();
  if (back.LgID != source.Header.LgID || back.Name != source.Header.Name) __builtin_trap();
  TXLg lg;
  lg.LoadWords(back.Words, true);
  for (const TXWordText& word : source.Words) {
    if (lg.GetText(word.Key) != word.Text) __builtin_trap();
  }
  ClearError();
  return 0;
}
