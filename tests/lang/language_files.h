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

struct LanguageFixture {
  uint32_t LgID = 9;
  std::string Name = "English";
  std::vector<TXWordText> Words;  // key 1 is added from LgID
  uint32_t AppID = kLanguageAppID;
  uint32_t AppVer = kLanguageAppVer;
};

inline std::vector<uint8_t> MakeLanguageFile(const LanguageFixture& fixture) {
  TXLgProject project;
  project.Name = fixture.Name;
  project.LgID = fixture.LgID;
  project.AppID = fixture.AppID;
  project.AppVer = fixture.AppVer;
  std::vector<TXWordText> words{{1, std::to_string(fixture.LgID)}};
  words.insert(words.end(), fixture.Words.begin(), fixture.Words.end());
  const std::string list = WriteWordList(words);
  project.Words.Assign(std::vector<uint8_t>(list.begin(), list.end()));
  TMemoryStream out;
  if (!SaveLanguage(out, project)) return {};
  return out.Bytes();
}

}  // namespace vantor::testing
