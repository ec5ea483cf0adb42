#include "net/setup_document.h"

#include "net/protocol_codec.h"

namespace vantor {
namespace {

constexpr int32_t kCroatian = 1050;

std::string Marker(std::string_view before, std::string_view key) {
  std::string marker;
  marker.reserve(before.size() + key.size() + 1);
  marker.append(before).append(key).push_back('>');
  return marker;
}
std::string Open(std::string_view key) {
  return Marker("<", key);
}
std::string Close(std::string_view key) {
  return Marker("</", key);
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), with);
    pos += with.size();
  }
}

}  // namespace

std::string GetPlainValue(std::string_view key, std::string_view document) {
  return ExtractBetween(Open(key), Close(key), document, 1);
}

std::string GetResponseValue(std::string_view key, std::string_view document, int32_t lg_id) {
  std::string value = GetPlainValue(key, document);
  ReplaceAll(value, "#13#10", "\r\n");
  std::string result;
  if (lg_id == kCroatian) result = ExtractBetween("<hr>", "</hr>", value, 1);
  if (result.empty()) result = ExtractBetween("<en>", "</en>", value, 1);
  if (result.empty()) result = std::move(value);
  return result;
}

TXSetupDocument ParseSetupDocument(std::string_view document, int32_t lg_id) {
  TXSetupDocument d;
  d.SetupLink = GetPlainValue("setup_link", document);
  d.Msg = GetResponseValue("msg", document, lg_id);
  d.Title = GetResponseValue("title", document, lg_id);
  d.Subtitle = GetResponseValue("subtitle", document, lg_id);
  d.Link = GetResponseValue("link", document, lg_id);
  d.Version = GetPlainValue("version", document);
  d.BaseSearch = GetPlainValue("base_search", document);
  d.BaseFiles = GetPlainValue("base_files", document);
  d.Files = GetPlainValue("files", document);
  return d;
}

std::vector<std::string> SplitFileList(std::string_view list) {
  std::vector<std::string> entries;
  size_t from = 0;
  while (true) {
    const size_t semi = list.find(';', from);
    entries.emplace_back(list.substr(from, semi == std::string_view::npos ? semi : semi - from));
    if (semi == std::string_view::npos) break;
    from = semi + 1;
  }
  return entries;
}

bool VersionsEqual(std::string_view offered, const VersionNumber& installed) {
  return ParseVersionNumber(offered) == installed;
}

TXSetupDecision DecideSetup(const TXSetupDocument& document) {
  TXSetupDecision decision;
  if (!document.SetupLink.empty()) {
    decision.Outcome = TXSetupOutcome::NewerInstaller;
  } else if (!document.Msg.empty()) {
    decision.Outcome = TXSetupOutcome::ServerMessage;
  } else {
    decision.Outcome = TXSetupOutcome::FetchFiles;
    decision.NeedsSearch =
        !document.Version.empty() && !document.BaseSearch.empty() && !document.BaseFiles.empty();
  }
  return decision;
}

std::vector<std::string> SetupFileList(const TXSetupDocument& document, bool needs_search,
                                       bool typical_mode, bool installed_current) {
  if (!needs_search) return SplitFileList(document.Files);
  const bool current = typical_mode && installed_current;
  if (current) return SplitFileList(document.Files);
  return SplitFileList(document.BaseFiles + ";" + document.Files);
}

}  // namespace vantor
