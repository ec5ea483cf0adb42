#include "served_release.h"

#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "lang/base64.h"
#include "manifest_lines.h"
#include "sha256.h"

namespace vantor::server {
namespace {

namespace fs = std::filesystem;

bool ReadSmallFile(const fs::path& path, uint64_t limit, std::string& bytes) {
  std::error_code error;
  const uint64_t size = fs::file_size(path, error);
  if (error || size > limit) return false;
  std::ifstream in(path, std::ios::binary);
  bytes.assign(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  return in.gcount() == static_cast<std::streamsize>(size);
}

bool AddFile(ServedRelease& release, const std::string& relative, const std::string& sha256,
             std::string& error) {
  const fs::path path = fs::path(release.Folder) / relative;
  std::error_code status_error;
  if (!fs::is_regular_file(path, status_error)) {
    error = path.string() + " is missing (or not a plain file)";
    return false;
  }
  ServedFile file{path.string(), fs::file_size(path, status_error)};
  if (status_error) {
    error = "cannot read the size of " + path.string();
    return false;
  }
  if (!sha256.empty()) {
    std::string actual;
    if (!release::Sha256OfFile(file.FullPath, actual)) {
      error = "cannot read " + file.FullPath;
      return false;
    }
    if (actual != sha256) {
      error = file.FullPath + " does not have the SHA-256 the manifest names (rebuild the release)";
      return false;
    }
  }
  release.Files["/" + relative] = file;
  return true;
}

}  // namespace

bool LoadServedRelease(const std::string& folder, ServedRelease& release, std::string& error) {
  release = ServedRelease{};
  release.Folder = folder;
  const fs::path manifest_path = fs::path(folder) / release::kReleaseManifestName;
  std::string text;
  if (!ReadSmallFile(manifest_path, release::kMaxManifestSize, text)) {
    error = "cannot read " + manifest_path.string();
    return false;
  }
  if (!release::ReadReleaseManifest(text, release.Manifest, error)) {
    error = manifest_path.string() + ": " + error;
    return false;
  }
  const release::ReleaseManifest& manifest = release.Manifest;
  std::vector<const release::ReleaseFile*> files;
  if (manifest.Search) files.push_back(&*manifest.Search);
  if (manifest.Installer) files.push_back(&*manifest.Installer);
  for (const auto& file : manifest.BaseFiles) files.push_back(&file);
  for (const auto& file : manifest.Files) files.push_back(&file);
  for (const release::ReleaseFile* file : files) {
    if (!AddFile(release, file->Path, file->Sha256, error)) return false;
  }
  for (const release::ReleaseLanguage& language : manifest.Languages) {
    if (!AddFile(release, language.Path, {}, error)) return false;
    std::string bytes;
    if (!ReadSmallFile(fs::path(folder) / language.Path, kMaxLanguageFileSize, bytes)) {
      error = "cannot read the language file " + language.Path + " (or it is over 16 MiB)";
      return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    release.LanguageList.append("<language><phrases>")
        .append(language.Phrases)
        .append("</phrases><xlg>")
        .append(Base64Encode(std::span<const uint8_t>(data, bytes.size())))
        .append("</xlg></language>\r\n");
  }
  return true;
}

}  // namespace vantor::server
