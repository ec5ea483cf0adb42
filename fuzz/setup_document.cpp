// ParseSetupDocument and the decision rules on arbitrary documents, for each of
// the three languages: the file list is never empty, a search is asked for only
// when version, search script and base files are all given, and every entry of
// the list is a ";"-free piece of the document's lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/setup_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int32_t lg : {9, 7, 1050}) {
    const TXSetupDocument d = ParseSetupDocument(text, lg);
    const TXSetupDecision decision = DecideSetup(d);
    if (decision.NeedsSearch &&
        (d.Version.empty() || d.BaseSearch.empty() || d.BaseFiles.empty())) {
      std::abort();
    }
    for (bool typical : {false, true}) {
      const auto files = SetupFileList(d, decision.NeedsSearch, typical, true);
      if (files.empty()) std::abort();
      for (const auto& entry : files) {
        if (entry.find(';') != std::string::npos || entry.size() > size) std::abort();
      }
    }
    (void)VersionsEqual(d.Version, VersionNumber{5, 4, 0, 0});
  }
  return 0;
}
