// The manifest a release folder carries (release.manifest), written by
// `vantor-pack release` and read by vantor-server. It uses the line syntax of
// manifest_lines.h with these keys:
//
//   app = vantor                        the "app" the server answers (required)
//   version = 5.10.0.0                  the product version offered ("version")
//   title = <en>Vantor Calendar</en>    localised values, handed on as written
//   subtitle = ...
//   link = https://...
//   message = ...                       a server message for every request
//   base_search = files/search.bin#sha256=<64 hex>
//   base_files = files/base.bin#sha256=<64 hex>      one line per container, in order
//   files = files/extra.bin#sha256=<64 hex>          one line per container, in order
//   lgver = ivantor510                  the product code the language list is for
//   language = lang/de.xlg              one line per language file
//   phrases = <phr key="MainTitle">...</phr>   phrases of the language line before it
//   installer = setup/VantorSetup.exe#sha256=<64 hex>
//   installer_version = 5.5             a "ver" older than this gets the installer
//
// File paths are relative to the release folder: letters, digits, ".", "_" and
// "-" in "/"-separated parts, none empty or starting with ".", so a manifest can
// never name a file outside its folder. The "#sha256=" fragment is optional when
// reading (hand-written manifests) and always written by vantor-pack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::release {

struct ReleaseFile {
  std::string Path;    // relative to the release folder
  std::string Sha256;  // 64 lower-case hex digits, or empty
};

struct ReleaseLanguage {
  std::string Path;
  std::string Phrases;  // a phrases text, possibly empty
};

struct ReleaseManifest {
  std::string App;
  std::string Version;
  std::string Title;
  std::string Subtitle;
  std::string Link;
  std::string Message;
  std::optional<ReleaseFile> Search;
  std::vector<ReleaseFile> BaseFiles;
  std::vector<ReleaseFile> Files;
  std::string LgVer;
  std::vector<ReleaseLanguage> Languages;
  std::optional<ReleaseFile> Installer;
  std::string InstallerVersion;
};

inline constexpr const char* kReleaseManifestName = "release.manifest";

// False with "line N: reason" for an unknown key, a single-valued key given
// twice, a missing app, an unsafe path, a fragment other than "#sha256=<64 hex>",
// phrases before any language, or an installer without its version (or the
// reverse).
bool ReadReleaseManifest(std::string_view text, ReleaseManifest& manifest, std::string& error);

// The text ReadReleaseManifest reads back into the same manifest.
std::string WriteReleaseManifest(const ReleaseManifest& manifest);

// See the path rule above.
bool IsSafeReleasePath(std::string_view path);

// "path" or "path#sha256=hex".
std::string FileReference(const ReleaseFile& file);

}  // namespace vantor::release
