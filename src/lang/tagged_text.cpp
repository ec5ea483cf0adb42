#include "lang/tagged_text.h"

namespace vantor {
namespace {

std::string Tag(std::string_view open, std::string_view name, char close) {
  std::string tag;
  tag.reserve(open.size() + name.size() + 1);
  tag.append(open);
  tag.append(name);
  tag.push_back(close);
  return tag;
}

}  // namespace

std::optional<TaggedElement> FindTaggedElement(std::string_view text, std::string_view name,
                                               size_t from) {
  if (from >= text.size()) return std::nullopt;
  const std::string plain = Tag("<", name, '>');
  const std::string with_attributes = Tag("<", name, ' ');
  const size_t plain_pos = text.find(plain, from);
  const size_t attr_pos = text.find(with_attributes, from);
  if (plain_pos == std::string_view::npos && attr_pos == std::string_view::npos) {
    return std::nullopt;
  }
  TaggedElement element;
  size_t content_begin;
  if (attr_pos < plain_pos) {
    element.WithAttributes = true;
    content_begin = attr_pos + with_attributes.size();
  } else {
    content_begin = plain_pos + plain.size();
  }
  const std::string closing = Tag("</", name, '>');
  const size_t close_pos = text.find(closing, content_begin);
  if (close_pos == std::string_view::npos) return std::nullopt;
  element.Content = text.substr(content_begin, close_pos - content_begin);
  element.End = close_pos + closing.size();
  return element;
}

std::string_view TaggedContent(std::string_view text, std::string_view name) {
  const auto element = FindTaggedElement(text, name);
  return element ? element->Content : std::string_view();
}

void ParsePhrases(std::string_view text, TXPhrases& phrases) {
  size_t from = 0;
  while (auto element = FindTaggedElement(text, "phr", from)) {
    from = element->End;
    if (!element->WithAttributes) continue;
    const std::string_view content = element->Content;
    const size_t tag_end = content.find('>');
    if (tag_end == std::string_view::npos) continue;
    const std::string_view attributes = content.substr(0, tag_end);
    // The key attribute: at the start or after white space, so "monkey=" is not it.
    size_t key_pos = 0;
    bool found = false;
    while ((key_pos = attributes.find("key=\"", key_pos)) != std::string_view::npos) {
      if (key_pos == 0 || attributes[key_pos - 1] == ' ' || attributes[key_pos - 1] == '\t' ||
          attributes[key_pos - 1] == '\r' || attributes[key_pos - 1] == '\n') {
        found = true;
        break;
      }
      ++key_pos;
    }
    if (!found) continue;
    const size_t name_begin = key_pos + 5;
    const size_t name_end = attributes.find('"', name_begin);
    if (name_end == std::string_view::npos) continue;
    const std::string_view name = attributes.substr(name_begin, name_end - name_begin);
    phrases.insert_or_assign(std::string(name), std::string(content.substr(tag_end + 1)));
  }
}

std::vector<TXLanguageBlock> ParseLanguageList(std::string_view text) {
  std::vector<TXLanguageBlock> blocks;
  size_t from = 0;
  while (auto element = FindTaggedElement(text, "language", from)) {
    from = element->End;
    // An empty block carries no language; the blocks after it still count.
    if (element->Content.empty()) continue;
    blocks.push_back(TXLanguageBlock{std::string(TaggedContent(element->Content, "phrases")),
                                     std::string(TaggedContent(element->Content, "xlg"))});
  }
  return blocks;
}

}  // namespace vantor
