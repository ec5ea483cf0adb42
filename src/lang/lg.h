// The current language: every text the installer shows is looked up here by its
// 32-bit key. Exactly one instance is the process-wide one (CurrentLg()); loading
// words into it announces a language change to the listeners.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lang/lg_header.h"
#include "lang/tagged_text.h"
#include "lang/text_format.h"
#include "lang/word_list.h"

namespace vantor {

class TStream;

class TXLg {
 public:
  TXLg() = default;
  TXLg(const TXLg&) = delete;
  TXLg& operator=(const TXLg&) = delete;
  virtual ~TXLg() = default;

  // The decoded text of the first word with the key; empty when there is none.
  std::string GetText(uint32_t key) const;
  // The text filled with the arguments; the unformatted text when it does not fit
  // them (language files are outside input).
  std::string FormatText(uint32_t key, std::span<const FormatArg> args) const;
  std::string FormatText(uint32_t key, std::initializer_list<FormatArg> args) const {
    return FormatText(key, std::span<const FormatArg>(args.begin(), args.size()));
  }
  // Key 1 as a decimal number; 0 when missing or not a number.
  uint32_t GetLgID() const;
  // GetLgID as four lower-case hex digits ("0009", "041a").
  std::string GetLgCode() const;
  // False (and `text` empty) when there is no phrase of that exact name.
  bool GetPhrase(std::string_view name, std::string& text) const;

  // Appends the buffer's word lines (from its start when `rewind`, else from its
  // position) and announces a language change when NotifyOnLoad is set, this is
  // the process-wide object and announcements are not suspended.
  void LoadWords(TStream& buffer, bool rewind);
  void LoadWordsText(std::string_view buffer);
  // Adds a binary item holding a copy of the data; false (and no item) when the
  // data cannot be taken over.
  bool AddLgItem(const std::string& name, const TXStreamObject& data);
  const TXBCollection& Items() const { return items_; }

  // Empties the phrases and fills them from a phrases text.
  void SetPhrases(std::string_view phrases_text);
  // Empties words, binary items and phrases.
  void Clear();
  // Takes over the other's words, binary items, phrases and notify flag; announces
  // a change when this is the process-wide object.
  void Assign(const TXLg& other);

  bool NotifyOnLoad = true;

  const std::vector<TXW>& Words() const { return words_; }
  const TXPhrases& Phrases() const { return phrases_; }

 private:
  void AppendWords(std::string_view buffer);
  void RebuildIndex();
  void AnnounceIfCurrent();

  std::vector<TXW> words_;
  // Key -> position of its first word, so lookups stay cheap in long lists.
  std::unordered_map<uint32_t, size_t> first_word_;
  TXPhrases phrases_;
  TXBCollection items_;
};

// The process-wide current language.
TXLg& CurrentLg();

}  // namespace vantor
