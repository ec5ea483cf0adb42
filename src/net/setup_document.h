// The setup document (the payload of the setup request) and the rules that turn
// it into what the download does next. Pure: no network, no engine, no ui.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "setup/version_number.h"

namespace vantor {

// The text of the first <key>...</key> of the document, unchanged.
std::string GetPlainValue(std::string_view key, std::string_view document);

// A localised value for the language id: "#13#10" becomes CR LF, then the <hr>
// variant for Croatian (1050), else the <en> variant, else the whole value.
// German (7) gets the <en> variant.
std::string GetResponseValue(std::string_view key, std::string_view document, int32_t lg_id);

// The values of one setup document, read for one language.
struct TXSetupDocument {
  std::string SetupLink;   // plain
  std::string Msg;         // localised
  std::string Title;       // localised
  std::string Subtitle;    // localised
  std::string Link;        // localised
  std::string Version;     // plain
  std::string BaseSearch;  // plain
  std::string BaseFiles;   // plain, ";"-separated
  std::string Files;       // plain, ";"-separated
};

TXSetupDocument ParseSetupDocument(std::string_view document, int32_t lg_id);

// Splits at ";" keeping empty entries; never empty ("" gives one empty entry).
std::vector<std::string> SplitFileList(std::string_view list);

// Both read as four-part versions (missing or non-numeric parts are 0) and
// compared in all four numbers: "5.4" equals 5.4.0.0, "5.4.1" does not.
bool VersionsEqual(std::string_view offered, const VersionNumber& installed);

enum class TXSetupOutcome : uint8_t {
  NewerInstaller,  // fetch SetupLink, replace the installer; Msg only if that fails
  ServerMessage,   // show Msg, back to the first page; nothing fetched
  FetchFiles,      // optionally run the search script, then fetch the file list
};

struct TXSetupDecision {
  TXSetupOutcome Outcome = TXSetupOutcome::FetchFiles;
  // Version, BaseSearch and BaseFiles are all given: fetch BaseSearch and ask
  // whether the installed copy is current (the search runs in both modes).
  bool NeedsSearch = false;
};

TXSetupDecision DecideSetup(const TXSetupDocument& document);

// The containers to fetch, in order. With a search, "base_files;files" unless
// the installed copy is current in Typical mode, then "files" alone. Without a
// search, "files" alone.
std::vector<std::string> SetupFileList(const TXSetupDocument& document, bool needs_search,
                                       bool typical_mode, bool installed_current);

}  // namespace vantor
