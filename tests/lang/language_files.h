// Language files made in memory for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lang/lg_filer.h"
#include "lang/lg_header.h"
#include "lang/word_list.h"
#include "storage/memory_stream.h"

namespace vantor::testing {

struct LanguageSpec {
  uint32_t LgID = 9;
  std::string Name = "English";
  std::vector<TXWordText> Words;  // key 1 is added from LgID
  uint32_t AppID = kLanguageAppID;
  uint32_t AppVer = kLanguageAppVer;
};

inline std::vector<uint8_t> MakeLanguageFile(const LanguageSpec& spec) {
  RegisterLanguageClasses();
  TXLgProject project;
  project.Name = spec.Name;
  project.LgID = spec.LgID;
  project.AppID = spec.AppID;
  project.AppVer = spec.AppVer;
  std::vector<TXWordText> words{{1, std::to_string(spec.LgID)}};
  words.insert(words.end(), spec.Words.begin(), spec.Words.end());
  const std::string list = WriteWordList(words);
  project.Words.Assign(std::vector<uint8_t>(list.begin(), list.end()));
  TMemoryStream out;
  if (!SaveLanguage(out, project)) return {};
  return out.Bytes();
}

}  // namespace vantor::testing
