// A release folder as vantor-server serves it: its manifest, the files the
// manifest names (nothing else in the folder is ever served), and the language
// list, built once at start.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "release_manifest.h"

namespace vantor::server {

struct ServedFile {
  std::string FullPath;
  uint64_t Size = 0;
};

struct ServedRelease {
  std::string Folder;
  release::ReleaseManifest Manifest;
  std::map<std::string, ServedFile, std::less<>> Files;  // "/files/base.bin" -> file
  std::string LanguageList;  // payload of the languages answer for Manifest.LgVer
};

// A language file larger than this is not one; it would also bloat every
// languages answer.
inline constexpr uint64_t kMaxLanguageFileSize = 16u << 20;

// Reads FOLDER/release.manifest and checks every file it names: present, a
// regular file, and (when the manifest gives one) of the stated SHA-256, so a
// half-copied or stale release is refused at start instead of failing each
// installer's integrity check. False with the reason in `error`.
bool LoadServedRelease(const std::string& folder, ServedRelease& release, std::string& error);

}  // namespace vantor::server
