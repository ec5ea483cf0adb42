#include "script_words.h"

namespace vantor::uidriver {

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  if (!line.empty() && line[0] == '#') return words;
  std::string word;
  // `any`: a word has begun, even one that stays empty ("").
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

}  // namespace vantor::uidriver
