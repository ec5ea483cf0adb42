// The phrases text and the language list text of the languages endpoint.
//
// Both are read literally, not as XML: an element starts at the first "<name>" or
// "<name " (whichever comes first) and its content runs to the next "</name>". In
// the form with attributes the content starts right after the space, so the
// attributes are part of it. Nothing is unescaped.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

struct TaggedElement {
  std::string_view Content;
  bool WithAttributes = false;
  size_t End = 0;  // just past the closing tag
};

// The first element `name` at or after `from`; none when there is no opening tag
// or no closing tag after it.
std::optional<TaggedElement> FindTaggedElement(std::string_view text, std::string_view name,
                                               size_t from = 0);

// The content of the first element `name`, or empty text.
std::string_view TaggedContent(std::string_view text, std::string_view name);

// Phrase name -> phrase text. Names are exact and case-sensitive.
using TXPhrases = std::map<std::string, std::string, std::less<>>;

// Every "phr" element with a key attribute: key="NAME">TEXT</phr>. A later phrase
// of the same name replaces an earlier one. Elements without a key are skipped.
void ParsePhrases(std::string_view text, TXPhrases& phrases);

// One "language" block of a language list.
struct TXLanguageBlock {
  std::string Phrases;  // content of the "phrases" element (a phrases text)
  std::string Xlg;      // content of the "xlg" element (a language file in base64)
};

// The "language" blocks in order. An empty block (the opening tag directly followed
// by the closing tag) is left out; the blocks after it are still read.
std::vector<TXLanguageBlock> ParseLanguageList(std::string_view text);

}  // namespace vantor
