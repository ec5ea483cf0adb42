#include "release_manifest.h"

#include <set>

#include "manifest_lines.h"

namespace vantor::release {
namespace {

constexpr std::string_view kFragment = "#sha256=";
constexpr size_t kMaxPathLength = 240;

bool IsLowerHex(std::string_view text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool ParseFileReference(std::string_view value, ReleaseFile& file, std::string& reason) {
  const size_t hash = value.find('#');
  const std::string_view path = value.substr(0, hash);
  if (!IsSafeReleasePath(path)) {
    reason.assign("\"").append(path).append(
        "\" is not a path inside the release folder (letters, digits, . _ - in "
        "/-separated parts, none starting with .)");
    return false;
  }
  file.Path = std::string(path);
  file.Sha256.clear();
  if (hash == std::string_view::npos) return true;
  const std::string_view fragment = value.substr(hash);
  const std::string_view digest = fragment.substr(std::min(fragment.size(), kFragment.size()));
  if (!fragment.starts_with(kFragment) || digest.size() != 64 || !IsLowerHex(digest)) {
    reason = "the fragment must be #sha256= and 64 lower-case hex digits";
    return false;
  }
  file.Sha256 = std::string(digest);
  return true;
}

}  // namespace

bool IsSafeReleasePath(std::string_view path) {
  if (path.empty() || path.size() > kMaxPathLength) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part.front() == '.') return false;
    for (const char c : part) {
      const bool good = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
      if (!good) return false;
    }
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string FileReference(const ReleaseFile& file) {
  return file.Sha256.empty() ? file.Path : file.Path + std::string(kFragment) + file.Sha256;
}

bool ReadReleaseManifest(std::string_view text, ReleaseManifest& manifest, std::string& error) {
  manifest = ReleaseManifest{};
  std::vector<ManifestLine> lines;
  if (!ParseManifestLines(text, lines, error)) return false;
  std::set<std::string> seen;
  for (const ManifestLine& line : lines) {
    const auto fail = [&](const std::string& reason) {
      error = "line " + std::to_string(line.Line) + ": " + reason;
      return false;
    };
    std::string* single = nullptr;
    if (line.Key == "app") single = &manifest.App;
    if (line.Key == "version") single = &manifest.Version;
    if (line.Key == "title") single = &manifest.Title;
    if (line.Key == "subtitle") single = &manifest.Subtitle;
    if (line.Key == "link") single = &manifest.Link;
    if (line.Key == "message") single = &manifest.Message;
    if (line.Key == "lgver") single = &manifest.LgVer;
    if (line.Key == "installer_version") single = &manifest.InstallerVersion;
    const bool once = single != nullptr || line.Key == "base_search" || line.Key == "installer";
    if (once && !seen.insert(line.Key).second) return fail(line.Key + " is given twice");
    if (single != nullptr) {
      *single = line.Value;
      continue;
    }
    std::string reason;
    if (line.Key == "base_search" || line.Key == "installer" || line.Key == "base_files" ||
        line.Key == "files") {
      ReleaseFile file;
      if (!ParseFileReference(line.Value, file, reason)) return fail(reason);
      if (line.Key == "base_search") manifest.Search = file;
      if (line.Key == "installer") manifest.Installer = file;
      if (line.Key == "base_files") manifest.BaseFiles.push_back(file);
      if (line.Key == "files") manifest.Files.push_back(file);
    } else if (line.Key == "language") {
      if (!IsSafeReleasePath(line.Value)) {
        return fail(std::string("\"")
                        .append(line.Value)
                        .append("\" is not a path inside the release folder"));
      }
      manifest.Languages.push_back({line.Value, {}});
    } else if (line.Key == "phrases") {
      if (manifest.Languages.empty()) return fail("phrases before any language");
      manifest.Languages.back().Phrases += line.Value;
    } else {
      return fail(std::string("unknown key \"").append(line.Key).append("\""));
    }
  }
  if (manifest.App.empty()) {
    error = "the manifest names no app";
    return false;
  }
  if (manifest.Installer.has_value() != !manifest.InstallerVersion.empty()) {
    error = "installer and installer_version go together";
    return false;
  }
  return true;
}

std::string WriteReleaseManifest(const ReleaseManifest& manifest) {
  std::string text = "# Vantor Setup release, written by vantor-pack release\n";
  const auto put = [&text](std::string_view key, std::string_view value) {
    if (value.empty()) return;
    text.append(key).append(" = ").append(value).append("\n");
  };
  put("app", manifest.App);
  put("version", manifest.Version);
  put("title", manifest.Title);
  put("subtitle", manifest.Subtitle);
  put("link", manifest.Link);
  put("message", manifest.Message);
  if (manifest.Search) put("base_search", FileReference(*manifest.Search));
  for (const ReleaseFile& file : manifest.BaseFiles) put("base_files", FileReference(file));
  for (const ReleaseFile& file : manifest.Files) put("files", FileReference(file));
  put("lgver", manifest.LgVer);
  for (const ReleaseLanguage& language : manifest.Languages) {
    put("language", language.Path);
    put("phrases", language.Phrases);
  }
  if (manifest.Installer) put("installer", FileReference(*manifest.Installer));
  put("installer_version", manifest.InstallerVersion);
  return text;
}

}  // namespace vantor::release
