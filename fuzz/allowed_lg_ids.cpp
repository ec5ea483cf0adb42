// The allowed language id list (TXAppWizard::AllowedLgIDs, one entry a line of
// the input, the default id from the first line) over three known languages:
// the offered list is never empty, holds each known language at most once and
// nothing else, puts the default language first when offered, offers every
// language whose decimal id is listed, and selecting an offered language makes
// exactly that language current.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lang/app_wizard.h"
#include "lang/language_source.h"
#include "lang/lg.h"
#include "lang/lg_filer.h"
#include "lang/lg_header.h"
#include "lang/word_list.h"
#include "storage/memory_stream.h"

using namespace vantor;

namespace {

// A language file compiled from a minimal source, as `vantor-pack lang` does.
std::vector<uint8_t> LanguageFile(const char* name, uint32_t id) {
  const std::string text = std::string("@Name = ") + name + "\n@LgID = " + std::to_string(id) +
                           "\n00000001 = " + std::to_string(id) + "\n81004792 = OK\n";
  TXLanguageSource source;
  std::string error;
  if (!ParseLanguageSource(text, source, error)) __builtin_trap();
  TXLgProject project;
  project.CopyFrom(source.Header);  // the header's published properties
  const std::string words = WriteWordList(source.Words);
  project.Words.Assign(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(words.data()), words.size()));
  TMemoryStream file;
  if (!SaveLanguage(file, project)) __builtin_trap();
  return file.Bytes();
}

struct Known {
  uint32_t id;
  std::vector<uint8_t> file;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<Known> known = [] {
    return std::vector<Known>{{9, LanguageFile("English", 9)},
                              {7, LanguageFile("Deutsch", 7)},
                              {1050, LanguageFile("Hrvatski", 1050)}};
  }();
  // The registry reads a language's stream again when it is selected.
  std::vector<std::unique_ptr<TMemoryStream>> streams;
  TXAppWizard registry;
  for (const Known& language : known) {
    streams.push_back(std::make_unique<TMemoryStream>(language.file));
    if (!registry.AddLanguageStream(*streams.back())) __builtin_trap();
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<uint32_t> listed;  // ids given as plain decimal lines
  size_t start = 0;
  while (start <= text.size() && registry.AllowedLgIDs.size() < 64) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    registry.AllowedLgIDs.emplace_back(line);
    uint32_t id = 0;
    const auto parsed = std::from_chars(line.data(), line.data() + line.size(), id);
    if (!line.empty() && parsed.ec == std::errc() && parsed.ptr == line.data() + line.size()) {
      listed.push_back(id);
    }
    start = end + 1;
  }
  if (!listed.empty()) registry.DefaultLgID = listed.front();
  registry.RebuildAvailableLanguages();

  const auto& offered = registry.AvailableLanguages();
  if (offered.empty() || offered.size() > known.size()) __builtin_trap();
  for (size_t i = 0; i < offered.size(); ++i) {
    const bool is_known =
        std::any_of(registry.KnownLanguages().begin(), registry.KnownLanguages().end(),
                    [&](const auto& header) { return header.get() == offered[i]; });
    if (!is_known || std::count(offered.begin(), offered.end(), offered[i]) != 1) __builtin_trap();
    if (i > 0 && offered[i]->LgID == registry.DefaultLgID) __builtin_trap();
  }
  for (const Known& language : known) {
    const bool is_listed = std::find(listed.begin(), listed.end(), language.id) != listed.end();
    const bool is_offered = std::any_of(offered.begin(), offered.end(), [&](const TXLgHeader* h) {
      return h->LgID == language.id;
    });
    if (is_listed && !is_offered) __builtin_trap();
  }
  for (size_t i = 0; i < offered.size(); ++i) {
    registry.SelectLanguage(static_cast<int>(i));
    if (CurrentLg().GetLgID() != offered[i]->LgID) __builtin_trap();
  }
  return 0;
}
