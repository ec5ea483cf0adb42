// The readable source of a language: UTF-8 text with one entry per line.
//
//   # a comment
//   @Name = English          a property of the language project
//   81004792 = OK            a text under its key (eight hexadecimal digits)
//
// Texts are trimmed at both ends; the escapes \n (CR LF), \t, \s (a space) and a
// doubled backslash stand for what trimming or a line would lose. `vantor-pack lang` compiles such
// a source into a language file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/lg_header.h"
#include "lang/word_list.h"

namespace vantor {

struct TXLanguageSource {
  TXLanguageSource();

  // "@Name = value" lines set the header's published property of that name;
  // AppID and AppVer start as this program's.
  TXLgHeader Header;
  std::vector<TXWordText> Words;  // in source order
};

// False with a message naming the line for: an unknown property, a key that is not
// eight hex digits or is 0, a key given twice, a bad escape, text that is not UTF-8,
// or an LgID that is missing or differs from the text of key 00000001.
bool ParseLanguageSource(std::string_view text, TXLanguageSource& source, std::string& error);

}  // namespace vantor
