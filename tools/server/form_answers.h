// What vantor-server answers to the two form requests, as pure functions of the
// release and the request's fields (the HTTP side and the test switches are in
// setup_server.cpp).
#pragma once

#include <string>
#include <string_view>

#include "net/protocol_codec.h"
#include "release_manifest.h"
#include "served_release.h"

namespace vantor::server {

struct FormAnswer {
  TXEnvelopeStatus Status = TXEnvelopeStatus::Invalid;
  std::string Payload;  // UTF-8 text, for status 1
  std::string Note;     // why, for the log line
};

// The message a setup document carries under the "message" test switch when the
// release names none of its own.
inline constexpr std::string_view kMaintenanceMessage =
    "<en>The setup server is being serviced. Please try again later.</en>"
    "<hr>Poslužitelj za instalaciju se održava. Pokušajte ponovno kasnije.</hr>";

// The setup request ("app", "ver"). Another app than the release's is refused
// (status 3). A "ver" older than the release's installer_version gets only
// "setup_link". Otherwise the document carries title, subtitle and link, then
// either "msg" (the release's message, or kMaintenanceMessage when
// `with_message` or when the release has no containers) or version,
// base_search, base_files and files; a release without further containers sends
// its base containers as "files" alone. File URLs are `base_url` + "/" + path,
// with the "#sha256=" fragment.
FormAnswer AnswerSetupRequest(const release::ReleaseManifest& manifest, std::string_view app,
                              std::string_view ver, std::string_view base_url, bool with_message);

// The languages request ("lgver"): the release's language list for its own
// product code, and status 2 (nothing to offer) for any other.
FormAnswer AnswerLanguageRequest(const ServedRelease& release, std::string_view lgver);

// True when `version` comes before `than`, comparing the dotted parts from the
// left as numbers ("5.4" < "5.4.1" < "5.10").
bool IsOlderVersion(std::string_view version, std::string_view than);

// The answer as an envelope in `format` (0 or 1). A payload that digit pairs
// cannot carry (a character above U+0270) goes out as format 0 instead, and
// `format` says so afterwards.
std::string EnvelopeFor(const FormAnswer& answer, uint8_t& format);

// The envelope with its status block left open: an answer the installer must
// reject as invalid.
std::string BrokenEnvelopeFor(const FormAnswer& answer);

}  // namespace vantor::server
