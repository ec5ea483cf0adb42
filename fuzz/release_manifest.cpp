// ReadReleaseManifest on arbitrary text: beyond not crashing, an accepted
// manifest names only safe paths and well-formed digests, and writing it out
// and reading it again gives the same manifest text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "release_manifest.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireSafe(const vantor::release::ReleaseFile& file) {
  Require(vantor::release::IsSafeReleasePath(file.Path));
  Require(file.Sha256.empty() || file.Sha256.size() == 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor::release;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReleaseManifest manifest;
  std::string error;
  if (!ReadReleaseManifest(text, manifest, error)) {
    Require(!error.empty());
    return 0;
  }
  Require(!manifest.App.empty());
  if (manifest.Search) RequireSafe(*manifest.Search);
  if (manifest.Installer) RequireSafe(*manifest.Installer);
  for (const auto& file : manifest.BaseFiles) RequireSafe(file);
  for (const auto& file : manifest.Files) RequireSafe(file);
  for (const auto& language : manifest.Languages) Require(IsSafeReleasePath(language.Path));

  const std::string written = WriteReleaseManifest(manifest);
  ReleaseManifest again;
  Require(ReadReleaseManifest(written, again, error));
  Require(WriteReleaseManifest(again) == written);
  return 0;
}
