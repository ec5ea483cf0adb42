#include "form_answers.h"

#include "setup/version_number.h"

namespace vantor::server {
namespace {

void AddValue(std::string& document, std::string_view key, std::string_view value) {
  if (value.empty()) return;
  document.append("<").append(key).append(">").append(value);
  document.append("</").append(key).append(">\r\n");
}

std::string FileUrl(std::string_view base_url, const release::ReleaseFile& file) {
  std::string url(base_url);
  return url.append("/").append(release::FileReference(file));
}

std::string FileList(std::string_view base_url, const std::vector<release::ReleaseFile>& files) {
  std::string list;
  for (const release::ReleaseFile& file : files) {
    if (!list.empty()) list += ';';
    list += FileUrl(base_url, file);
  }
  return list;
}

}  // namespace

bool IsOlderVersion(std::string_view version, std::string_view than) {
  const VersionNumber a = ParseVersionNumber(version);
  const VersionNumber b = ParseVersionNumber(than);
  const uint32_t left[] = {a.Major, a.Minor, a.Release, a.Build};
  const uint32_t right[] = {b.Major, b.Minor, b.Release, b.Build};
  for (int i = 0; i < 4; ++i) {
    if (left[i] != right[i]) return left[i] < right[i];
  }
  return false;
}

FormAnswer AnswerSetupRequest(const release::ReleaseManifest& manifest, std::string_view app,
                              std::string_view ver, std::string_view base_url, bool with_message) {
  FormAnswer answer;
  if (app != manifest.App) {
    answer.Status = TXEnvelopeStatus::Refused;
    answer.Note = "unknown app";
    return answer;
  }
  answer.Status = TXEnvelopeStatus::Payload;
  std::string& document = answer.Payload;
  if (manifest.Installer && IsOlderVersion(ver, manifest.InstallerVersion)) {
    AddValue(document, "setup_link", FileUrl(base_url, *manifest.Installer));
    answer.Note = "newer installer";
    return answer;
  }
  AddValue(document, "title", manifest.Title);
  AddValue(document, "subtitle", manifest.Subtitle);
  AddValue(document, "link", manifest.Link);
  // A release with nothing to fetch can only be a message: a document without
  // files would make the installer fetch an empty URL.
  const bool nothing_to_fetch = manifest.BaseFiles.empty() && manifest.Files.empty();
  if (with_message || !manifest.Message.empty() || nothing_to_fetch) {
    AddValue(document, "msg", manifest.Message.empty() ? kMaintenanceMessage : manifest.Message);
    answer.Note = "message";
    return answer;
  }
  AddValue(document, "version", manifest.Version);
  if (manifest.Files.empty()) {
    // The installer fetches base_files + ";" + files, so an empty "files" would
    // end its list with an empty URL that fails the whole download. Without
    // further containers the base ones go out as "files", fetched every time.
    AddValue(document, "files", FileList(base_url, manifest.BaseFiles));
    answer.Note = "files (base only)";
    return answer;
  }
  if (manifest.Search) AddValue(document, "base_search", FileUrl(base_url, *manifest.Search));
  AddValue(document, "base_files", FileList(base_url, manifest.BaseFiles));
  AddValue(document, "files", FileList(base_url, manifest.Files));
  answer.Note = "files";
  return answer;
}

FormAnswer AnswerLanguageRequest(const ServedRelease& release, std::string_view lgver) {
  FormAnswer answer;
  if (lgver != release.Manifest.LgVer || release.Manifest.LgVer.empty() ||
      release.LanguageList.empty()) {
    answer.Status = TXEnvelopeStatus::NoPayload;
    answer.Note = "no languages for this lgver";
    return answer;
  }
  answer.Status = TXEnvelopeStatus::Payload;
  answer.Payload = release.LanguageList;
  answer.Note = std::to_string(release.Manifest.Languages.size()) + " languages";
  return answer;
}

std::string EnvelopeFor(const FormAnswer& answer, uint8_t& format) {
  std::string body;
  if (!WriteEnvelope(answer.Status, format, answer.Payload, body)) {
    format = kFormatRaw;
    WriteEnvelope(answer.Status, format, answer.Payload, body);
  }
  return body;
}

std::string BrokenEnvelopeFor(const FormAnswer& answer) {
  uint8_t format = kFormatRaw;
  std::string body = EnvelopeFor(answer, format);
  constexpr std::string_view kClose = "</cgi_status>";
  const size_t close = body.find(kClose);
  if (close != std::string::npos) body.erase(close, kClose.size());
  return body;
}

}  // namespace vantor::server
