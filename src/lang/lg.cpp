#include "lang/lg.h"

#include <limits>

#include "lang/ap_locale.h"
#include "lang/language_listeners.h"
#include "storage/stream.h"

namespace vantor {

std::string TXLg::GetText(uint32_t key) const {
  const auto it = first_word_.find(key);
  if (it == first_word_.end()) return {};
  return DecodeWordValue(key, words_[it->second].Value);
}

std::string TXLg::FormatText(uint32_t key, std::span<const FormatArg> args) const {
  return FormatOrKeep(GetText(key), args);
}

uint32_t TXLg::GetLgID() const {
  const std::string text = GetText(1);
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 10) return 0;
  uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return 0;
  return static_cast<uint32_t>(value);
}

std::string TXLg::GetLgCode() const {
  return LgIdHex(GetLgID(), false);
}

bool TXLg::GetPhrase(std::string_view name, std::string& text) const {
  const auto it = phrases_.find(name);
  if (it == phrases_.end()) {
    text.clear();
    return false;
  }
  text = it->second;
  return true;
}

void TXLg::AppendWords(std::string_view buffer) {
  const size_t first_new = words_.size();
  ParseWordList(buffer, words_);
  for (size_t i = first_new; i < words_.size(); ++i) first_word_.try_emplace(words_[i].Key, i);
}

void TXLg::RebuildIndex() {
  first_word_.clear();
  for (size_t i = 0; i < words_.size(); ++i) first_word_.try_emplace(words_[i].Key, i);
}

void TXLg::AnnounceIfCurrent() {
  if (this == &CurrentLg() && !LanguageUpdateSuspended()) NotifyLanguageListeners();
}

void TXLg::LoadWords(TStream& buffer, bool rewind) {
  if (rewind) buffer.Seek(0, SeekOrigin::kBeginning);
  std::string bytes;
  const int64_t remaining = buffer.Remaining();
  // A word list is a memory buffer of a few KiB; anything past what this process
  // could hold is no word list.
  if (remaining > 0 && static_cast<uint64_t>(remaining) < std::numeric_limits<size_t>::max() / 2) {
    bytes.resize(static_cast<size_t>(remaining));
    int64_t got = 0;
    while (got < remaining) {
      const int64_t count = buffer.Read(bytes.data() + got, remaining - got);
      if (count <= 0) break;
      got += count;
    }
    bytes.resize(static_cast<size_t>(got));
  }
  AppendWords(bytes);
  if (NotifyOnLoad) AnnounceIfCurrent();
}

void TXLg::LoadWordsText(std::string_view buffer) {
  AppendWords(buffer);
  if (NotifyOnLoad) AnnounceIfCurrent();
}

bool TXLg::AddLgItem(const std::string& name, const TXStreamObject& data) {
  TXBI& item = items_.Add();
  try {
    item.Name = name;
    item.SetData(data);
    return true;
  } catch (const std::exception&) {
    items_.Delete(items_.Count() - 1);
    return false;
  }
}

void TXLg::SetPhrases(std::string_view phrases_text) {
  phrases_.clear();
  ParsePhrases(phrases_text, phrases_);
}

void TXLg::Clear() {
  words_.clear();
  first_word_.clear();
  phrases_.clear();
  items_.Clear();
}

void TXLg::Assign(const TXLg& other) {
  if (this == &other) return;
  words_ = other.words_;
  RebuildIndex();
  phrases_ = other.phrases_;
  items_.CopyFrom(other.items_);
  NotifyOnLoad = other.NotifyOnLoad;
  AnnounceIfCurrent();
}

TXLg& CurrentLg() {
  static TXLg lg;
  return lg;
}

}  // namespace vantor
